// Backtracking matcher for the byte code written by regex_compile.cpp.
//
// Every item stops at the line's end, its first NUL or the end the state
// gives, so the matcher never reads past it.
// Recursion happens only at repeated items and runs over the rest of the code,
// so its depth is bounded by the number of items in one code buffer.
#include "regex.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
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

// The budget (RegexMatchState::steps). It is worked out only once a call
// has spent REGEX_STEPS_FIRST steps, so a quick match never measures the
// line; every budget is at least that much.
template <class State>
__attribute__((noinline)) bool OverBudget(State s)
{
    if (!s->budgetSet) {
        s->budgetSet = true;
        bool backReferences = false;
        const int bytes = RegexCodeBytes(s->failed.code, &backReferences);
        // Code the matcher cannot read stops at its first unknown byte;
        // count it as the largest code buffer.
        const unsigned long long codeBytes = bytes > 0 ? static_cast<unsigned long long>(bytes) : REGEX_CODE_SIZE;
        const char* base = s->failed.base;
        const unsigned long long length = s->lineEnd != nullptr && s->lineEnd >= base
                                              ? static_cast<unsigned long long>(s->lineEnd - base)
                                              : std::strlen(base);
        const unsigned long long positions = length + 1;
        const unsigned long long pairs = positions < REGEX_STEPS_PAIRS ? positions : REGEX_STEPS_PAIRS;
        s->budget = REGEX_STEPS_FIRST + REGEX_STEPS_PER_CELL * codeBytes * positions + positions * pairs;
    }
    return s->steps > s->budget;
}

// Spends steps; true when the call has gone past its budget.
template <class State>
inline bool Spend(State s, unsigned long long steps)
{
    s->steps += steps;
    return __builtin_expect(s->steps > s->budget, 0) && OverBudget(s);
}

// The failed set (RegexFailedSet) of one call. Within a call the rest of the
// code, tried from one line position, always comes out the same once the
// group bounds it reads are the same: the line and the stop-at position stay
// as they are, intervals read their counts afresh, and the code is a plain
// sequence, so the rest sets every other bound it reads itself. So a try
// that failed once is not made again.
//
// Code with back-references waits (kWaiting) until its call has spent
// kKeyedFrom steps: a quick search is over before the keys would pay.
enum { kNotYet = 0, kInUse = 1, kNotUsed = 2, kWaiting = 3 };
const unsigned long long kKeyedFrom = 1024;
typedef unsigned long long Word;

// Keyed failures a call remembers at most; past that the tries are made
// again, and the budget still bounds them.
const std::size_t kMostKeys = std::size_t(1) << 16;
// What a closure may take: no limit but the line's end.
const std::size_t kNoLimit = ~std::size_t(0);

// A keyed try costs a few steps: the key is made, hashed and looked up.
const unsigned kKeySteps = 4;
// The table's slots at a call's first keyed failure; it doubles when half full.
const std::size_t kFirstSlots = 1024;

// Starts the set and the budget for a call over code from base.
template <class State>
void BeginCall(State s, const char* code, const char* base)
{
    RegexFailedSet& set = s->failed;
    set.code = code;
    set.base = base;
    set.mode = kNotYet;
    set.keysReady = false;
    s->steps = 0;
    s->budget = REGEX_STEPS_FIRST;
    s->budgetSet = false;
}

// Bytes of one item the compiler writes, opcode and operands.
int ItemSize(unsigned char op)
{
    switch (op) {
    case REGEX_GROUP_START:
    case REGEX_GROUP_END:
    case REGEX_BACKREF:
    case REGEX_BACKREF | REGEX_STAR:
        return 2;
    case REGEX_EOL:
    case REGEX_END:
        return 1;
    default:
        break;
    }
    if ((op & REGEX_INTERVAL) == REGEX_INTERVAL)
        return 3 + OperandBytes(static_cast<unsigned char>(op & ~REGEX_INTERVAL));
    return 1 + OperandBytes(static_cast<unsigned char>(op & ~REGEX_STAR));
}

