// The pool of threads whose jobs come back in the order they were given:
// order under any number of threads, a failure in the middle, a source
// that runs ahead within its bound, parts handed back while a job runs, and
// an owner that stops early.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <new>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "workers.h"

namespace {

struct Job {
    int number = 0;
    std::string result;
};

void Pause(int number)
{
    // Later jobs often end first, so order comes from the pool, not luck.
    std::this_thread::sleep_for(std::chrono::microseconds((7 - number % 7) * 150));
}

// Every job runs once and comes back in the order given, its own result in
// it, however many threads there are, whether the owner gives the jobs or a
// source feeds them.
TEST(Pool, JobsComeBackInTheOrderGiven)
{
    for (bool fed : {false, true}) {
        for (unsigned threads : {1u, 2u, 8u}) {
            SCOPED_TRACE(std::string(fed ? "fed" : "given") + " threads " + std::to_string(threads));
            const int count = 200;
            std::vector<std::atomic<int>> runs(count);
            int next = 0;
            workers::Pool<Job> pool(
                threads,
                16,
                [&](Job& job, workers::Pool<Job>::Worker& worker) {
                    EXPECT_LT(worker.Index(), threads);
                    ++runs[static_cast<size_t>(job.number)];
                    Pause(job.number);
                    job.result = "job " + std::to_string(job.number);
                    return true;
                },
                fed ? workers::Pool<Job>::Source([&](Job& job) {
                    if (next == count)
                        return false;
                    job.number = next++;
                    return true;
                })
                    : nullptr);
            ASSERT_EQ(pool.Threads(), threads);
            int given = 0;
            std::vector<int> order;
            for (;;) {
                while (!fed && given < count && pool.Room())
                    pool.Give(Job{given++, ""});
                Job job;
                bool ran = false;
                if (!pool.Take(job, &ran))
                    break;
                EXPECT_TRUE(ran);
                EXPECT_EQ(job.result, "job " + std::to_string(job.number));
                order.push_back(job.number);
            }
            ASSERT_EQ(order.size(), static_cast<size_t>(count));
            for (int i = 0; i < count; ++i) {
                EXPECT_EQ(order[static_cast<size_t>(i)], i);
                EXPECT_EQ(runs[static_cast<size_t>(i)].load(), 1) << i;
            }
        }
    }
}

// A job that fails stops the rest: with one thread no later job starts;
// every job before it comes back first, done, in order, and each later one
// comes back run only if it had started. A work that throws fails the same
// way, its exception coming out of Take in turn.
TEST(Pool, AFailureInTheMiddleStopsTheJobsAfterIt)
{
    for (bool throws : {false, true}) {
        for (unsigned threads : {1u, 8u}) {
            SCOPED_TRACE(std::string(throws ? "throws" : "returns false") + " threads " + std::to_string(threads));
            const int count = 40, failing = 12;
            std::atomic<int> running{0};
            std::mutex lock;
            std::set<int> started;
            {
                workers::Pool<Job> pool(threads, count, [&](Job& job, workers::Pool<Job>::Worker&) {
                    ++running;
                    {
                        std::lock_guard<std::mutex> hold(lock);
                        started.insert(job.number);
                    }
                    Pause(job.number);
                    job.result = "done";
                    --running;
                    if (job.number != failing)
                        return true;
                    if (throws)
                        throw std::runtime_error("job failed");
                    return false;
                });
                for (int i = 0; i < count; ++i)
                    pool.Give(Job{i, ""});
                for (int i = 0; i < failing; ++i) {
                    Job job;
                    bool ran = false;
                    ASSERT_TRUE(pool.Take(job, &ran));
                    EXPECT_EQ(job.number, i);
                    EXPECT_TRUE(ran);
                    EXPECT_EQ(job.result, "done");
                }
                Job job;
                bool ran = false;
                if (throws) {
                    EXPECT_THROW(pool.Take(job, &ran), std::runtime_error);
                } else {
                    ASSERT_TRUE(pool.Take(job, &ran));
                    EXPECT_EQ(job.number, failing);
                    EXPECT_TRUE(ran);
                }
                int later = failing + 1;
                while (pool.Take(job, &ran)) {
                    EXPECT_EQ(job.number, later++);
                    std::lock_guard<std::mutex> hold(lock);
                    EXPECT_EQ(ran, started.count(job.number) == 1);
                }
                EXPECT_EQ(later, count);
                // Nothing starts once the failure has been taken.
                pool.Give(Job{count, ""});
                ASSERT_TRUE(pool.Take(job, &ran));
                EXPECT_FALSE(ran);
            }
            EXPECT_EQ(running.load(), 0);
            if (threads == 1) {
                EXPECT_EQ(*started.rbegin(), failing);
            }
        }
    }
}

// The source runs ahead of the owner by at most the bound, one call at a
// time; when it throws, the jobs it gave before come back first and then
// its exception, where a walk in turn would have met it.
TEST(Pool, TheSourceRunsAheadWithinItsBound)
{
    const size_t ahead = 5;
    const int count = 60;
    std::atomic<int> taken{0};
    std::atomic<int> inSource{0};
    int next = 0;
    size_t furthest = 0;
    workers::Pool<Job> pool(
        4,
        ahead,
        [](Job& job, workers::Pool<Job>::Worker&) {
            job.result = std::to_string(job.number);
            return true;
        },
        [&](Job& job) {
            EXPECT_EQ(++inSource, 1);
            size_t lead = static_cast<size_t>(next - taken.load());
            furthest = lead > furthest ? lead : furthest;
            --inSource;
            if (next == count)
                throw std::bad_alloc();
            job.number = next++;
            return true;
        });
    for (int i = 0; i < count; ++i) {
        if (i % 10 == 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));   // the source catches up
        Job job;
        ASSERT_TRUE(pool.Take(job));
        EXPECT_EQ(job.number, i);
        EXPECT_EQ(job.result, std::to_string(i));
        ++taken;
    }
    Job job;
    EXPECT_THROW(pool.Take(job), std::bad_alloc);
    EXPECT_FALSE(pool.Take(job));
    EXPECT_LE(furthest, ahead);
    EXPECT_GE(furthest, ahead - 1);
}

