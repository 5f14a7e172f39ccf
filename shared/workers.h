// Work spread over the processors: a job cut into pieces that need nothing
// from each other, each piece on a thread of its own. The pager and the hex
// viewer load through here, where the cost of a large file is mostly the
// system giving a fresh block its pages one at a time.
#ifndef TAMREL_WORKERS_H
#define TAMREL_WORKERS_H

#include <atomic>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>
#ifndef _WIN32
#include <condition_variable>
#include <mutex>
#endif

namespace workers {

// How many processors the system runs this process on; at least 1.
unsigned Processors();

// Runs work(0) to work(count - 1) and returns when every one has. Piece 0
// runs on the calling thread at once, the others on threads of their own,
// which one thread started by the caller starts (under Wine each start
// takes milliseconds, which the caller's piece need not wait for); a piece
// whose thread cannot be started runs on that thread after its own, and on
// the calling thread when no thread can be started, so a short system only
// makes it slower. A piece must not throw: on a thread of its own that
// would end the program.
void Run(unsigned count, const std::function<void(unsigned)>& work);

// How many pieces a job over bytes is worth cutting into: one per
// processor, but none smaller than least bytes.
unsigned For(size_t bytes, size_t least);

// The stretch TouchPagesAhead works in unless told otherwise.
const size_t kFillStretch = 4 * 1024 * 1024;

// Faults in every page of a block fresh from the system, a stretch at a
// time on the other processors, while fill(from, to) is called on the
// calling thread for each stretch, in order, as soon as its pages are in:
// filling the front overlaps faulting the rest, and the fill is a plain
// copy. Each page gets a zero written at its start before its stretch is
// filled, so the block's contents are whatever they were only if they were
// zeros. Once fill returns false it is not called again.
//
// Given filled, each stretch that fill completed (returned true for) is
// then handed to filled(from, to) once, on whichever thread is free, the
// other processors taking them as soon as the faulting is done: work over
// what was read goes on behind the fill instead of after it. A stretch
// whose fill returned false is not handed on. Every call has returned when
// this does. The stretches are stretch bytes long (the last one shorter).
void TouchPagesAhead(void* block, size_t bytes, const std::function<bool(size_t from, size_t to)>& fill,
                     const std::function<void(size_t from, size_t to)>& filled = nullptr,
                     size_t stretch = kFillStretch);

// A lock and a condition to wait on under it. On Windows they are the
// system's slim lock and condition variable, which Wine waits on inside the
// process; the runtime's thread library asks Wine's server at every wait and
// wake-up.
class Lock {
public:
    Lock() = default;
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;
    void Acquire();
    void Release();

private:
    friend class Condition;
#ifdef _WIN32
    void* m_native = nullptr;
#else
    std::mutex m_mutex;
#endif
};

class Condition {
public:
    Condition() = default;
    Condition(const Condition&) = delete;
    Condition& operator=(const Condition&) = delete;
    // Called with the lock held, which is let go while waiting.
    void Wait(Lock& lock);
    void WakeOne();
    void WakeAll();

private:
#ifdef _WIN32
    void* m_native = nullptr;
#else
    std::condition_variable m_native;
#endif
};

// Holds a lock for a scope; Unlock and Relock let it go for a while.
class Hold {
public:
    explicit Hold(Lock& lock) : m_lock(lock) { m_lock.Acquire(); }
    ~Hold()
    {
        if (m_held)
            m_lock.Release();
    }
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;
    void Unlock()
    {
        m_held = false;
        m_lock.Release();
    }
    void Relock()
    {
        m_lock.Acquire();
        m_held = true;
    }
    void Wait(Condition& condition) { condition.Wait(m_lock); }

private:
    Lock& m_lock;
    bool m_held = true;
};

// A job of a Pool that hands back no part of its result before it ends.
struct NoParts {};

// Jobs run on a few threads while their owner takes them back strictly in
// the order they were given, so that what the owner does with them (writes,
// says, shows) is what doing them in turn would do, while the waits inside
// the jobs overlap.
//
// Jobs come from the owner (Give) or, given a source, from the source, which
// one free thread at a time calls for the next job: work that must itself go
// in order (a walk of a tree) runs ahead of the owner too. They start in
// that order. At most `ahead` jobs are given and not yet taken: the owner
// asks Room() before Give, and the source is not called while there is none.
//
// A job's work returns false when it failed: no job after it starts then
// (Take gives those back with ran false), a source is not called again, and
// the jobs before it still run to their end and come back first. The owner
// stops the pool itself with Stop, say after a failure only it can see.
// Work or a source that throws fails the same way, and the exception comes
// out of Take on the owner's thread in its turn.
//
// A job may hand its result back in parts while it runs (Worker::Hand), the
// owner taking each part of the oldest job as it comes (TakePart); a job
// waits while `parts` of its parts wait to be taken, so memory stays
// bounded however much one job hands back.
//
// A job may wait until the jobs before it have passed the point where they
// could fail (Worker::Passed, Worker::WaitForEarlier), for a last step that
// nothing could take back should one of them fail.
//
// Every thread is started by the constructor and joined by the destructor,
// so none outlives the pool; Threads() says how many the system gave, and
// with none the owner does the work itself. Only the owner's thread calls
// the pool's members; the threads call the work, the source and Hand.
template <class Job, class Part = NoParts>
class Pool {
    struct Entry;

public:
    class Worker;
    using Work = std::function<bool(Job& job, Worker& worker)>;
    using Source = std::function<bool(Job& job)>;

