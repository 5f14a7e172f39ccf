// The matcher against the old backtracking one (regex_reference.*) on seeded
// random expressions and lines: whether a line matches, where the match
// starts and ends, and where every group starts and ends must all be what
// the old matcher said, with and without a stop-at position.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "regex.h"
#include "regex_reference.h"
#include "regex_test_util.h"

using namespace regex_test;

namespace {

typedef std::mt19937 Random;

int Pick(Random& random, int bound)
{
    return static_cast<int>(random() % static_cast<unsigned>(bound));
}

// Writes an expression of up to `items` items, at most `repeats` of them
// closures, intervals or repeated back-references. Groups sometimes open
// inside one another (the compiler refuses those) and back-references
// name any group, closed or not (so do some refusals).
std::string RandomExpression(Random& random, int items, int repeats)
{
    static const char* const kAtoms[] = {"a", "b", "c", ".", "[ab]", "[^a]", "[a-c]", "[^bc]", "x", "\\n"};
    std::string text;
    if (Pick(random, 4) == 0)
        text += '^';
    int open = 0, groups = 0;
    for (int i = 0; i < items; ++i) {
        const int kind = Pick(random, 10);
        if (kind == 0 && groups < REGEX_MAX_GROUPS && (open == 0 || Pick(random, 8) == 0)) {
            text += "\\(";
            ++open;
            ++groups;
            continue;
        }
        if (kind == 1 && open > 0) {
            text += "\\)";
            --open;
            continue;
        }
        if (kind == 2 && groups > 0) {
            text += '\\';
            text += static_cast<char>('1' + Pick(random, groups));
            if (repeats > 0 && Pick(random, 2) == 0) {
                text += '*';
                --repeats;
            }
            continue;
        }
        text += kAtoms[Pick(random, sizeof kAtoms / sizeof kAtoms[0])];
        if (repeats > 0 && Pick(random, 3) != 0) {
            --repeats;
            const int low = Pick(random, 3);
            switch (Pick(random, 5)) {
            case 0:
                text += "\\{" + std::to_string(low) + "\\}";
                break;
            case 1:
                text += "\\{" + std::to_string(low) + ",\\}";
                break;
            case 2:
                text += "\\{" + std::to_string(low) + "," + std::to_string(low + Pick(random, 4)) + "\\}";
                break;
            default:
                text += '*';
                break;
            }
        }
    }
    while (open-- > 0 && Pick(random, 4) != 0)
        text += "\\)";
    if (Pick(random, 4) == 0)
        text += '$';
    return text;
}

// A line of letters the atoms name, now and then a newline or a character
// whose low seven bits are a letter's.
std::string RandomLine(Random& random, int length)
{
    static const char kLetters[] = "aaabbbcccx\n\xe1";
    std::string line;
    for (int i = 0; i < length; ++i)
        line += kLetters[Pick(random, sizeof kLetters - 1)];
    return line;
}

// One expression compiled into the 80-byte buffer every program gives.
struct Compiled {
    CodeBuffer buffer;
    bool ok = false;
    bool anchored = false;
    bool backReferences = false;
    std::string expression;
};

void CompileInto(Compiled& compiled, const std::string& expression)
{
    compiled.expression = expression;
    compiled.ok = RegexCompile(expression.c_str(), compiled.buffer.begin(), compiled.buffer.end(), 0) != nullptr;
    compiled.anchored = g_regexAnchored;
    compiled.backReferences = compiled.ok && RegexExamine(compiled.buffer.code(), REGEX_CODE_SIZE).backReferences;
}

// Offsets in the line (-1 for null) of everything a match leaves.
struct Outcome {
    int result;
    long matchStart, matchEnd;
    std::vector<long> groups;   // start and end of each group, on a match
};

std::ostream& operator<<(std::ostream& os, const Outcome& o)
{
    os << "result " << o.result << ", match " << o.matchStart << ".." << o.matchEnd;
    for (size_t n = 0; n + 1 < o.groups.size(); n += 2)
        os << ", group " << n / 2 << " " << o.groups[n] << ".." << o.groups[n + 1];
    return os;
}

bool operator==(const Outcome& a, const Outcome& b)
{
    return a.result == b.result && a.matchStart == b.matchStart && a.matchEnd == b.matchEnd && a.groups == b.groups;
}

// Reads what a state holds after a match. Group bounds count only on a
// match: after a failure they are whatever the last attempt left.
template <class State>
Outcome Read(int result, const State& state, const Line& line)
{
    Outcome outcome{result, line.Offset(state.matchStart), line.Offset(state.matchEnd), {}};
    if (result) {
        for (int n = 0; n < REGEX_MAX_GROUPS; ++n) {
            outcome.groups.push_back(line.Offset(state.groupStart[n]));
            outcome.groups.push_back(line.Offset(state.groupEnd[n]));
        }
    }
    return outcome;
}

// Both states start alike: nothing matched, no group passed.
template <class State>
void Reset(State& state, const char* stopAt)
{
    state.matchStart = state.matchEnd = nullptr;
    for (int n = 0; n < REGEX_MAX_GROUPS; ++n)
        state.groupStart[n] = state.groupEnd[n] = nullptr;
    state.stopAt = stopAt;
}

struct Tally {
    int compiled = 0, matched = 0, failed = 0, lines = 0;
    int gaveUp = 0;      // searches the engine gave up, where it may
    int gaveUpWithSet = 0;   // of those, with the failed set in use
    int unanswered = 0;  // searches the old matcher did not finish within its bound
};

// Tries the old matcher may make on one search before the tests stop it.
const long long kReferenceTries = 1000000;

// The engine's answer must be the old matcher's where that finished; it may
// give up only where `mayGiveUp` allows.
void ExpectAnswer(const Outcome& got, const Outcome& expected, bool mayGiveUp, Tally& tally, const char* how)
{
    if (got.result == REGEX_GAVE_UP && mayGiveUp) {
        ++tally.gaveUp;
        if (std::strstr(how, "without") == nullptr)
            ++tally.gaveUpWithSet;
        return;
    }
    EXPECT_EQ(got, expected) << how;
}

// Matches one line every way the engine offers (RegexStepIn, the
// program-wide RegexStep, RegexAdvanceIn at a chosen position) with and
// without a stop-at position, each against the old matcher where that
// finishes. With the failed set only code with back-references may be given
// up; without it (where every try may be made again) any code may.
void CompareOnLine(const Compiled& compiled, const std::string& text, Random& random, Tally& tally)
{
    Line line(text);
    const int length = static_cast<int>(text.size());
    const char* stops[2] = {nullptr, line.get() + Pick(random, length + 1)};
    const char* code = compiled.buffer.code();
    const bool mayGiveUp = compiled.backReferences;
    ++tally.lines;
    for (const char* stopAt : stops) {
        SCOPED_TRACE("'" + Show(compiled.expression) + "' on \"" + Show(text) + "\", stop at " +
                     std::to_string(line.Offset(stopAt)));
        regex_reference::State old;
        Reset(old, stopAt);
        old.limit = kReferenceTries;
        const Outcome expected = Read(regex_reference::StepIn(old, line.get(), code, compiled.anchored), old, line);
        const int at = Pick(random, length + 1);
        if (old.stopped) {
            ++tally.unanswered;
            continue;
        }
        expected.result ? ++tally.matched : ++tally.failed;

        RegexMatchState state;
        Reset(state, stopAt);
        ExpectAnswer(Read(RegexStepIn(state, line.get(), code, compiled.anchored), state, line), expected, mayGiveUp,
                     tally, "StepIn");

        // The search without the failed set.
        RegexMatchState withoutSet;
        withoutSet.failed.enabled = false;
        Reset(withoutSet, stopAt);
        ExpectAnswer(Read(RegexStepIn(withoutSet, line.get(), code, compiled.anchored), withoutSet, line), expected,
                     true, tally, "StepIn, without the failed set");

        Reset(g_regexState, stopAt);
        g_regexAnchored = compiled.anchored;
        ExpectAnswer(Read(RegexStep(line.get(), code), g_regexState, line), expected, mayGiveUp, tally, "RegexStep");
        g_regexStopAt = nullptr;

        Reset(old, stopAt);
        old.limit = kReferenceTries;
        old.tries = 0;
        const Outcome oldAt = Read(regex_reference::AdvanceIn(old, line.get() + at, code), old, line);
        if (old.stopped) {
            ++tally.unanswered;
            continue;
        }
        Reset(state, stopAt);
        const std::string how = "AdvanceIn at " + std::to_string(at);
        ExpectAnswer(Read(RegexAdvanceIn(state, line.get() + at, code), state, line), oldAt, mayGiveUp, tally,
                     how.c_str());
        Reset(withoutSet, stopAt);
        ExpectAnswer(Read(RegexAdvanceIn(withoutSet, line.get() + at, code), withoutSet, line), oldAt, true, tally,
                     (how + ", without the failed set").c_str());
    }
}

// Compares on the expressions that seeds 1 to `seeds` (times seedStep) draw,
// each over `lines` random lines: `repeats` draws the most repeats an
// expression may have, `length` each line's length for that many.
template <class Repeats, class Length>
Tally CompareOnRandomExpressions(unsigned seeds, unsigned seedStep, int lines, Repeats repeats, Length length)
{
    Tally tally;
    for (unsigned seed = 1; seed <= seeds; ++seed) {
        Random random(seed * seedStep);
        const int most = repeats(random);
        Compiled compiled;
        CompileInto(compiled, RandomExpression(random, 1 + Pick(random, 8), most));
        if (!compiled.ok)
            continue;
        ++tally.compiled;
        for (int i = 0; i < lines; ++i)
            CompareOnLine(compiled, RandomLine(random, length(random, most)), random, tally);
        if (::testing::Test::HasFailure())
            break;
    }
    return tally;
}

// Short lines under expressions of up to three repeats: the old matcher
// tries every way, which stays quick at these sizes.
TEST(AgainstReference, RandomExpressionsOnShortLines)
{
    const Tally tally = CompareOnRandomExpressions(
        3000, 1, 12, [](Random& random) { return Pick(random, 4); },
        [](Random& random, int) { return Pick(random, 24); });
    // The generator must keep reaching both answers, or the comparison says little.
    EXPECT_GT(tally.compiled, 1500);
    EXPECT_GT(tally.matched, tally.lines / 4);
    EXPECT_GT(tally.failed, tally.lines / 4);
}

// Long lines, under expressions the old matcher still answers quickly on
// them: one repeat over lines of up to 2,000 characters, two over lines of
// up to 200.
TEST(AgainstReference, RandomExpressionsOnLongLines)
{
    const Tally tally = CompareOnRandomExpressions(
        300, 7919, 3, [](Random& random) { return 1 + Pick(random, 2); },
        [](Random& random, int most) {
            const int longest = most == 1 ? 2000 : 200;
            return longest / 2 + Pick(random, longest / 2);
        });
    EXPECT_GT(tally.compiled, 150);
    EXPECT_GT(tally.matched, tally.lines / 4);
    EXPECT_GT(tally.failed, tally.lines / 20);
}

// Expressions that make the old matcher back off exponentially, on lines
// short enough for it to finish: where remembering failed back-offs prunes
// the most, the answers must still be the old ones.
TEST(AgainstReference, ManyClosuresOnLinesTheOldMatcherFinishes)
{
    const char* const expressions[] = {
        ".*a.*b.*c", ".*.*.*.*=", "a*a*a*a*a*c", "[ab]*[ab]*[ab]*[ab]*x", "\\(a*\\)\\(a*\\)a*b",
        "^\\(.*\\)\\(.*\\)x\\{2,\\}", "a\\{0,3\\}a*\\(a\\{1,\\}\\)$", "[^x]*\\([ab]*\\)c*[a-c]*x",
    };
    Random random(34);
    Tally tally;
    for (const char* expression : expressions) {
        Compiled compiled;
        CompileInto(compiled, expression);
        ASSERT_TRUE(compiled.ok) << expression;
        for (int i = 0; i < 20; ++i) {
            const int length = Pick(random, 28);
            std::string text = RandomLine(random, length);
            if (i % 3 == 1)
                text = std::string(length, 'a');
            else if (i % 3 == 2)
                text = std::string(length, 'a') + "b";
            CompareOnLine(compiled, text, random, tally);
        }
    }
    EXPECT_GT(tally.matched, 0);
    EXPECT_GT(tally.failed, 0);
}

// An expression that refers back to a group: some items, a group of one
// or two, some more, a back-reference (now and then repeated), maybe a last
// item. Items are closures or intervals more often than not.
std::string RandomBackReferenceExpression(Random& random)
{
    static const char* const kAtoms[] = {"a", "b", ".", "[ab]", "[^b]", "x"};
    auto item = [&random]() {
        std::string text = kAtoms[Pick(random, sizeof kAtoms / sizeof kAtoms[0])];
        switch (Pick(random, 5)) {
        case 0:
            break;
        case 1:
            text += "\\{" + std::to_string(Pick(random, 2)) + ",\\}";
            break;
        case 2:
            text += "\\{0," + std::to_string(1 + Pick(random, 3)) + "\\}";
            break;
        default:
            text += '*';
            break;
        }
        return text;
    };
    std::string text = Pick(random, 5) == 0 ? "^" : "";
    for (int i = Pick(random, 2); i > 0; --i)
        text += item();
    text += "\\(";
    for (int i = 1 + Pick(random, 2); i > 0; --i)
        text += item();
    text += "\\)";
    for (int i = Pick(random, 3); i > 0; --i)
        text += item();
    text += Pick(random, 4) == 0 ? "\\1*" : "\\1";
    if (Pick(random, 2) == 0)
        text += item();
    if (Pick(random, 5) == 0)
        text += '$';
    return text;
}

// Back-references over lines up to 1,100 characters, some all "a" or all
// but their last character: the engine must give the old matcher's answer
// wherever it does not give up, and the lines must be long enough for it to
// give up on some.
TEST(AgainstReference, BackReferencesOnLinesLongEnoughToGiveUp)
{
    Tally tally;
    for (unsigned seed = 1; seed <= 100; ++seed) {
        Random random(seed * 104729);
        Compiled compiled;
        CompileInto(compiled, RandomBackReferenceExpression(random));
        if (!compiled.ok)
            continue;   // classes that do not fit the buffer
        ASSERT_TRUE(compiled.backReferences) << compiled.expression;
        ++tally.compiled;
        for (int i = 0; i < 4; ++i) {
            const int length = i == 0 ? Pick(random, 40) : 200 + Pick(random, 900);
            std::string text = RandomLine(random, length);
            if (i == 2)
                text = std::string(static_cast<size_t>(length), 'a');
            else if (i == 3)
                text = std::string(static_cast<size_t>(length), 'a') + "b";
            CompareOnLine(compiled, text, random, tally);
        }
        if (::testing::Test::HasFailure())
            break;
    }
    EXPECT_GT(tally.compiled, 80);
    EXPECT_GT(tally.matched, tally.lines / 4);
    EXPECT_GT(tally.failed, tally.lines / 20);
    EXPECT_GT(tally.gaveUpWithSet, 0);
    std::printf("%d lines: %d matched, %d failed, %d searches given up (%d with the failed set), %d the old matcher "
                "did not finish\n",
                tally.lines, tally.matched, tally.failed, tally.gaveUp, tally.gaveUpWithSet, tally.unanswered);
}

}   // namespace