// For every continuation of the code (at the start of an item), the group
// bounds it reads without setting them: a back-reference in it reads its
// group's start unless the group starts in it, and its end likewise. For
// code the compiler wrote, `bytes` long.
void FindBounds(RegexFailedSet& set, int bytes)
{
    set.bounds.assign(static_cast<std::size_t>(bytes), 0u);
    set.boundsUsed = 0;
    Code code = reinterpret_cast<Code>(set.code);
    int starts[REGEX_CODE_SIZE];
    int count = 0;
    for (int at = 0; at < bytes && count < REGEX_CODE_SIZE; at += ItemSize(code[at]))
        starts[count++] = at;
    // From the end back: what the rest from each item reads.
    unsigned reads = 0;
    while (count-- > 0) {
        const int at = starts[count];
        const unsigned char op = code[at];
        // Only the group and back-reference items have a group number; the
        // end item may be the last byte of the buffer.
        const bool numbered = op == REGEX_BACKREF || op == (REGEX_BACKREF | REGEX_STAR) ||
                              op == REGEX_GROUP_START || op == REGEX_GROUP_END;
        const unsigned n = numbered ? code[at + 1] : REGEX_MAX_GROUPS;
        if ((op == REGEX_BACKREF || op == (REGEX_BACKREF | REGEX_STAR)) && n < REGEX_MAX_GROUPS)
            reads |= 3u << (2 * n);
        else if (op == REGEX_GROUP_START && n < REGEX_MAX_GROUPS)
            reads &= ~(1u << (2 * n));
        else if (op == REGEX_GROUP_END && n < REGEX_MAX_GROUPS)
            reads &= ~(2u << (2 * n));
        set.bounds[static_cast<std::size_t>(at)] = reads;
        set.boundsUsed |= reads;
    }
    set.keyWords = 2 + __builtin_popcount(set.boundsUsed);
}

