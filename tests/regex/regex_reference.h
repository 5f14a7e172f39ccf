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
    // The tests' bound on the old matcher, which may back off for hours:
    // past `limit` tries (0: none) every try fails at once and `stopped`
    // says the answer is not the old matcher's.
    long long limit = 0;
    long long tries = 0;
    bool stopped = false;
};

int StepIn(State& state, const char* line, const char* code, bool anchored);
int AdvanceIn(State& state, const char* position, const char* code);

}   // namespace regex_reference

#endif
