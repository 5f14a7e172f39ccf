// Fuzz target for the regular-expression engine.
//
// Input: a flags byte, a stop-at byte, then NUL-separated pieces: the
// expression, a second expression compiled into the same buffer when flag 0x08
// is set, and the lines to match.
//
// flags & 0x03  delimiter: NUL, '/', '%', NUL
// flags & 0x04  set the stop-at position (the second byte is its offset)
// flags & 0x08  compile a second expression into the same buffer
// flags >> 4    code buffer size: 80, or a size near an item boundary
//
// Buffers, expressions and lines each get a heap block of exactly their size,
// so the sanitizers see any access outside them. Checks: the code the compiler
// returns is well formed and inside the buffer, the match bounds lie in the
// line, and the match, its bounds and its groups are the old backtracking
// matcher's (tests/regex/regex_reference.*) wherever the search decides
// (code with back-references may give up). That matcher backtracks
// exponentially, so each line is cut short enough for it before the two are
// compared; code without back-references is matched over the whole line
// (up to kMaxLine) as well.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "regex.h"
#include "regex_reference.h"

namespace {

const int kSizes[16] = {REGEX_CODE_SIZE, 1, 2, 3, 4, 5, 17, 18, 19, 20, 21, 22, 40, 78, 79, 81};
const int kMaxLine = 512;
const double kBacktrackBudget = 2e5;

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

// The longest line on which `repeats` nested back-offs stay within budget:
// (n + 1) start positions times C(n + repeats, repeats) ways to share n
// characters among the repeats.
int LineLimit(int repeats)
{
    int n = 0;
    while (n < kMaxLine) {
        int next = n + 1;
        double ways = std::lgamma(next + repeats + 1.0) - std::lgamma(next + 1.0) - std::lgamma(repeats + 1.0);
        if (std::log(next + 1.0) + ways > std::log(kBacktrackBudget))
            break;
        n = next;
    }
    return n;
}

std::unique_ptr<char[]> Copy(const uint8_t* data, size_t size)
{
    std::unique_ptr<char[]> copy(new char[size + 1]);
    std::memcpy(copy.get(), data, size);
    copy[size] = 0;
    return copy;
}

// Matches one line (stopping at stopOffset when that is not -1) and checks
// what the match leaves; with compare, against the old matcher too, with
// the failed set from the first back-off as well as as it comes.
void MatchLine(const char* line, const char* lineEnd, const char* code, const RegexCodeFacts& facts, bool compare,
               int stopOffset)
{
    const size_t length = static_cast<size_t>(lineEnd - line);
    g_regexStopAt = stopOffset >= 0 ? line + (static_cast<size_t>(stopOffset) <= length ? stopOffset : length) : nullptr;
    g_regexMatchStart = g_regexMatchEnd = nullptr;
    for (int n = 0; n < REGEX_MAX_GROUPS; ++n)
        g_regexGroupStart[n] = g_regexGroupEnd[n] = nullptr;

    const int result = RegexStep(line, code);
    // Only code with back-references may spend its budget undecided.
    Check(result == REGEX_MATCH || result == REGEX_NO_MATCH || (result == REGEX_GAVE_UP && facts.backReferences));
    if (compare) {
        regex_reference::State old;
        old.stopAt = g_regexStopAt;
        const int oldResult = regex_reference::StepIn(old, line, code, g_regexAnchored);
        RegexMatchState withoutSet;
        withoutSet.failed.enabled = false;
        withoutSet.stopAt = g_regexStopAt;
        const int withoutSetResult = RegexStepIn(withoutSet, line, code, g_regexAnchored);
        // The old matcher's answer, bounds and groups, exactly, wherever the
        // search decides; without the failed set any search may give up.
        if (result != REGEX_GAVE_UP)
            Check(result == oldResult && g_regexMatchStart == old.matchStart && g_regexMatchEnd == old.matchEnd);
        if (withoutSetResult != REGEX_GAVE_UP)
            Check(withoutSetResult == oldResult && withoutSet.matchStart == old.matchStart &&
                  withoutSet.matchEnd == old.matchEnd);
        for (int n = 0; oldResult == 1 && n < REGEX_MAX_GROUPS; ++n) {
            if (result == REGEX_MATCH)
                Check(g_regexGroupStart[n] == old.groupStart[n] && g_regexGroupEnd[n] == old.groupEnd[n]);
            if (withoutSetResult == REGEX_MATCH)
                Check(withoutSet.groupStart[n] == old.groupStart[n] && withoutSet.groupEnd[n] == old.groupEnd[n]);
        }
    }
    if (result != 1)
        return;
    const char* matchStart = g_regexMatchStart;
    const char* matchEnd = g_regexMatchEnd;
    Check(matchStart >= line && matchStart <= matchEnd && matchEnd <= lineEnd);
    if (g_regexAnchored)
        Check(matchStart == line);
    for (int n = 0; n < REGEX_MAX_GROUPS; ++n) {
        const char* s = g_regexGroupStart[n];
        const char* e = g_regexGroupEnd[n];
        Check(s == nullptr || (s >= line && s <= lineEnd));
        Check(e == nullptr || (e >= line && e <= lineEnd));
        if (facts.closedGroups & (1u << n))
            Check(s != nullptr && e != nullptr && s >= matchStart && s <= e && e <= matchEnd);
    }
    // Matching again where the match began gives the same end (or, with
    // back-references, may spend its own budget first).
    const int again = RegexAdvance(matchStart, code);
    Check((again == REGEX_MATCH && g_regexMatchEnd == matchEnd) || (again == REGEX_GAVE_UP && facts.backReferences));
}

}   // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    const uint8_t flags = data[0];
    const uint8_t stopOffset = data[1];
    static const char kDelimiters[4] = {0, '/', '%', 0};
    const char delimiter = kDelimiters[flags & 3];
    const bool twice = (flags & 0x08) != 0;
    const int bufferSize = kSizes[flags >> 4];

    std::vector<std::pair<const uint8_t*, size_t>> pieces;
    const uint8_t* p = data + 2;
    const uint8_t* end = data + size;
    while (p <= end && pieces.size() < 16) {
        const uint8_t* nul = static_cast<const uint8_t*>(std::memchr(p, 0, end - p));
        const uint8_t* stop = nul ? nul : end;
        pieces.emplace_back(p, stop - p);
        p = stop + 1;
    }
    size_t next = 0;

    std::unique_ptr<char[]> buffer(new char[bufferSize]());

    char* result = nullptr;
    for (int round = 0; round < (twice ? 2 : 1) && next < pieces.size(); ++round) {
        std::unique_ptr<char[]> expression = Copy(pieces[next].first, pieces[next].second);
        ++next;
        const bool hadCode = buffer[0] != 0;
        result = RegexCompile(expression.get(), buffer.get(), buffer.get() + bufferSize, delimiter);
        if (result == nullptr)
            continue;
        Check(result >= buffer.get() && result <= buffer.get() + bufferSize);
        if (result == buffer.get())
            Check(hadCode);
    }
    if (result == nullptr)
        return 0;

    // The code ends with its end item inside the buffer, exactly where the
    // compiler said when it wrote new code.
    const RegexCodeFacts facts = RegexExamine(buffer.get(), bufferSize);
    Check(facts.known);
    if (result != buffer.get())
        Check(buffer.get() + facts.bytes == result);
    const size_t limit = static_cast<size_t>(LineLimit(facts.repeats));

    for (; next < pieces.size(); ++next) {
        // Each line as far as the old matcher finishes it, compared with it;
        // and without back-references, as far as kMaxLine, where only the
        // failed set keeps the matcher quick.
        const size_t whole = pieces[next].second < static_cast<size_t>(kMaxLine) ? pieces[next].second : kMaxLine;
        const size_t cut = whole < limit ? whole : limit;
        for (size_t length : {cut, whole}) {
            if (length == whole && (facts.backReferences || whole == cut))
                continue;
            std::unique_ptr<char[]> line = Copy(pieces[next].first, length);
            const bool compare = length == cut;
            MatchLine(line.get(), line.get() + length, buffer.get(), facts, compare, flags & 0x04 ? stopOffset : -1);
        }
    }
    g_regexStopAt = nullptr;
    return 0;
}