    Pool(unsigned threads, size_t ahead, Work work, Source source = nullptr, size_t parts = 4)
        : m_work(std::move(work)), m_source(std::move(source)), m_ahead(ahead ? ahead : 1), m_parts(parts ? parts : 1)
    {
        m_fed = !m_source;
        // A thread the system will not give leaves the work to the others.
        try {
            m_threads.reserve(threads);
            for (unsigned i = 0; i < threads; ++i)
                m_threads.emplace_back(&Pool::Run, this, i);
        } catch (const std::system_error&) {
        } catch (const std::bad_alloc&) {
        }
    }

    ~Pool()
    {
        Stop();
        {
            Hold hold(m_lock);
            m_quit = true;
        }
        m_wake.WakeAll();
        for (std::thread& each : m_threads)
            each.join();
    }

    Pool(const Pool&) = delete;
    Pool& operator=(const Pool&) = delete;

    // How many threads run the jobs; with none, nothing given is ever done.
    unsigned Threads() const { return static_cast<unsigned>(m_threads.size()); }

    // Jobs given (or fed) and not yet taken.
    size_t Given()
    {
        Hold hold(m_lock);
        return m_entries.size();
    }
    size_t Ahead() const { return m_ahead; }
    bool Room() { return Given() < m_ahead; }

    // Hands out a job, after every job given before it. Once the pool has
    // stopped, the job comes back from Take not run.
    void Give(Job job)
    {
        std::unique_ptr<Entry> entry(new Entry);
        entry->job = std::move(job);
        {
            Hold hold(m_lock);
            m_entries.push_back(std::move(entry));
            if (m_stopped) {
                m_entries.back()->state = kDropped;
                m_unstarted = m_entries.size();
                return;
            }
            if (!m_idle)
                return;
        }
        m_wake.WakeOne();
    }

    // Whether the oldest job is done, so that Take will not wait.
    bool OldestDone()
    {
        Hold hold(m_lock);
        return !m_entries.empty() && m_entries.front()->state >= kDone;
    }

    // Waits until the oldest `count` jobs are done (or every one given), or
    // the oldest has a part to take, or a job waits for its parts to be
    // taken: the owner then takes a run of jobs at one wake-up rather than
    // one job at each.
    void WaitDone(size_t count)
    {
        Hold hold(m_lock);
        m_wanted = count ? count : 1;
        WaitFor(hold, kRun);
        m_wanted = 1;
    }

    // The next part of the oldest job's result: false once that job is done
    // and every part it handed back taken.
    bool TakePart(Part& part)
    {
        Hold hold(m_lock);
        WaitFor(hold, kOldestPart);
        if (m_entries.empty() || m_entries.front()->parts.empty())
            return false;
        Entry& oldest = *m_entries.front();
        const bool full = oldest.parts.size() >= m_parts;
        part = std::move(oldest.parts.front());
        oldest.parts.pop_front();
        hold.Unlock();
        if (full)
            m_room.WakeAll();
        return true;
    }

    // Takes back the oldest job once it is done: false when there is none
    // (none given, or the source has ended and every job it gave is taken).
    // ran says whether its work ran; parts it handed back and no one took
    // are dropped.
    bool Take(Job& job, bool* ran = nullptr)
    {
        std::unique_ptr<Entry> entry;
        {
            Hold hold(m_lock);
            WaitFor(hold, kOldestDone);
            if (m_entries.empty())
                return false;
            entry = std::move(m_entries.front());
            m_entries.pop_front();
            if (m_unstarted)
                --m_unstarted;
            if (FeedGoesOn() && m_idle)
                m_wake.WakeOne();   // room for the source again
        }
        if (entry->error)
            std::rethrow_exception(entry->error);
        job = std::move(entry->job);
        if (ran)
            *ran = entry->state == kDone;
        return true;
    }

