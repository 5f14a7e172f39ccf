// Pieces of work on threads, the fill of a fresh block with its pages
// faulted in ahead, and the hand-on of each stretch once filled to work that
// runs behind the fill.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "workers.h"

namespace {

// Every piece runs once, piece 0 on the calling thread, the others on
// threads of their own, all done when Run returns; a failure in piece 0
// comes back to the caller only once the others have ended.
TEST(Run, EveryPieceOnceAndPieceZeroOnTheCaller)
{
    for (unsigned count : {0u, 1u, 2u, 3u, 8u, 33u}) {
        std::vector<std::atomic<int>> runs(count);
        std::vector<std::thread::id> on(count);
        workers::Run(count, [&](unsigned i) {
            ++runs[i];
            on[i] = std::this_thread::get_id();
        });
        std::set<std::thread::id> threads(on.begin(), on.end());
        for (unsigned i = 0; i < count; ++i)
            EXPECT_EQ(runs[i].load(), 1) << "piece " << i << " of " << count;
        if (count) {
            EXPECT_EQ(on[0], std::this_thread::get_id()) << count;
            EXPECT_EQ(threads.size(), count) << count;
        }
    }
}

TEST(Run, AFailingCallerPieceWaitsForTheOthers)
{
    std::atomic<int> finished{0};
    EXPECT_THROW(workers::Run(6,
                              [&](unsigned i) {
                                  if (i == 0)
                                      throw std::runtime_error("piece 0");
                                  std::this_thread::sleep_for(std::chrono::milliseconds(20));
                                  ++finished;
                              }),
                 std::runtime_error);
    EXPECT_EQ(finished.load(), 5);
}

struct FillCase {
    const char* name;
    size_t bytes;
    size_t stretch;
    size_t failAt;   // the stretch whose fill returns false; bytes: none
};
std::ostream& operator<<(std::ostream& os, const FillCase& c)
{
    return os << c.name;
}

class HandOn : public ::testing::TestWithParam<FillCase> {};

// Every stretch the fill completed reaches filled once, with its own bounds
// and the bytes the fill put there; none after a fill that failed; all
// before TouchPagesAhead returns.
TEST_P(HandOn, EachCompletedStretchOnceWithWhatTheFillWrote)
{
    const FillCase& c = GetParam();
    std::vector<char> block(c.bytes);
    std::vector<std::pair<size_t, size_t>> fills;
    std::mutex lock;
    std::set<std::pair<size_t, size_t>> handed;
    std::atomic<int> twice{0};
    std::atomic<int> wrong{0};
    workers::TouchPagesAhead(
        block.data(),
        c.bytes,
        [&](size_t from, size_t to) {
            fills.emplace_back(from, to);
            for (size_t i = from; i < to; ++i)
                block[i] = static_cast<char>('a' + i % 23);
            return fills.size() - 1 != c.failAt;
        },
        [&](size_t from, size_t to) {
            for (size_t i = from; i < to; ++i)
                wrong += block[i] != static_cast<char>('a' + i % 23);
            std::lock_guard<std::mutex> hold(lock);
            twice += !handed.insert({from, to}).second;
        },
        c.stretch);

    const size_t stretches = (c.bytes + c.stretch - 1) / c.stretch;
    const size_t completed = c.failAt < stretches ? c.failAt : stretches;
    ASSERT_EQ(fills.size(), c.failAt < stretches ? c.failAt + 1 : stretches);
    std::set<std::pair<size_t, size_t>> expected;
    for (size_t i = 0; i < fills.size(); ++i) {
        EXPECT_EQ(fills[i].first, i * c.stretch);
        EXPECT_EQ(fills[i].second, i + 1 < stretches ? (i + 1) * c.stretch : c.bytes);
        if (i < completed)
            expected.insert(fills[i]);
    }
    EXPECT_EQ(handed, expected);
    EXPECT_EQ(twice.load(), 0);
    EXPECT_EQ(wrong.load(), 0);
}

INSTANTIATE_TEST_SUITE_P(Pieces, HandOn,
                         ::testing::Values(FillCase{"one_stretch", 100, 4096, ~size_t(0)},
                                           FillCase{"many_small_stretches", 100000, 64, ~size_t(0)},
                                           FillCase{"last_stretch_shorter", 10007, 1000, ~size_t(0)},
                                           FillCase{"pages_and_stretches", 3 << 20, 1 << 16, ~size_t(0)},
                                           FillCase{"fails_first", 10000, 100, 0},
                                           FillCase{"fails_in_the_middle", 10000, 100, 37},
                                           FillCase{"fails_last", 10000, 100, 99}));

// Without work to hand on, the fill alone runs as before.
TEST(TouchPagesAhead, WithoutHandOnFillsEveryStretchInOrder)
{
    std::vector<char> block(50000);
    size_t next = 0;
    workers::TouchPagesAhead(
        block.data(),
        block.size(),
        [&](size_t from, size_t to) {
            EXPECT_EQ(from, next);
            next = to;
            return true;
        },
        nullptr,
        333);
    EXPECT_EQ(next, block.size());
}

}   // namespace
