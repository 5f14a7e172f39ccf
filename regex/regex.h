// Line-oriented regular expressions: a compiler that writes compact byte code
// into a buffer the caller owns, and a backtracking matcher that runs that code
// over one NUL-terminated line (or, where the caller gives its end, a line
// that holds NUL bytes of its own).
//
// The engine keeps its compile state, and the match state of RegexStep and
// RegexAdvance, in program-wide variables, as every program of the suite
// links its own copy of this library; those calls must be made from one
// thread. A matcher with a RegexMatchState of its own (RegexStepIn,
// RegexAdvanceIn) touches nothing else, so threads that each have one may
// match at once over code compiled before they start.
#ifndef TAMREL_REGEX_H
#define TAMREL_REGEX_H

#include <cstddef>
#include <vector>

// Byte code. Each item is an opcode byte followed by its operands; the code
// ends with REGEX_END. The star and interval flags are ORed into an opcode; an
// interval item carries two more bytes after its own operands: the minimum and
// the maximum (REGEX_NO_MAXIMUM for none).
enum RegexByteCode : unsigned char {
    REGEX_GROUP_START = 2,   // + group number 0-8
    REGEX_CHAR = 4,          // + the character
    REGEX_ANY = 8,
    REGEX_CLASS = 12,   // + 16-byte membership bitmap
    REGEX_EOL = 20,     // end-of-line anchor
    REGEX_END = 22,
    REGEX_GROUP_END = 24,   // + group number
    REGEX_BACKREF = 36,     // + group number

    REGEX_STAR = 1,
    REGEX_INTERVAL = 3
};

enum {
    REGEX_CODE_SIZE = 80,   // the code buffer every caller gives
    REGEX_MAX_GROUPS = 9,
    REGEX_CLASS_BYTES = 16,
    REGEX_MAX_COUNT = 254,   // largest number an interval may hold
    REGEX_NO_MAXIMUM = 255,
    REGEX_UNBOUNDED_RUN = 20000,   // how far an interval without maximum may run
    // A search's budget of steps: REGEX_STEPS_FIRST, and REGEX_STEPS_PER_CELL
    // for every byte of code at every line position, and for every line
    // position one step for each position up to REGEX_STEPS_PAIRS (a group
    // and what follows it can try every pair of positions).
    REGEX_STEPS_FIRST = 4096,
    REGEX_STEPS_PER_CELL = 16,
    REGEX_STEPS_PAIRS = 1024
};

// Bit masks for the bit positions 0-7 of a class bitmap byte.
extern const unsigned char g_regexBitMasks[8];

// Compile state, overwritten by every compile of a non-empty expression.
extern bool g_regexAnchored;    // the last expression began with "^"
extern int g_regexGroupCount;   // groups opened
extern int g_regexClosedGroups;

// What one call of the matcher has learnt: the tries of the rest of the
// code that failed, so that none is made twice in it. A try is the rest of
// the code from one place in it (a continuation) at one line position; with
// back-references its outcome also depends on the bounds of the groups that
// the rest refers back to but does not set itself, so those bounds are part
// of what is remembered. Where no such bound matters (all code without
// back-references) a continuation's failures are a bit a line position;
// the others are kept in a table of keys. The memory is kept from call to
// call and grows only with the longest line met; the matcher alone reads
// and writes it.
struct RegexFailedSet {
    const char* code = nullptr;   // the code of the call
    const char* base = nullptr;   // the lowest line position the call can reach
    // The set is set up at a call's first back-off, so no try is ever made
    // twice. Tests clear this to try the search without the set.
    bool enabled = true;
    int mode = 0;                 // not set up yet, in use, or not for this call
    unsigned stamp = 0;           // the call's number while in use
    struct Row {                  // one continuation of the code: a bit a line position
        unsigned stamp = 0;       // rows of other calls count as empty
        std::size_t words = 0;    // words cleared in this call
        std::vector<unsigned long long> bits;
        // After a closure or interval: the line positions from which the
        // item and all the rest have failed, in this call; null for none.
        const char* failedFrom = nullptr;
        const char* failedTo = nullptr;
    };
    std::vector<Row> rows;        // by the continuation's offset in the code
    // By the continuation's offset: the group bounds the rest reads but does
    // not set (bit 2n group n's start, bit 2n + 1 its end); 0 for a
    // continuation whose failures are kept in its row.
    std::vector<unsigned> bounds;
    unsigned boundsUsed = 0;      // every bound some continuation reads
    int keyWords = 0;             // words of a key: continuation, position, bounds
    // The keyed failures of this call: keys end to end, and an open hash
    // table of their numbers plus one (0 for a free slot).
    std::vector<unsigned> keys;
    std::vector<unsigned> slots;
    bool keysReady = false;       // the table was emptied for this call
    // Back-references compared and keyed failures taken on trust, ever: a
    // try after which it has not moved read no group bound.
    unsigned long long boundReads = 0;
};

// What a search came to: RegexStep and RegexAdvance return one of these. A
// search that has spent its budget of steps (see RegexMatchState) gives up:
// the line then neither matches nor fails, and the caller must not act on it.
enum RegexOutcome {
    REGEX_NO_MATCH = 0,
    REGEX_MATCH = 1,
    REGEX_GAVE_UP = -1
};