    // No job not yet started will start, the source is not called again,
    // and no part not yet taken is wanted; returns once the jobs running
    // have ended. The jobs not taken can still be taken.
    void Stop()
    {
        Hold hold(m_lock);
        Drop(0);
        WaitFor(hold, kIdle);
    }

    // What the work of a job is handed beside it.
    class Worker {
    public:
        // Which of the pool's threads runs the job, from 0: for scratch
        // space of the owner's, one per thread.
        unsigned Index() const { return m_index; }

        // Whether the owner wants nothing more of this job: the work may end.
        bool Dropped() const { return m_entry.dropped.load(std::memory_order_relaxed); }

        // Hands part of the job's result back, after the parts handed before
        // it. When wait, returns only once fewer than `parts` of the job's
        // parts wait to be taken (or the owner wants none). False when the
        // part is not wanted.
        bool Hand(Part part, bool wait = true)
        {
            Pool& pool = m_pool;
            Hold hold(pool.m_lock);
            if (m_entry.dropped)
                return false;
            m_entry.parts.push_back(std::move(part));
            // One wake-up for the part and, when full, for this wait.
            const bool full = wait && m_entry.parts.size() >= pool.m_parts;
            if (full)
                ++pool.m_roomWaiters;
            pool.WakeOwner();
            if (!full)
                return true;
            while (m_entry.parts.size() >= pool.m_parts && !m_entry.dropped)
                hold.Wait(pool.m_room);
            --pool.m_roomWaiters;
            return !m_entry.dropped;
        }

        // The job can no longer fail: jobs after it need not wait for its
        // end in WaitForEarlier.
        void Passed()
        {
            Pool& pool = m_pool;
            Hold hold(pool.m_lock);
            m_entry.passed = true;
            if (pool.m_turnWaiters)
                pool.m_turn.WakeAll();
        }

        // Waits until every job given before this one has ended or passed
        // the point where it could fail. False when one of them failed or
        // the owner stopped the pool: this job is not wanted, and a step of
        // it that nothing could take back (replacing a file) must not be
        // taken. So such a step happens only where doing the jobs in turn
        // would have reached it, and the steps themselves still overlap.
        bool WaitForEarlier()
        {
            Pool& pool = m_pool;
            Hold hold(pool.m_lock);
            ++pool.m_turnWaiters;
            while (!m_entry.dropped && !pool.EarlierDone(m_entry))
                hold.Wait(pool.m_turn);
            --pool.m_turnWaiters;
            return !m_entry.dropped;
        }

    private:
        friend class Pool;
        Worker(Pool& pool, Entry& entry, unsigned index) : m_pool(pool), m_entry(entry), m_index(index) {}
        Pool& m_pool;
        Entry& m_entry;
        unsigned m_index;
    };

private:
    enum State { kWaiting, kRunning, kDone, kDropped };

    struct Entry {
        Job job;
        State state = kWaiting;
        std::atomic<bool> dropped{false};
        bool passed = false;
        std::deque<Part> parts;
        std::exception_ptr error;
    };

    bool FeedGoesOn() const { return !m_fed && !m_stopped; }

    bool OwnerMayGoOn() const
    {
        if (m_entries.empty())
            return !FeedGoesOn();
        if (m_roomWaiters > 0 || !m_entries.front()->parts.empty())
            return true;
        size_t done = 0;
        for (const std::unique_ptr<Entry>& each : m_entries) {
            if (each->state < kDone)
                return false;
            if (++done >= m_wanted)
                return true;
        }
        return true;
    }

    // What the owner waits for: the oldest job done or with a part to take
    // (or none left to come), a run of jobs to take (WaitDone), or no job
    // running.
    enum Wanted { kNothing, kOldestDone, kOldestPart, kRun, kIdle };

    bool Ready(Wanted wanted) const
    {
        switch (wanted) {
        case kOldestDone:
        case kOldestPart:
            if (m_entries.empty())
                return !FeedGoesOn();
            return m_entries.front()->state >= kDone || (wanted == kOldestPart && !m_entries.front()->parts.empty());
        case kRun:
            return OwnerMayGoOn();
        case kIdle:
            return m_running == 0 && !m_feeding;
        default:
            return true;
        }
    }

