// Backtracking matcher for the byte code written by regex_compile.cpp.
//
// Every item stops at the line's end, its first NUL or the end the state
// gives, so the matcher never reads past it.
// Recursion happens only at repeated items and runs over the rest of the code,
// so its depth is bounded by the number of items in one code buffer.
#include "regex.h"

#include <algorithm>
#include <cstddef>
#include <new>

RegexMatchState g_regexState;
const char*& g_regexMatchStart = g_regexState.matchStart;
const char*& g_regexMatchEnd = g_regexState.matchEnd;
const char* (&g_regexGroupStart)[REGEX_MAX_GROUPS] = g_regexState.groupStart;
const char* (&g_regexGroupEnd)[REGEX_MAX_GROUPS] = g_regexState.groupEnd;
const char*& g_regexStopAt = g_regexState.stopAt;
const char*& g_regexLineEnd = g_regexState.lineEnd;
int& g_regexRangeLow = g_regexState.rangeLow;
int& g_regexRangeSize = g_regexState.rangeSize;

namespace {

typedef const unsigned char* Code;

unsigned char Byte(const char* p)
{
    return static_cast<unsigned char>(*p);
}

// Text characters are looked up by their low seven bits; bit 0 of the first
// byte is never set, so the NUL at the line end is never a member.
bool InClass(Code bitmap, const char* p)
{
    unsigned bit = Byte(p) & 0x7Fu;
    return (bitmap[bit >> 3] & g_regexBitMasks[bit & 7u]) != 0;
}

// Whether p is the end of the line. A NUL is asked about only when the
// state gives the end, so lines without one pay a byte's test.
template <class State>
bool AtEnd(State s, const char* p)
{
    return *p == 0 && (s->lineEnd == nullptr || p >= s->lineEnd);
}

// Whether the length bytes from p lie within the line: a group that holds a
// NUL could otherwise match over the line's end.
template <class State>
bool Within(State s, const char* p, int length)
{
    return s->lineEnd == nullptr || length <= s->lineEnd - p;
}

// Whether a character, any or class item (flags stripped) accepts the text
// character at p. A character item's operand is never a NUL, so it fails
// at the line's end.
template <class State>
bool Accepts(State s, unsigned char base, Code operands, const char* p)
{
    switch (base) {
    case REGEX_CHAR:
        return Byte(p) == operands[0];
    case REGEX_ANY:
        return !AtEnd(s, p);
    default:
        return InClass(operands, p);
    }
}

int OperandBytes(unsigned char base)
{
    switch (base) {
    case REGEX_CHAR:
        return 1;
    case REGEX_ANY:
        return 0;
    default:
        return REGEX_CLASS_BYTES;
    }
}

// The matcher over a state (below): RegexAdvance's work.
template <class State>
int Advance(State s, const char* position, const char* code);

// The failed set (RegexFailedSet) of one call. Within a call the rest of the
// code, tried from one line position, always comes out the same: the line
// and the stop-at position stay as they are, intervals read their counts
// afresh, and without back-references no group bound decides anything. So
// a back-off that failed once is not tried again.
enum { kNotYet = 0, kInUse = 1, kNotUsed = 2 };
typedef unsigned long long Word;

// Starts the set for a call over code from base.
void BeginCall(RegexFailedSet& set, const char* code, const char* base)
{
    set.code = code;
    set.base = base;
    set.mode = kNotYet;
}

// At the call's first back-off: use the set from here on, unless the code
// has back-references (or is not the compiler's). The rows are all made
// here, while no back-off holds one, and stay where they are.
void StartUsing(RegexFailedSet& set)
{
    set.mode = kNotUsed;
    if (!set.enabled)
        return;
    bool backReferences = false;
    const int bytes = RegexCodeBytes(set.code, &backReferences);
    if (bytes == 0 || backReferences)
        return;
    try {
        if (set.rows.size() < static_cast<std::size_t>(bytes))
            set.rows.resize(static_cast<std::size_t>(bytes));
    } catch (const std::bad_alloc&) {
        return;
    }
    set.mode = kInUse;
    if (++set.stamp == 0) {
        // The call numbers came round: no row may pass for this call's.
        for (RegexFailedSet::Row& row : set.rows)
            row.stamp = 0;
        set.stamp = 1;
    }
}

// The row of failed positions for the continuation at rest, cleared up to
// position top of the line; null when memory for it cannot be had (the
// back-off is then tried as it always was).
RegexFailedSet::Row* RowFor(RegexFailedSet& set, Code rest, const char* top)
{
    const std::size_t offset = static_cast<std::size_t>(reinterpret_cast<const char*>(rest) - set.code);
    const std::size_t words = static_cast<std::size_t>(top - set.base) / 64 + 1;
    if (offset >= set.rows.size())
        return nullptr;
    try {
        RegexFailedSet::Row& row = set.rows[offset];
        if (row.stamp != set.stamp) {
            row.stamp = set.stamp;
            row.words = 0;
            row.failedFrom = row.failedTo = nullptr;
        }
        if (row.words < words) {
            if (row.bits.size() < words)
                row.bits.resize(words > 2 * row.bits.size() ? words : 2 * row.bits.size());
            std::fill(row.bits.begin() + static_cast<std::ptrdiff_t>(row.words),
                      row.bits.begin() + static_cast<std::ptrdiff_t>(words), Word(0));
            row.words = words;
        }
        return &row;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

// Tries the rest of the code from `from` back down to `floor`, one character at
// a time, never at the caller's stop-at position. Kept out of line: inlined
// into the matcher's loop it made matches with closures slower.
template <class State>
__attribute__((noinline)) int BackOff(State s, const char* from, const char* floor, Code rest)
{
    // The matcher never moves the stop-at position.
    const char* stopAt = s->stopAt;
    RegexFailedSet& set = s->failed;
    if (set.mode == kNotYet)
        StartUsing(set);
    RegexFailedSet::Row* row = set.mode == kInUse ? RowFor(set, rest, from) : nullptr;
    if (row == nullptr) {
        for (const char* q = from;; --q) {
            if (q == stopAt)
                return 0;
            if (Advance(s, q, reinterpret_cast<const char*>(rest)))
                return 1;
            if (q == floor)
                return 0;
        }
    }
    // Trying the rest may grow other rows' words, never this row's (the
    // rest's own back-offs are further on in the code), nor move the row.
    for (const char* q = from;; --q) {
        if (q == stopAt)
            return 0;
        const std::size_t at = static_cast<std::size_t>(q - set.base);
        Word& word = row->bits[at / 64];
        const Word bit = Word(1) << (at % 64);
        if ((word & bit) == 0) {
            if (Advance(s, q, reinterpret_cast<const char*>(rest)))
                return 1;
            word |= bit;
        }
        if (q == floor)
            return 0;
    }
}

}   // namespace

int RegexCompareBytes(const char* a, const char* b, int length)
{
    for (int i = 0; i < length; ++i) {
        if (a[i] != b[i])
            return 0;
    }
    return 1;
}

namespace {

// The state a match works on: the program-wide one, at its fixed address,
// or one of the caller's.
struct ProgramState {
    RegexMatchState* operator->() const { return &g_regexState; }
};
struct CallersState {
    RegexMatchState* state;
    RegexMatchState* operator->() const { return state; }
};

// A closure (no interval) that starts at start, with the failed set in use.
// A closure takes characters up to the same place from every position
// before that place that it can reach, and backs off over the positions
// between. So once it has failed from one position, it fails from every
// later position up to where it stopped taking characters; and from an
// earlier position that reaches the failed ones, only the positions before
// them are left to try (unless the stop-at position lies among them, where
// the back-off would have ended).
template <class State>
__attribute__((noinline)) int RememberedClosure(State s, unsigned char base, Code operands, const char* start,
                                                Code rest)
{
    RegexFailedSet& set = s->failed;
    const std::size_t offset = static_cast<std::size_t>(reinterpret_cast<const char*>(rest) - set.code);
    // The rows stay where they are while the set is in use.
    RegexFailedSet::Row* row = offset < set.rows.size() ? &set.rows[offset] : nullptr;
    const char* failedFrom = nullptr;
    const char* failedTo = nullptr;
    if (row != nullptr && row->stamp == set.stamp) {
        failedFrom = row->failedFrom;
        failedTo = row->failedTo;
    }
    if (failedFrom != nullptr && failedFrom <= start && start <= failedTo)
        return 0;
    const char* p = start;
    const char* top;
    int result;
    if (failedFrom != nullptr && start < failedFrom) {
        while (p < failedFrom && Accepts(s, base, operands, p))
            ++p;
        if (p == failedFrom) {
            top = failedTo;
            const char* stopAt = s->stopAt;
            result = stopAt >= failedFrom && stopAt <= failedTo ? 0 : BackOff(s, failedFrom - 1, start, rest);
        } else {
            top = p;
            result = BackOff(s, p, start, rest);
        }
    } else {
        while (Accepts(s, base, operands, p))
            ++p;
        top = p;
        result = BackOff(s, p, start, rest);
    }
    if (result)
        return 1;
    if (row != nullptr && row->stamp == set.stamp) {
        row->failedFrom = start;
        row->failedTo = top;
    }
    return 0;
}

template <class State>
void GetRange(State s, const char* bounds)
{
    s->rangeLow = Byte(bounds);
    int maximum = Byte(bounds + 1);
    s->rangeSize = maximum == REGEX_NO_MAXIMUM ? REGEX_UNBOUNDED_RUN : maximum - s->rangeLow;
}

template <class State>
int Advance(State s, const char* position, const char* code)
{
    const char* p = position;
    Code ip = reinterpret_cast<Code>(code);
    for (;;) {
        unsigned char op = *ip++;
        switch (op) {
        case REGEX_CHAR:
            if (Byte(p) != *ip++)
                return 0;
            ++p;
            break;
        case REGEX_ANY:
            if (AtEnd(s, p))
                return 0;
            ++p;
            break;
        case REGEX_CLASS:
            if (!InClass(ip, p))
                return 0;
            ip += REGEX_CLASS_BYTES;
            ++p;
            break;
        case REGEX_EOL:
            if (!AtEnd(s, p))
                return 0;
            break;
        case REGEX_END:
            s->matchEnd = p;
            return 1;
        case REGEX_GROUP_START: {
            unsigned n = *ip++;
            if (n < REGEX_MAX_GROUPS)
                s->groupStart[n] = p;
            break;
        }
        case REGEX_GROUP_END: {
            unsigned n = *ip++;
            if (n < REGEX_MAX_GROUPS)
                s->groupEnd[n] = p;
            break;
        }
        case REGEX_BACKREF: {
            unsigned n = *ip++;
            if (n >= REGEX_MAX_GROUPS)
                return 0;
            int length = static_cast<int>(s->groupEnd[n] - s->groupStart[n]);
            if (length < 0 || !Within(s, p, length) || !RegexCompareBytes(s->groupStart[n], p, length))
                return 0;
            p += length;
            break;
        }
        case REGEX_CHAR | REGEX_STAR:
        case REGEX_ANY | REGEX_STAR:
        case REGEX_CLASS | REGEX_STAR: {
            unsigned char base = static_cast<unsigned char>(op & ~REGEX_STAR);
            Code operands = ip;
            ip += OperandBytes(base);
            const char* start = p;
            if (__builtin_expect(s->failed.mode == kInUse, 0))
                return RememberedClosure(s, base, operands, start, ip);
            while (Accepts(s, base, operands, p))
                ++p;
            return BackOff(s, p, start, ip);
        }
        case REGEX_CHAR | REGEX_INTERVAL:
        case REGEX_ANY | REGEX_INTERVAL:
        case REGEX_CLASS | REGEX_INTERVAL: {
            unsigned char base = static_cast<unsigned char>(op & ~REGEX_INTERVAL);
            Code operands = ip;
            ip += OperandBytes(base);
            GetRange(s, reinterpret_cast<const char*>(ip));
            ip += 2;
            for (int i = 0; i < s->rangeLow; ++i) {
                if (!Accepts(s, base, operands, p))
                    return 0;
                ++p;
            }
            const char* start = p;
            for (int i = 0; i < s->rangeSize && Accepts(s, base, operands, p); ++i)
                ++p;
            return BackOff(s, p, start, ip);
        }
        case REGEX_BACKREF | REGEX_STAR: {
            unsigned n = *ip++;
            if (n >= REGEX_MAX_GROUPS)
                return 0;
            const char* group = s->groupStart[n];
            int length = static_cast<int>(s->groupEnd[n] - group);
            const char* start = p;
            if (length <= 0)
                return Advance(s, p, reinterpret_cast<const char*>(ip));
            while (Within(s, p, length) && RegexCompareBytes(group, p, length))
                p += length;
            for (;; p -= length) {
                if (Advance(s, p, reinterpret_cast<const char*>(ip)))
                    return 1;
                if (p == start)
                    return 0;
            }
        }
        default:
            // Not an opcode this matcher knows: step over the byte.
            break;
        }
    }
}

template <class State>
int Step(State s, const char* line, const char* code, bool anchored)
{
    if (anchored) {
        s->matchStart = line;
        return Advance(s, line, code);
    }
    Code ip = reinterpret_cast<Code>(code);
    if (ip[0] == REGEX_CHAR) {
        // Try only where the first character is there already.
        for (const char* p = line;; ++p) {
            if (Byte(p) == ip[1] && Advance(s, p, code)) {
                s->matchStart = p;
                return 1;
            }
            if (AtEnd(s, p))
                return 0;
        }
    }
    if (ip[0] == REGEX_CLASS) {
        // Likewise where the leading class holds; it never holds at the end.
        for (const char* p = line; !AtEnd(s, p); ++p) {
            if (InClass(ip + 1, p) && Advance(s, p, code)) {
                s->matchStart = p;
                return 1;
            }
        }
        return 0;
    }
    for (const char* p = line;; ++p) {
        if (Advance(s, p, code)) {
            s->matchStart = p;
            return 1;
        }
        if (AtEnd(s, p))
            return 0;
    }
}

}   // namespace

void RegexGetRange(const char* bounds)
{
    GetRange(ProgramState(), bounds);
}

int RegexAdvance(const char* position, const char* code)
{
    BeginCall(g_regexState.failed, code, position);
    return Advance(ProgramState(), position, code);
}

int RegexStep(const char* line, const char* code)
{
    BeginCall(g_regexState.failed, code, line);
    return Step(ProgramState(), line, code, g_regexAnchored);
}

int RegexAdvanceIn(RegexMatchState& state, const char* position, const char* code)
{
    BeginCall(state.failed, code, position);
    return Advance(CallersState{&state}, position, code);
}

int RegexStepIn(RegexMatchState& state, const char* line, const char* code, bool anchored)
{
    BeginCall(state.failed, code, line);
    return Step(CallersState{&state}, line, code, anchored);
}