// Match state, overwritten by every match. Positions point into the caller's
// line; a group that the successful path did not pass keeps older values,
// and after a failed match the group bounds are left as the search left them.
struct RegexMatchState {
    const char* matchStart = nullptr;
    const char* matchEnd = nullptr;
    const char* groupStart[REGEX_MAX_GROUPS] = {};
    const char* groupEnd[REGEX_MAX_GROUPS] = {};
    // A position that a closure or interval may not back off to; null for none.
    const char* stopAt = nullptr;
    // Where the line ends when it may hold NUL bytes of its own: a NUL before
    // it is a character like any other (no class holds it), and the line
    // must have a NUL here. Null: the line ends at its first NUL.
    const char* lineEnd = nullptr;
    // The interval being matched: its minimum and how many more it may take.
    int rangeLow = 0;
    int rangeSize = 0;
    // The steps one call has taken (a try of the rest of the code, a few
    // for a try looked up by group bounds, and one for every 16 characters
    // a closure reads or a back-reference compares) and how many it may
    // take (REGEX_STEPS_FIRST and after). With the failed set, code without
    // back-references needs a few steps a code byte and line position at
    // most, so it is always decided.
    unsigned long long steps = 0;
    unsigned long long budget = 0;
    bool budgetSet = false;   // the budget is worked out once the first steps are spent
    RegexFailedSet failed;
};

// The program-wide match state, and the names its parts are known by.
extern RegexMatchState g_regexState;
extern const char*& g_regexMatchStart;
extern const char*& g_regexMatchEnd;
extern const char* (&g_regexGroupStart)[REGEX_MAX_GROUPS];
extern const char* (&g_regexGroupEnd)[REGEX_MAX_GROUPS];
extern const char*& g_regexStopAt;
extern const char*& g_regexLineEnd;
extern int& g_regexRangeLow;
extern int& g_regexRangeSize;

// Compiles the expression into [codeStart, codeEnd). The expression ends at the
// first unescaped delimiter, a newline or the end of the text (delimiter 0: the
// whole text up to a newline). Returns one past the end item; the buffer start
// when the expression is empty and the buffer still holds earlier code (that
// code is kept); null on any error. Nothing is written outside the buffer.
char* RegexCompile(const char* expression, char* codeStart, char* codeEnd, char delimiter);

// Finds the first match of the code in the line. Returns REGEX_MATCH (1) and
// sets g_regexMatchStart and g_regexMatchEnd, REGEX_NO_MATCH (0), or
// REGEX_GAVE_UP (-1) when the search spent its budget undecided.
int RegexStep(const char* line, const char* code);

// Returns REGEX_MATCH when the code matches at exactly this position (setting
// g_regexMatchEnd), REGEX_NO_MATCH when it does not, REGEX_GAVE_UP when the
// search spent its budget undecided.
int RegexAdvance(const char* position, const char* code);

// RegexStep and RegexAdvance on a state of the caller's, the code's anchoring
// given rather than read from g_regexAnchored.
int RegexStepIn(RegexMatchState& state, const char* line, const char* code, bool anchored);
int RegexAdvanceIn(RegexMatchState& state, const char* position, const char* code);

// What compiled code tells a caller that looks for text before it asks the
// matcher. Callers learn about code here rather than from its bytes.
struct RegexCodeFacts {
    bool known = false;        // the code is the compiler's, its end item inside the size given
    int bytes = 0;             // its length, the end item included
    int firstCharacter = -1;   // the character the first item is, or -1 when it is no plain character
    // Nothing but characters (group marks aside), an end anchor at most after
    // them: a match is a plain comparison.
    bool plainLiteral = false;
    bool endAnchor = false;        // the code ends with the end-of-line anchor
    bool backReferences = false;   // the code refers back to a group
    int repeats = 0;               // closures, intervals and repeated back-references
    unsigned closedGroups = 0;     // bit n: the code closes group n
    // The longest run of characters that every match holds (the first of
    // the longest, cut to REGEX_CODE_SIZE - 1), NUL-terminated.
    int literalLength = 0;
    char literal[REGEX_CODE_SIZE] = {};
};

// Reads the code in [code, code + codeSize); facts.known false, and nothing
// else set, when it is not code the compiler writes.
RegexCodeFacts RegexExamine(const char* code, int codeSize);

// The length of well-formed code, its end item included, or 0 when an item
// is not one the compiler writes; *backReferences tells whether it refers
// back to a group. Reads up to the end item, so only for code that has one.
int RegexCodeBytes(const char* code, bool* backReferences);

// The character a match must start with when the code's first item is a
// plain character (quick enough to ask on every line), else -1.
int RegexFirstCharacter(const char* code);

// Reads an interval's two bytes (minimum, maximum) into g_regexRangeLow and
// g_regexRangeSize.
void RegexGetRange(const char* bounds);

// 1 when the length bytes at a and b are equal (a length of 0 is equal), else 0.
// Stops at the first difference, so it never reads past a NUL that differs.
int RegexCompareBytes(const char* a, const char* b, int length);

#endif
