// Every step of an operation that writes, made to fail in turn. The
// operation runs once as it is, which counts its writes, flushes, cuts,
// closes and replacements (shared/stepfault.h); then once more for each of
// them, with that one failing, each time over the same files. After each
// failing run the directory must hold only what it held before, byte for
// byte, or the operation's complete result where it had got that far, and
// the user must have been told once, in the program's words. A new
// temporary file that the message names may stay: the user knows of it.
#ifndef TAMREL_FAULT_SWEEP_H
#define TAMREL_FAULT_SWEEP_H

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "stepfault.h"

// The files and directories below a directory by their paths, components
// joined by '/'; a directory's path ends in '/' and holds nothing.
using Snapshot = std::map<std::string, std::string>;

Snapshot TakeSnapshot(const std::string& directory);
// Empties the directory and makes what the snapshot holds.
void PutSnapshot(const std::string& directory, const Snapshot& files);

// Whether text matches pattern, in which '*' stands for any run of
// characters (a temporary file's name, a part's letters).
bool MatchesText(const char* pattern, const char* text);

struct FaultSweep {
    std::string directory;   // where the operation's files are
    Snapshot before;         // what it holds at the start of every run
    // The operation; what it told the user.
    std::function<std::vector<std::string>()> run;
    // The words a failure may be told in ('*' as above).
    std::vector<std::string> messages;
};

// Runs the sweep, each failing run under a trace of its step; the checks
// fail the calling test. Returns how many steps of each kind the operation
// took, each of which failed in turn, so that a caller can see that it
// reaches the kinds it should.
std::map<filesys::Step, long long> SweepFaults(const FaultSweep& sweep);

#endif