    // The threads wake the owner only once what it waits for has come, as
    // each wake-up is a trip to Wine's server.
    void WaitFor(Hold& hold, Wanted wanted)
    {
        while (!Ready(wanted)) {
            m_ownerWants = wanted;
            hold.Wait(m_ready);
            m_ownerWants = kNothing;
        }
    }

    void WakeOwner()
    {
        if (m_ownerWants != kNothing && Ready(m_ownerWants))
            m_ready.WakeAll();
    }

    bool EarlierDone(const Entry& entry) const
    {
        for (const std::unique_ptr<Entry>& each : m_entries) {
            if (each.get() == &entry)
                return true;
            if (each->state < kDone && !each->passed)
                return false;
        }
        return true;
    }

    // Under the lock: no job from entry `from` on that has not started will,
    // and none of their parts is wanted.
    void Drop(size_t from)
    {
        m_stopped = true;
        for (size_t i = from; i < m_entries.size(); ++i) {
            Entry& each = *m_entries[i];
            each.dropped = true;
            if (each.state == kWaiting)
                each.state = kDropped;
        }
        if (m_unstarted < m_entries.size())
            m_unstarted = m_entries.size();
        m_room.WakeAll();
        if (m_turnWaiters)
            m_turn.WakeAll();
        WakeOwner();
    }

    void Run(unsigned index)
    {
        Hold hold(m_lock);
        for (;;) {
            if (m_quit)
                return;
            if (m_unstarted < m_entries.size()) {
                const size_t at = m_unstarted++;
                Entry& entry = *m_entries[at];
                entry.state = kRunning;
                ++m_running;
                hold.Unlock();
                Worker worker(*this, entry, index);
                bool ok = false;
                try {
                    ok = m_work(entry.job, worker);
                } catch (...) {
                    entry.error = std::current_exception();
                }
                hold.Relock();
                entry.state = kDone;
                --m_running;
                if (m_turnWaiters)
                    m_turn.WakeAll();
                if (!ok && !m_stopped) {
                    // The entry's place: the owner may have taken jobs
                    // before it meanwhile.
                    size_t place = 0;
                    while (m_entries[place].get() != &entry)
                        ++place;
                    Drop(place + 1);
                }
                WakeOwner();
                continue;
            }
            if (FeedGoesOn() && !m_feeding && m_entries.size() < m_ahead) {
                m_feeding = true;
                hold.Unlock();
                std::unique_ptr<Entry> entry;
                bool more = false;
                std::exception_ptr error;
                try {
                    entry.reset(new Entry);
                    more = m_source(entry->job);
                } catch (...) {
                    error = std::current_exception();
                }
                hold.Relock();
                m_feeding = false;
                if (!more || m_stopped) {
                    m_fed = true;
                    if (error && !m_stopped) {
                        // Said where the source in turn would have failed.
                        try {
                            if (!entry)
                                entry.reset(new Entry);
                            entry->error = error;
                            entry->state = kDone;
                            m_entries.push_back(std::move(entry));
                        } catch (const std::bad_alloc&) {
                        }
                        m_stopped = true;
                    }
                } else {
                    try {
                        m_entries.push_back(std::move(entry));
                    } catch (const std::bad_alloc&) {
                        m_fed = true;   // memory for no more
                    }
                }
                if (m_idle)
                    m_wake.WakeAll();
                WakeOwner();
                continue;
            }
            ++m_idle;
            hold.Wait(m_wake);
            --m_idle;
        }
    }

    const Work m_work;
    const Source m_source;
    const size_t m_ahead;
    const size_t m_parts;
    Lock m_lock;
    // The threads: a job to start, a job to feed or the end; the owner: a
    // job done, a part or a job waiting for room; a job: room for its parts,
    // or the end of the jobs before it.
    Condition m_wake, m_ready, m_room, m_turn;
    // Under m_lock: the jobs given and not taken, in order, and the first
    // of them not started.
    std::deque<std::unique_ptr<Entry>> m_entries;
    size_t m_unstarted = 0;
    size_t m_running = 0;
    size_t m_idle = 0;
    size_t m_roomWaiters = 0;
    size_t m_turnWaiters = 0;
    size_t m_wanted = 1;
    Wanted m_ownerWants = kNothing;
    bool m_feeding = false;
    bool m_fed = false;
    bool m_stopped = false;
    bool m_quit = false;
    std::vector<std::thread> m_threads;
};

}   // namespace workers

#endif