// At the call's first back-off: use the set from here on, unless the code
// is not the compiler's, or refers back to groups and the call is still
// quick (then again at each back-off until it is not). What the set holds
// is true whenever it starts. The rows are all made here, while no back-off
// holds one, and stay where they are.
template <class State>
__attribute__((noinline)) void StartUsing(State s)
{
    RegexFailedSet& set = s->failed;
    bool backReferences = false;
    const int bytes = set.enabled ? RegexCodeBytes(set.code, &backReferences) : 0;
    if (bytes == 0) {
        set.mode = kNotUsed;
        return;
    }
    if (backReferences && s->steps < kKeyedFrom) {
        set.mode = kWaiting;
        return;
    }
    set.mode = kNotUsed;
    try {
        if (set.rows.size() < static_cast<std::size_t>(bytes))
            set.rows.resize(static_cast<std::size_t>(bytes));
        if (backReferences) {
            FindBounds(set, bytes);
        } else {
            set.bounds.assign(static_cast<std::size_t>(bytes), 0u);
            set.boundsUsed = 0;
        }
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

// Starts the set when a back-off (or a repeated group's) finds it not yet
// started, or waiting and the call no longer quick.
template <class State>
inline void Prepare(State s)
{
    const int mode = s->failed.mode;
    if (mode == kNotYet || (mode == kWaiting && s->steps >= kKeyedFrom))
        StartUsing(s);
}

// The bounds the continuation at rest reads; 0 when its failures go in its
// row (or the set is not in use).
unsigned BoundsRead(const RegexFailedSet& set, Code rest)
{
    const std::size_t offset = static_cast<std::size_t>(reinterpret_cast<const char*>(rest) - set.code);
    return offset < set.bounds.size() ? set.bounds[offset] : 0u;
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

// A keyed failure: the continuation, the line position and the bounds the
// continuation reads (as offsets from the line start, plus one, 0 for a
// bound it does not read), in the order of their bits.
template <class State>
void MakeKey(State s, Code rest, unsigned reads, unsigned* key)
{
    const RegexFailedSet& set = s->failed;
    key[0] = static_cast<unsigned>(reinterpret_cast<const char*>(rest) - set.code);
    int k = 2;
    for (unsigned used = set.boundsUsed; used != 0; used &= used - 1) {
        const int bit = __builtin_ctz(used);
        const char* bound = (bit & 1) ? s->groupEnd[bit >> 1] : s->groupStart[bit >> 1];
        key[k++] = (reads >> bit) & 1u ? static_cast<unsigned>(bound - set.base) + 1u : 0u;
    }
}

std::size_t Hash(const unsigned* key, int words)
{
    unsigned long long h = 0x9E3779B97F4A7C15ull;
    for (int i = 0; i < words; ++i) {
        h ^= key[i];
        h *= 0xFF51AFD7ED558CCDull;
        h ^= h >> 29;
    }
    return static_cast<std::size_t>(h);
}

// The slot of the key in the table: the one holding it, or the free one
// where it would go.
std::size_t SlotOf(const RegexFailedSet& set, const unsigned* key)
{
    const int words = set.keyWords;
    const std::size_t mask = set.slots.size() - 1;
    for (std::size_t slot = Hash(key, words) & mask;; slot = (slot + 1) & mask) {
        const unsigned held = set.slots[slot];
        if (held == 0)
            return slot;
        const unsigned* other = &set.keys[static_cast<std::size_t>(held - 1) * static_cast<std::size_t>(words)];
        if (std::equal(key, key + words, other))
            return slot;
    }
}

bool Remembered(RegexFailedSet& set, const unsigned* key)
{
    if (!set.keysReady)
        return false;
    return set.slots[SlotOf(set, key)] != 0;
}

// Remembers a failed try, while the table has room for it.
void Remember(RegexFailedSet& set, const unsigned* key)
{
    const std::size_t words = static_cast<std::size_t>(set.keyWords);
    try {
        if (!set.keysReady) {
            set.keys.clear();
            set.slots.assign(kFirstSlots, 0u);
            set.keysReady = true;
        }
        const std::size_t count = set.keys.size() / words;
        if (count >= kMostKeys)
            return;
        if (2 * (count + 1) > set.slots.size()) {
            // Half full: twice the slots, every key placed again.
            set.slots.assign(2 * set.slots.size(), 0u);
            for (std::size_t i = 0; i < count; ++i)
                set.slots[SlotOf(set, &set.keys[i * words])] = static_cast<unsigned>(i + 1);
        }
        const std::size_t slot = SlotOf(set, key);
        if (set.slots[slot] != 0)
            return;
        set.keys.insert(set.keys.end(), key, key + words);
        set.slots[slot] = static_cast<unsigned>(count + 1);
    } catch (const std::bad_alloc&) {
        // Nothing remembered: the try is made again if it comes round.
        set.keys.clear();
        set.keysReady = false;
    }
}

// Tries the rest of the code at q, where the rest reads group bounds: once
// in the call for each set of bounds it reads, and once for all when it
// failed without reading one (no back-reference compared, no keyed failure
// taken on trust), as then no bounds would have changed its path. Such a
// failure goes in the continuation's row, when it has one. The outcome of
// the try (1, 0, or REGEX_GAVE_UP).
template <class State>
int KeyedTry(State s, const char* q, Code rest, unsigned reads, RegexFailedSet::Row* row)
{
    RegexFailedSet& set = s->failed;
    const std::size_t at = static_cast<std::size_t>(q - set.base);
    if (row != nullptr && (row->bits[at / 64] >> (at % 64) & 1u) != 0)
        return 0;
    if (Spend(s, kKeySteps))
        return REGEX_GAVE_UP;
    unsigned key[2 + 2 * REGEX_MAX_GROUPS];
    MakeKey(s, rest, reads, key);
    key[1] = static_cast<unsigned>(at);
    if (Remembered(set, key)) {
        ++set.boundReads;
        return 0;
    }
    const unsigned long long before = set.boundReads;
    const int result = Advance(s, q, reinterpret_cast<const char*>(rest));
    if (result == 0) {
        if (set.boundReads == before && row != nullptr)
            row->bits[at / 64] |= Word(1) << (at % 64);
        else
            Remember(set, key);
    }
    return result;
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
    Prepare(s);
    RegexFailedSet::Row* row = nullptr;
    if (set.mode == kInUse) {
        row = RowFor(set, rest, from);
        const unsigned reads = BoundsRead(set, rest);
        if (reads != 0) {
            for (const char* q = from;; --q) {
                if (q == stopAt)
                    return 0;
                const int result = KeyedTry(s, q, rest, reads, row);
                if (result != 0)
                    return result;
                if (q == floor)
                    return 0;
            }
        }
    }
    if (row == nullptr) {
        for (const char* q = from;; --q) {
            if (q == stopAt)
                return 0;
            const int result = Advance(s, q, reinterpret_cast<const char*>(rest));
            if (result != 0)
                return result;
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
            const int result = Advance(s, q, reinterpret_cast<const char*>(rest));
            if (result != 0)
                return result;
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

// A closure or interval whose optional part starts at start, taking at most
// `most` characters, with the failed set in use and a continuation that
// reads no group bound. An item that stops taking characters because one is
// not accepted (not because it took `most`) takes them up to the same place
// from every position before that place that it can reach, and backs off
// over the positions between. So once it has failed from one position, it
// fails from every later position up to where it stopped; and from an
// earlier position that reaches the failed ones, only the positions before
// them are left to try (unless the stop-at position lies among them, where
// the back-off would have ended).
template <class State>
__attribute__((noinline)) int RememberedRun(State s, unsigned char base, Code operands, const char* start,
                                            Code rest, std::size_t most)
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
    bool cut = false;   // the item stopped at its count, not at a character it refuses
    int result;
    if (failedFrom != nullptr && start < failedFrom && static_cast<std::size_t>(failedTo - start) <= most) {
        while (p < failedFrom && Accepts(s, base, operands, p))
            ++p;
        if (Spend(s, 1 + (static_cast<std::size_t>(p - start) >> 4)))
            return REGEX_GAVE_UP;
        if (p == failedFrom) {
            top = failedTo;
            const char* stopAt = s->stopAt;
            result = stopAt >= failedFrom && stopAt <= failedTo ? 0 : BackOff(s, failedFrom - 1, start, rest);
        } else {
            top = p;
            result = BackOff(s, p, start, rest);
        }
    } else {
        std::size_t taken = 0;
        if (most == kNoLimit) {
            while (Accepts(s, base, operands, p))
                ++p;
            taken = static_cast<std::size_t>(p - start);
        } else {
            while (taken < most && Accepts(s, base, operands, p)) {
                ++p;
                ++taken;
            }
            cut = taken == most && Accepts(s, base, operands, p);
        }
        if (Spend(s, 1 + (taken >> 4)))
            return REGEX_GAVE_UP;
        top = p;
        result = BackOff(s, p, start, rest);
    }
    if (result != 0)
        return result;
    if (!cut && row != nullptr && row->stamp == set.stamp) {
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

// The optional part of a closure or interval from start, taking at most
// `most` characters, then the rest of the code.
template <class State>
int Run(State s, unsigned char base, Code operands, const char* start, Code rest, std::size_t most)
{
    if (__builtin_expect(s->failed.mode == kInUse, 0) && BoundsRead(s->failed, rest) == 0)
        return RememberedRun(s, base, operands, start, rest, most);
    const char* p = start;
    if (most == kNoLimit) {
        while (Accepts(s, base, operands, p))
            ++p;
    } else {
        for (std::size_t taken = 0; taken < most && Accepts(s, base, operands, p); ++taken)
            ++p;
    }
    if (Spend(s, static_cast<std::size_t>(p - start) >> 4))
        return REGEX_GAVE_UP;
    return BackOff(s, p, start, rest);
}

template <class State>
int Advance(State s, const char* position, const char* code)
{
    if (Spend(s, 1))
        return REGEX_GAVE_UP;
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
            ++s->failed.boundReads;
            int length = static_cast<int>(s->groupEnd[n] - s->groupStart[n]);
            if (length < 0 || !Within(s, p, length))
                return 0;
            if (Spend(s, static_cast<unsigned>(length) >> 4))
                return REGEX_GAVE_UP;
            if (!RegexCompareBytes(s->groupStart[n], p, length))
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
            return Run(s, base, operands, p, ip, kNoLimit);
        }
        case REGEX_CHAR | REGEX_INTERVAL:
        case REGEX_ANY | REGEX_INTERVAL:
        case REGEX_CLASS | REGEX_INTERVAL: {
            // The minimum, then the optional part as a closure that takes
            // at most the extra count.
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
            return Run(s, base, operands, p, ip, static_cast<std::size_t>(s->rangeSize));
        }
        case REGEX_BACKREF | REGEX_STAR: {
            unsigned n = *ip++;
            if (n >= REGEX_MAX_GROUPS)
                return 0;
            RegexFailedSet& set = s->failed;
            ++set.boundReads;
            const char* group = s->groupStart[n];
            int length = static_cast<int>(s->groupEnd[n] - group);
            const char* start = p;
            if (length <= 0)
                return Advance(s, p, reinterpret_cast<const char*>(ip));
            while (Within(s, p, length) && RegexCompareBytes(group, p, length)) {
                p += length;
                if (Spend(s, 1 + (static_cast<unsigned>(length) >> 4)))
                    return REGEX_GAVE_UP;
            }
            // The same tries as a back-off's, a group's length apart.
            Prepare(s);
            RegexFailedSet::Row* row = set.mode == kInUse ? RowFor(set, ip, p) : nullptr;
            const unsigned reads = row != nullptr ? BoundsRead(set, ip) : 0u;
            for (;; p -= length) {
                int result;
                if (reads != 0 || row != nullptr)
                    result = KeyedTry(s, p, ip, reads, row);
                else
                    result = Advance(s, p, reinterpret_cast<const char*>(ip));
                if (result != 0)
                    return result;
                if (p == start)
                    return 0;
            }
        }
        default:
            // Not an item the compiler writes: the code cannot be read on,
            // so it matches nothing.
            return 0;
        }
    }
}

// The code tried from p: a match there ends the search with its start
// noted, as does a search given up; 0 goes on to the next position.
template <class State>
int TryFrom(State s, const char* p, const char* code)
{
    const int result = Advance(s, p, code);
    if (result > 0)
        s->matchStart = p;
    return result;
}

template <class State>
int Step(State s, const char* line, const char* code, bool anchored)
{
    if (anchored) {
        s->matchStart = line;
        return Advance(s, line, code);
    }
    Code ip = reinterpret_cast<Code>(code);
    int result;
    if (ip[0] == REGEX_CHAR) {
        // Try only where the first character is there already.
        for (const char* p = line;; ++p) {
            if (Byte(p) == ip[1] && (result = TryFrom(s, p, code)) != 0)
                return result;
            if (AtEnd(s, p))
                return 0;
        }
    }
    if (ip[0] == REGEX_CLASS) {
        // Likewise where the leading class holds; it never holds at the end.
        for (const char* p = line; !AtEnd(s, p); ++p) {
            if (InClass(ip + 1, p) && (result = TryFrom(s, p, code)) != 0)
                return result;
        }
        return 0;
    }
    for (const char* p = line;; ++p) {
        if ((result = TryFrom(s, p, code)) != 0)
            return result;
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
    BeginCall(ProgramState(), code, position);
    return Advance(ProgramState(), position, code);
}

int RegexStep(const char* line, const char* code)
{
    BeginCall(ProgramState(), code, line);
    return Step(ProgramState(), line, code, g_regexAnchored);
}

int RegexAdvanceIn(RegexMatchState& state, const char* position, const char* code)
{
    BeginCall(CallersState{&state}, code, position);
    return Advance(CallersState{&state}, position, code);
}

int RegexStepIn(RegexMatchState& state, const char* line, const char* code, bool anchored)
{
    BeginCall(CallersState{&state}, code, line);
    return Step(CallersState{&state}, line, code, anchored);
}
