#include "workers.h"

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#endif

namespace workers {

#ifdef _WIN32

static_assert(sizeof(SRWLOCK) == sizeof(void*) && sizeof(CONDITION_VARIABLE) == sizeof(void*),
              "the lock and condition live in pointer-sized members");

void Lock::Acquire()
{
    AcquireSRWLockExclusive(reinterpret_cast<PSRWLOCK>(&m_native));
}

void Lock::Release()
{
    ReleaseSRWLockExclusive(reinterpret_cast<PSRWLOCK>(&m_native));
}

void Condition::Wait(Lock& lock)
{
    SleepConditionVariableSRW(
        reinterpret_cast<PCONDITION_VARIABLE>(&m_native), reinterpret_cast<PSRWLOCK>(&lock.m_native), INFINITE, 0);
}

void Condition::WakeOne()
{
    WakeConditionVariable(reinterpret_cast<PCONDITION_VARIABLE>(&m_native));
}

void Condition::WakeAll()
{
    WakeAllConditionVariable(reinterpret_cast<PCONDITION_VARIABLE>(&m_native));
}

#else

void Lock::Acquire()
{
    m_mutex.lock();
}

void Lock::Release()
{
    m_mutex.unlock();
}

void Condition::Wait(Lock& lock)
{
    std::unique_lock<std::mutex> held(lock.m_mutex, std::adopt_lock);
    m_native.wait(held);
    held.release();
}

void Condition::WakeOne()
{
    m_native.notify_one();
}

void Condition::WakeAll()
{
    m_native.notify_all();
}

#endif

unsigned Processors()
{
    const unsigned n = std::thread::hardware_concurrency();
    return n ? n : 1;
}

void Run(unsigned count, const std::function<void(unsigned)>& work)
{
    if (count == 0)
        return;
    // Starting a thread can take milliseconds (under Wine), so the calling
    // thread starts only one, which starts the others and then runs piece
    // 1 and any piece whose thread could not be started, while the caller
    // gets on with piece 0 at once.
    std::thread starter;
    if (count > 1) {
        try {
            starter = std::thread([&] {
                std::vector<std::thread> threads;
                std::vector<unsigned> leftOver;
                threads.reserve(count - 2);
                for (unsigned i = 2; i < count; ++i) {
                    try {
                        threads.emplace_back(work, i);
                    } catch (...) {   // no thread (or no memory for one): done here below
                        leftOver.push_back(i);
                    }
                }
                work(1);
                for (unsigned i : leftOver)
                    work(i);
                for (std::thread& each : threads)
                    each.join();
            });
        } catch (...) {   // no thread at all: every piece here, in turn
            for (unsigned i = 0; i < count; ++i)
                work(i);
            return;
        }
    }
    try {
        work(0);
    } catch (...) {   // the started threads end before the failure goes on
        if (starter.joinable())
            starter.join();
        throw;
    }
    if (starter.joinable())
        starter.join();
}

unsigned For(size_t bytes, size_t least)
{
    const size_t most = Processors();
    size_t n = least ? bytes / least : most;
    if (n > most)
        n = most;
    return n ? static_cast<unsigned>(n) : 1;
}

namespace {
// The smallest page any of the systems uses; touching more often than a
// page costs a store, not a fault.
const size_t kPage = 4096;

void TouchRange(volatile char* base, size_t at, size_t end)
{
    for (; at < end; at += kPage)
        base[at] = 0;
}
}   // namespace

void TouchPagesAhead(void* block, size_t bytes, const std::function<bool(size_t from, size_t to)>& fill,
                     const std::function<void(size_t from, size_t to)>& filled, size_t stretch)
{
    const size_t each = stretch ? stretch : kFillStretch;
    const size_t stretches = bytes / each + (bytes % each != 0);
    if (stretches == 0)
        return;
    volatile char* base = static_cast<char*>(block);
    auto endOf = [&](size_t i) { return i + 1 < stretches ? (i + 1) * each : bytes; };
    // Stretches are taken in order by whoever is free. A stretch is filled
    // only once its flag says its pages are in: a zero stored into a page
    // after the fill would wipe what the fill put there.
    std::unique_ptr<std::atomic<bool>[]> touched(new std::atomic<bool>[stretches]);
    for (size_t i = 0; i < stretches; ++i)
        touched[i].store(false, std::memory_order_relaxed);
    std::atomic<size_t> next{0};
    auto touchNext = [&]() {
        const size_t i = next.fetch_add(1);
        if (i >= stretches)
            return false;
        TouchRange(base, i * each, endOf(i));
        touched[i].store(true, std::memory_order_release);
        return true;
    };

    // The stretches filled so far, the next one to hand on, and whether the
    // fill has stopped; the threads with nothing to fault wait here.
    Lock lock;
    Condition change;
    size_t done = 0;
    size_t handed = 0;
    bool stopped = false;
    auto handOn = [&]() {
        Hold hold(lock);
        for (;;) {
            while (handed >= done && !stopped)
                hold.Wait(change);
            if (handed >= done)
                return;
            const size_t i = handed++;
            hold.Unlock();
            filled(i * each, endOf(i));
            hold.Relock();
        }
    };
    auto stop = [&]() {
        Hold hold(lock);
        stopped = true;
        change.WakeAll();
    };

    Run(For(bytes, each), [&](unsigned piece) {
        if (piece != 0) {
            while (touchNext()) {
            }
            if (filled)
                handOn();
            return;
        }
        // The calling thread fills; waiting for a stretch it takes one
        // itself, so it never waits on a thread that did not start. The
        // others are let go whatever way the fill ends.
        {
            struct Release {
                const std::function<void()> stop;
                ~Release() { stop(); }
            } release{stop};
            for (size_t i = 0; i < stretches; ++i) {
                while (!touched[i].load(std::memory_order_acquire)) {
                    if (!touchNext())
                        std::this_thread::yield();
                }
                if (!fill(i * each, endOf(i)))
                    break;
                if (filled) {
                    Hold hold(lock);
                    done = i + 1;
                    change.WakeOne();
                }
            }
        }
        if (filled)
            handOn();
    });
}

}   // namespace workers