using PartPool = workers::Pool<Job, std::string>;

// Parts come to the owner in order, job after job, and a job with more
// parts than may wait goes on only as the owner takes them.
TEST(Pool, PartsComeBackInOrderWhileTheJobsRun)
{
    for (unsigned threads : {1u, 3u}) {
        SCOPED_TRACE(threads);
        const int count = 12, partsEach = 25;
        std::atomic<int> mostWaiting{0};
        std::vector<std::atomic<int>> handed(count);
        std::vector<std::atomic<int>> took(count);
        PartPool pool(
            threads,
            4,
            [&](Job& job, PartPool::Worker& worker) {
                const size_t i = static_cast<size_t>(job.number);
                for (int p = 0; p < partsEach; ++p) {
                    ++handed[i];
                    if (!worker.Hand(std::to_string(job.number) + "." + std::to_string(p)))
                        return false;
                    int waiting = handed[i] - took[i];
                    if (waiting > mostWaiting)
                        mostWaiting = waiting;
                }
                return true;
            },
            nullptr,
            3);
        int given = 0;
        for (int i = 0; i < count; ++i) {
            while (given < count && pool.Room())
                pool.Give(Job{given++, ""});
            std::string part;
            int p = 0;
            while (pool.TakePart(part)) {
                EXPECT_EQ(part, std::to_string(i) + "." + std::to_string(p++));
                ++took[static_cast<size_t>(i)];
            }
            EXPECT_EQ(p, partsEach);
            Job job;
            bool ran = false;
            ASSERT_TRUE(pool.Take(job, &ran));
            EXPECT_EQ(job.number, i);
            EXPECT_TRUE(ran);
        }
        // Two wait in the pool at most once Hand returns, and the owner
        // counts a part only after taking it.
        EXPECT_LE(mostWaiting.load(), 3);
    }
}

// An owner that stops after a few parts: the jobs waiting to hand back more
// are told they are dropped, none not yet started starts, Stop returns once
// the running ones have ended, and the pool's end joins every thread.
TEST(Pool, AnOwnerThatStopsEarlyLeavesNothingRunning)
{
    for (bool stop : {true, false}) {
        SCOPED_TRACE(stop ? "Stop, then the end" : "the end alone");
        std::atomic<int> running{0};
        std::atomic<int> started{0};
        std::atomic<int> sawDropped{0};
        {
            PartPool pool(
                4,
                100,
                [&](Job& job, PartPool::Worker& worker) {
                    ++running;
                    ++started;
                    // Endless output: only the owner's stop ends it.
                    while (worker.Hand(std::to_string(job.number)))
                        std::this_thread::yield();
                    if (worker.Dropped())
                        ++sawDropped;
                    --running;
                    return true;
                },
                nullptr,
                2);
            for (int i = 0; i < 100; ++i)
                pool.Give(Job{i, ""});
            std::string part;
            for (int i = 0; i < 5; ++i) {
                ASSERT_TRUE(pool.TakePart(part));
                EXPECT_EQ(part, "0");
            }
            if (stop) {
                pool.Stop();
                EXPECT_EQ(running.load(), 0);
                EXPECT_LE(started.load(), 4);
                Job job;
                bool ran = false;
                ASSERT_TRUE(pool.Take(job, &ran));
                EXPECT_EQ(job.number, 0);
                EXPECT_TRUE(ran);
            }
        }
        EXPECT_EQ(running.load(), 0);
        EXPECT_LE(started.load(), 4);
        EXPECT_EQ(sawDropped.load(), started.load());
    }
}

}   // namespace
