/*
 * Keeps one taken-count and one fail target per step kind, shared by all threads. CountSteps
 * zeroes both before turning counting on; each StepFails call then bumps its kind's count and
 * fails when that count equals the target.
 */
#include "stepfault.h"

#include <atomic>

namespace filesys {

namespace {

// Outside a count a step costs one relaxed load.
std::atomic<bool> s_counting{false};
std::atomic<long long> s_taken[kStepKinds];
std::atomic<long long> s_failAt[kStepKinds];

int Index(Step kind)
{
    return static_cast<int>(kind);
}

}   // namespace

void CountSteps()
{
    for (int i = 0; i < kStepKinds; ++i) {
        s_taken[i] = 0;
        s_failAt[i] = 0;
    }
    // Counting starts only after the zeroing, so no step is counted against old values.
    s_counting = true;
}

void FailStep(Step kind, long long nth)
{
    s_failAt[Index(kind)] = nth;
}

long long StepsTaken(Step kind)
{
    return s_taken[Index(kind)];
}

void StopCountingSteps()
{
    s_counting = false;
    for (int i = 0; i < kStepKinds; ++i)
        s_failAt[i] = 0;
}

bool StepFails(Step kind)
{
    if (!s_counting.load(std::memory_order_relaxed))
        return false;
    // The first counted step yields 1, so a target of 0 never matches.
    long long nth = ++s_taken[Index(kind)];
    return nth == s_failAt[Index(kind)];
}

}   // namespace filesys
