// What the engine tells callers about compiled code: the first character,
// the literal every match holds, plain literals, the end anchor,
// back-references; and that code it does not know is said to be unknown.
#include <gtest/gtest.h>

#include <string>

#include "regex.h"
#include "regex_test_util.h"

using namespace regex_test;

namespace {

struct FactsCase {
    const char* expression;
    int firstCharacter;
    bool plainLiteral;
    bool endAnchor;
    bool backReferences;
    int repeats;
    std::string literal;
};

std::ostream& operator<<(std::ostream& os, const FactsCase& c)
{
    return os << "'" << Show(c.expression) << "'";
}

class Facts : public ::testing::TestWithParam<FactsCase> {};

TEST_P(Facts, TellWhatTheCodeHolds)
{
    const FactsCase& c = GetParam();
    CodeBuffer buffer;
    char* stop = RegexCompile(c.expression, buffer.begin(), buffer.end(), 0);
    ASSERT_NE(stop, nullptr);
    const RegexCodeFacts facts = RegexExamine(buffer.code(), REGEX_CODE_SIZE);
    ASSERT_TRUE(facts.known);
    EXPECT_EQ(facts.bytes, stop - buffer.code());
    EXPECT_EQ(facts.firstCharacter, c.firstCharacter);
    EXPECT_EQ(RegexFirstCharacter(buffer.code()), c.firstCharacter);
    EXPECT_EQ(facts.plainLiteral, c.plainLiteral);
    EXPECT_EQ(facts.endAnchor, c.endAnchor);
    EXPECT_EQ(facts.backReferences, c.backReferences);
    EXPECT_EQ(facts.repeats, c.repeats);
    EXPECT_EQ(std::string(facts.literal, static_cast<size_t>(facts.literalLength)), c.literal);
    EXPECT_EQ(std::string(facts.literal), c.literal);

    bool backReferences = !c.backReferences;
    EXPECT_EQ(RegexCodeBytes(buffer.code(), &backReferences), facts.bytes);
    EXPECT_EQ(backReferences, c.backReferences);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Facts,
    ::testing::Values(
        // Plain literals, anchored or not; group marks take no text.
        FactsCase{"abc", 'a', true, false, false, 0, "abc"}, FactsCase{"^abc$", 'a', true, true, false, 0, "abc"},
        FactsCase{"a\\(bc\\)d", 'a', true, false, false, 0, "abcd"}, FactsCase{"$", -1, true, true, false, 0, ""},
        FactsCase{"\\(x\\)", -1, true, false, false, 0, "x"},
        // Anything that takes other text splits the run; the first longest wins.
        FactsCase{"ab*cde", 'a', false, false, false, 1, "cde"}, FactsCase{"ab.cd", 'a', false, false, false, 0, "ab"},
        FactsCase{"[xy]ab[xy]", -1, false, false, false, 0, "ab"},
        FactsCase{"x\\{2\\}yz", -1, false, false, false, 1, "yz"},
        FactsCase{"a*[bc]", -1, false, false, false, 1, ""},
        FactsCase{".*a.*b.*c", -1, false, false, false, 3, "a"},
        // Back-references, repeated or not.
        FactsCase{"\\(a\\)\\1bc", -1, false, false, true, 0, "bc"},
        FactsCase{"\\([a-z]*\\) \\1*$", -1, false, true, true, 2, " "}));

// Code the compiler does not write is not read for anything.
TEST(Facts, UnknownCodeTellsNothing)
{
    CodeBuffer buffer;
    ASSERT_NE(RegexCompile("ab*c", buffer.begin(), buffer.end(), 0), nullptr);
    // The end item falls outside the size given.
    EXPECT_FALSE(RegexExamine(buffer.code(), 5).known);
    EXPECT_TRUE(RegexExamine(buffer.code(), 7).known);

    struct Case {
        const char* name;
        Bytes code;
    } cases[] = {
        {"unknown opcode", {99, REGEX_END}},
        {"group past the last", {REGEX_GROUP_START, 9, REGEX_END}},
        {"back-reference to an open group", {REGEX_GROUP_START, 0, REGEX_BACKREF, 0, REGEX_END}},
        {"line end in a class", Cat({{REGEX_CLASS}, Bitmap("a"), {REGEX_END}})},
        {"interval maximum under its minimum", {REGEX_CHAR | REGEX_INTERVAL, 'a', 3, 2, REGEX_END}},
        {"interval past the largest count", {REGEX_ANY | REGEX_INTERVAL, 255, 255, REGEX_END}},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.name == std::string("line end in a class"))
            c.code[1] |= 1;
        std::string bytes(c.code.begin(), c.code.end());
        const RegexCodeFacts facts = RegexExamine(bytes.data(), static_cast<int>(bytes.size()));
        EXPECT_FALSE(facts.known);
        EXPECT_EQ(facts.literalLength, 0);
        EXPECT_FALSE(facts.plainLiteral);
    }
    const char unknown[] = {99, REGEX_END};
    bool backReferences = true;
    EXPECT_EQ(RegexCodeBytes(unknown, &backReferences), 0);
}

// A literal longer than the facts hold is cut, still a run every match holds.
TEST(Facts, LongLiteralIsCutToItsRoom)
{
    const std::string text(100, 'q');
    CodeBuffer buffer(2 * text.size() + 1);
    ASSERT_NE(RegexCompile(text.c_str(), buffer.begin(), buffer.end(), 0), nullptr);
    const RegexCodeFacts facts = RegexExamine(buffer.code(), static_cast<int>(2 * text.size() + 1));
    ASSERT_TRUE(facts.known);
    EXPECT_EQ(facts.literalLength, REGEX_CODE_SIZE - 1);
    EXPECT_EQ(std::string(facts.literal), std::string(REGEX_CODE_SIZE - 1, 'q'));
}

}   // namespace
