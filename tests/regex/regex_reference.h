// The backtracking matcher as it was before it learnt to remember failed
// back-offs, kept for the tests alone: it tries every way a line can match,
// so its answers are the ones the engine must go on giving. It reads the
// engine's byte code (regex.h) and nothing else of it.
#ifndef TAMREL_REGEX_REFERENCE_H
#define TAMREL_REGEX_REFERENCE_H

#include "regex.h"

namespace regex_reference {

// The match state the old matcher worked on.
struct State {
    const char* matchStart = nullptr;
    const char* matchEnd = nullptr;
    const char* groupStart[REGEX_MAX_GROUPS] = {};
    const char* groupEnd[REGEX_MAX_GROUPS] = {};
    const char* stopAt = nullptr;
    int rangeLow = 0;
    int rangeSize = 0;
};

int StepIn(State& state, const char* line, const char* code, bool anchored);
int AdvanceIn(State& state, const char* position, const char* code);

}   // namespace regex_reference

#endif
