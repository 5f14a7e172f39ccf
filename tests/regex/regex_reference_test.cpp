// The matcher against the old backtracking one (regex_reference.*) on seeded
// random expressions and lines: whether a line matches, where the match
// starts and ends, and where every group starts and ends must all be what
// the old matcher said, with and without a stop-at position.
#include <gtest/gtest.h>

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
    std::string expression;
};

void CompileInto(Compiled& compiled, const std::string& expression)
{
    compiled.expression = expression;
    compiled.ok = RegexCompile(expression.c_str(), compiled.buffer.begin(), compiled.buffer.end(), 0) != nullptr;
    compiled.anchored = g_regexAnchored;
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
};

// Matches one line every way the engine offers (RegexStepIn, the
// program-wide RegexStep, RegexAdvanceIn at a chosen position) with and
// without a stop-at position, each against the old matcher.
void CompareOnLine(const Compiled& compiled, const std::string& text, Random& random, Tally& tally)
{
    Line line(text);
    const int length = static_cast<int>(text.size());
    const char* stops[2] = {nullptr, line.get() + Pick(random, length + 1)};
    const char* code = compiled.buffer.code();
    ++tally.lines;
    for (const char* stopAt : stops) {
        SCOPED_TRACE("'" + Show(compiled.expression) + "' on \"" + Show(text) + "\", stop at " +
                     std::to_string(line.Offset(stopAt)));
        regex_reference::State old;
        Reset(old, stopAt);
        const Outcome expected = Read(regex_reference::StepIn(old, line.get(), code, compiled.anchored), old, line);
        expected.result ? ++tally.matched : ++tally.failed;

        RegexMatchState state;
        Reset(state, stopAt);
        EXPECT_EQ(Read(RegexStepIn(state, line.get(), code, compiled.anchored), state, line), expected) << "StepIn";

        // The search without the failed set, as code with back-references
        // has it.
        RegexMatchState withoutSet;
        withoutSet.failed.enabled = false;
        Reset(withoutSet, stopAt);
        EXPECT_EQ(Read(RegexStepIn(withoutSet, line.get(), code, compiled.anchored), withoutSet, line), expected)
            << "StepIn, without the failed set";

        Reset(g_regexState, stopAt);
        g_regexAnchored = compiled.anchored;
        EXPECT_EQ(Read(RegexStep(line.get(), code), g_regexState, line), expected) << "RegexStep";
        g_regexStopAt = nullptr;

        const int at = Pick(random, length + 1);
        Reset(old, stopAt);
        const Outcome oldAt = Read(regex_reference::AdvanceIn(old, line.get() + at, code), old, line);
        Reset(state, stopAt);
        EXPECT_EQ(Read(RegexAdvanceIn(state, line.get() + at, code), state, line), oldAt) << "AdvanceIn at " << at;
        Reset(withoutSet, stopAt);
        EXPECT_EQ(Read(RegexAdvanceIn(withoutSet, line.get() + at, code), withoutSet, line), oldAt)
            << "AdvanceIn at " << at << ", without the failed set";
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

}   // namespace
