// Failures on request, for tests: the nth write, flush, truncate, close or
// replace made on the files the programs write fails, as a disk that fills
// or a device that gives out would. Every such step goes through filesys.h
// (files through the system's handles) or fileout.h (the runtime's
// streams), which ask here first, so a test can make each step of an
// operation fail in turn. Nothing is counted, and nothing fails, until a
// test starts the count.
#ifndef TAMREL_STEPFAULT_H
#define TAMREL_STEPFAULT_H

namespace filesys {

enum class Step {
    kWrite,      // a write fails after half its bytes reached the file
    kFlush,      // a runtime stream's flush fails; the stream has lost bytes
    kTruncate,   // a cut fails, the file as it was
    kClose,      // the close of a file being written fails; it is closed all the same
    kReplace,    // a one-step replacement is refused; both files as they were
};
const int kStepKinds = 5;

// Counts every step from zero, over every thread, and fails none yet.
void CountSteps();
// Within the count, the nth step of kind (1 the first) fails; 0 none. Each
// kind has its own, so one run may fail a write and later a truncate.
void FailStep(Step kind, long long nth);
// The steps of kind taken since CountSteps.
long long StepsTaken(Step kind);
// Ends the count: nothing is counted or failed any more.
void StopCountingSteps();

// For the seam itself: counts a step about to be taken; true when it is to
// fail.
bool StepFails(Step kind);

}   // namespace filesys

#endif
