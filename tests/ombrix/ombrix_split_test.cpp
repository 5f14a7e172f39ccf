/*
 * Checks the split utility. SplitRun cuts a file into parts named from the file's base and a
 * three-character extension that NextPartName steps forward, and in unsplit mode it joins
 * consecutive parts back into one file. Each test builds inputs in the fixture directory, runs a
 * split or unsplit, and compares the parts that Files lists and Read returns with the expected
 * sizes and contents and with the reported messages. Lock holds a file open without sharing, to
 * make an open or a create fail. SameFile, which decides when an output would replace its input,
 * is checked directly at the end.
 */
#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include "ombrix_test_support.h"
#include "samefile.h"
#include "split.h"

namespace {
class SplitTest : public UtilityTest {
protected:
    // Holds a file open with no sharing, so that nothing else can open it.
    HANDLE Lock(const std::string& name) const
    {
        HANDLE lock = CreateFileA(
            m_dir.Path(name).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        // When the open fails, the handle is INVALID_HANDLE_VALUE and the test goes on without the
        // lock.
        EXPECT_NE(INVALID_HANDLE_VALUE, lock);
        return lock;
    }

    // Runs a split of name and returns the parts it left, sorted by name.
    std::vector<std::string> Split(const std::string& name, const char* extension, int units, long perFile)
    {
        SplitRun(name.c_str(), extension, {kSplit, units, perFile});
        // Only parts whose extension starts with 'x' are listed, so the input itself is never
        // among them.
        return Files("*.x*");
    }
};

// NextPartName returns false when it stepped and true when no name is left, in which case it also
// reports a message. A character below 'z' is raised by one character code, and a character at 'z'
// or above becomes 'a' and carries into the character to its left. Upper-case letters step the
// same way.
TEST_F(SplitTest, NextPartNameCountsInBaseTwentySix)
{
    struct Case {
        const char* from;
        const char* to;
    } cases[] = {
        {"f.xaa", "f.xab"},
        {"f.xaz", "f.xba"},
        {"f.xzz", "f.yaa"},
        {"f.azz", "f.baa"},
        {"f.x9z", "f.x:a"},   // other characters step through the codes up to 'z'
        {"f.x{a", "f.x{b"},
        {"f.x{z", "f.yaa"},
        {"f.XAA", "f.XAB"},
    };
    for (const Case& c : cases) {
        char name[32];
        std::strcpy(name, c.from);
        EXPECT_FALSE(NextPartName(name)) << c.from;
        EXPECT_STREQ(c.to, name) << c.from;
    }
    EXPECT_TRUE(Messages().empty());

    char name[32] = "base.xaa";
    int names = 1;
    // Counting starts at xaa and ends at zzz, so there are 3 × 26 × 26 = 2028 names. The step past
    // zzz fails with the message.
    while (!NextPartName(name))
        ++names;
    EXPECT_EQ(2028, names);
    EXPECT_EQ(std::vector<std::string>{"Too many output files.\r\nUse larger units."}, Messages());
}

TEST_F(SplitTest, LinesGoIntoPartsUnchangedAndUnsplitJoinsThemBack)
{
    // Lines with CR LF and LF ends and NUL bytes inside.
    std::string text;
    // Every 7th line holds NUL bytes and every 3rd line ends in LF alone. At 1000 lines per part,
    // the 2500 lines give parts of 1000, 1000 and 500 lines.
    for (int i = 1; i <= 2500; ++i)
        text +=
            "line " + std::to_string(i) + (i % 7 == 0 ? std::string("\0nul\0", 5) : "") + (i % 3 == 0 ? "\n" : "\r\n");
    Make("data.txt", text);
    EXPECT_EQ((std::vector<std::string>{"data.xaa", "data.xab", "data.xac"}),
              Split("data.txt", "xaa", kSplitLines, 1000));
    std::string joined = Read("data.xaa") + Read("data.xab") + Read("data.xac");
    EXPECT_TRUE(joined == text);
    // first ends just past the 1000th '\n'. The first part having exactly that size shows that a
    // line ends at each '\n' with or without a CR, and that NUL bytes do not end a line.
    size_t first = 0;
    for (int i = 0; i < 1000; ++i)
        first = text.find('\n', first) + 1;
    EXPECT_EQ(first, Read("data.xaa").size());

    // The original is removed, so the unsplit below recreates it from the parts alone.
    ASSERT_TRUE(DeleteFileA(m_dir.Path("data.txt").c_str()));
    SplitRun("data.txt", "xaa", {kUnsplit, kSplitBytes, 3});   // units do not matter
    EXPECT_TRUE(Read("data.txt") == text);
    // Joining leaves the parts in place.
    EXPECT_TRUE(Exists("data.xaa") && Exists("data.xab") && Exists("data.xac"));
    EXPECT_TRUE(Messages().empty());
}

TEST_F(SplitTest, PartSizesByUnit)
{
    // Each case names its parts from "in.dat" and lists their expected sizes in order. A 1500-byte
    // line with a count of 1 is read as 1023 bytes and then 477 bytes plus its '\n', which is 478.
    // Megabyte units of 1024 blocks leave no empty part after a half-full last part.
    std::string block(1024, 'k');
    struct Case {
        const char* label;
        std::string bytes;
        int units;
        long perFile;
        std::vector<size_t> sizes;   // of .xaa, .xab, ...
    } cases[] = {
        {"an input that ends on a boundary leaves an empty last part",
         NumberedLines(1, 2000, "\n"),
         kSplitLines,
         1000,
         {NumberedLines(1, 1000, "\n").size(), NumberedLines(1001, 2000, "\n").size(), 0}},
        {"a count of 0 never fills a part", NumberedLines(1, 30), kSplitLines, 0, {NumberedLines(1, 30).size()}},
        {"nor does a negative count", NumberedLines(1, 30), kSplitBytes, -5, {NumberedLines(1, 30).size()}},
        {"an empty input gives one empty part", "", kSplitLines, 10, {0}},
        {"a line of more than 1023 bytes counts as several",
         std::string(1500, 'L') + "\nb\n",
         kSplitLines,
         1,
         {1023, 478, 2, 0}},
        {"an unterminated last line is a line", "a\nb", kSplitLines, 2, {3, 0}},
        {"bytes", "0123456789", kSplitBytes, 4, {4, 4, 2}},
        // The short last block is a unit too, which fills its part.
        {"kilobytes", std::string(2500, 'k'), kSplitKilobytes, 1, {1024, 1024, 452, 0}},
        {"a short last block fills its unit", std::string(1124, 'k'), kSplitKilobytes, 2, {1124, 0}},
        {"megabytes", std::string(1536 * 1024, 'm'), kSplitMegabytes, 1, {1024 * 1024, 512 * 1024}},
        // 4194305 x 1024 blocks wraps to 1024 in 32 bits.
        {"megabytes counted in 64 bits", std::string(1536 * 1024, 'm'), kSplitMegabytes, 4194305, {1536 * 1024}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Parts from the previous case are removed, so the list below holds only this run's parts.
        for (const std::string& old : Files("*.x*"))
            DeleteFileA(m_dir.Path(old).c_str());
        Make("in.dat", c.bytes);
        std::vector<std::string> parts = Split("in.dat", "xaa", c.units, c.perFile);
        std::vector<std::string> names;
        std::string joined;
        // Expected names are produced by the same stepping, starting at in.xaa, so sizes[i]
        // belongs to the i-th name.
        char name[16] = "in.xaa";
        for (size_t i = 0; i < c.sizes.size(); ++i) {
            names.push_back(name);
            std::string part = Read(name);
            EXPECT_EQ(c.sizes[i], part.size()) << name;
            joined += part;
            NextPartName(name);
        }
        // No part beyond the expected ones may exist.
        EXPECT_EQ(names, parts);
        EXPECT_TRUE(joined == c.bytes);
    }
    EXPECT_TRUE(Messages().empty());
}

TEST_F(SplitTest, PartNamesComeFromTheFilenameAndTheExtension)
{
    CreateDirectoryA(m_dir.Path("my.dir").c_str(), nullptr);
    Make("my.dir\\data", "a\nb\n");
    // The part names come from cutting this full path at its last dot, which gives the fixture
    // directory's "my", so the parts are made beside my.dir.
    SplitRun(m_dir.Path("my.dir\\data").c_str(), "xaa", {kSplit, kSplitLines, 1});
    // The base is cut at the last '.', even one in a directory name.
    EXPECT_EQ((std::vector<std::string>{"my.xaa", "my.xab", "my.xac"}), Files("my.x*"));

    Make("two.dots.txt", "a\nb\n");
    // The base keeps its inner dot, because only the last dot cuts it.
    SplitRun("two.dots.txt", "XAA", {kSplit, kSplitLines, 1});
    EXPECT_EQ((std::vector<std::string>{"two.dots.xaa", "two.dots.xab", "two.dots.xac"}), Files("two.dots.x*"));
    EXPECT_EQ("a\n", Read("two.dots.xaa"));

    Make("noext", "x\n");
    // After the carry from 'z', the digit '1' steps by code to '2'.
    SplitRun("noext", "p1z", {kSplit, kSplitLines, 1});
    EXPECT_EQ((std::vector<std::string>{"noext.p1z", "noext.p2a"}), Files("noext.p*"));
    EXPECT_TRUE(Messages().empty());
}

TEST_F(SplitTest, RunningOutOfNamesStopsWithTheMessage)
{
    Make("in.txt", "1\n2\n3\n4\n");
    SplitRun("in.txt", "zzy", {kSplit, kSplitLines, 1});
    EXPECT_EQ(std::vector<std::string>{"Too many output files.\r\nUse larger units."}, Messages());
    EXPECT_EQ((std::vector<std::string>{"in.txt", "in.zzy", "in.zzz"}), Files("in.*"));
    EXPECT_EQ("1\n", Read("in.zzy"));
    EXPECT_EQ("2\n", Read("in.zzz"));

    // Unsplit stops at the last name too.
    m_messages.clear();
    // Before any part exists, the unsplit finds nothing to join.
    SplitRun("joined.txt", "zzy", {kUnsplit, kSplitLines, 1});
    Make("joined.zzy", "a");
    Make("joined.zzz", "b");
    // Both parts are joined, and the step past zzz then reports the out-of-names message.
    SplitRun("joined.txt", "zzy", {kUnsplit, kSplitLines, 1});
    EXPECT_EQ((std::vector<std::string>{"No files to unsplit", "Too many output files.\r\nUse larger units."}),
              Messages());
    EXPECT_EQ("ab", Read("joined.txt"));
}

TEST_F(SplitTest, UnsplitStopsAtTheFirstMissingPart)
{
    Make("r.xaa", "one");
    Make("r.xab", "two");
    Make("r.xad", "four");
    // The missing .xac ends the join, so .xad is never read.
    SplitRun("r.out", "xaa", {kUnsplit, kSplitLines, 1});
    EXPECT_EQ("onetwo", Read("r.out"));
    // The join begins at the given extension, so .xaa is passed over.
    SplitRun("r.txt", "xab", {kUnsplit, kSplitLines, 1});
    EXPECT_EQ("two", Read("r.txt"));
    EXPECT_TRUE(Messages().empty());
}

TEST_F(SplitTest, FailuresAreReported)
{
    SplitRun("missing.txt", "xaa", {kSplit, kSplitLines, 10});
    EXPECT_EQ(std::vector<std::string>{"cant open input file"}, Messages());

    m_messages.clear();
    SplitRun("missing.txt", "xaa", {kUnsplit, kSplitLines, 10});
    EXPECT_EQ(std::vector<std::string>{"No files to unsplit"}, Messages());
    // A failed unsplit does not create its output file.
    EXPECT_FALSE(Exists("missing.txt"));

    // A part that cannot be written: the parts before it stay.
    m_messages.clear();
    Make("in.txt", "1\n2\n3\n");
    Make("in.xab", "locked");
    HANDLE lock = Lock("in.xab");
    // The locked second part makes the split stop after writing .xaa, and the locked file keeps
    // its own contents.
    SplitRun("in.txt", "xaa", {kSplit, kSplitLines, 1});
    CloseHandle(lock);
    EXPECT_EQ(std::vector<std::string>{"cant create output file"}, Messages());
    EXPECT_EQ("1\n", Read("in.xaa"));
    EXPECT_EQ("locked", Read("in.xab"));

    // An output that cannot be written.
    m_messages.clear();
    Make("out.txt", "keep");
    Make("out.xaa", "part");
    lock = Lock("out.txt");
    // The output is refused while it is locked, and its old contents stay.
    SplitRun("out.txt", "xaa", {kUnsplit, kSplitLines, 1});
    CloseHandle(lock);
    EXPECT_EQ(std::vector<std::string>{"cant create output file"}, Messages());
    EXPECT_EQ("keep", Read("out.txt"));
}

TEST_F(SplitTest, NoOutputReplacesTheFileBeingRead)
{
    const std::string text = "1\n2\n3\n";
    struct Case {
        const char* label;
        std::vector<const char*> files;   // made with text before the run
        const char* filename;
        const char* extension;
        int type;
        const char* untouched;
    } cases[] = {
        {"split of big.xaa into .xaa", {"big.xaa"}, "big.xaa", "xaa", kSplit, "big.xaa"},
        {"split of big.xab reaching .xab", {"big.xab"}, "big.xab", "xaa", kSplit, "big.xab"},
        {"the same name in other case", {"big.xaa"}, "BIG.XAA", "xaa", kSplit, "big.xaa"},
        {"unsplit into its first part", {"report.xaa"}, "report.xaa", "xaa", kUnsplit, "report.xaa"},
        {"unsplit into a later part", {"report.xaa", "report.xab"}, "report.xab", "xaa", kUnsplit, "report.xab"},
        {"unsplit into the first missing name",
         {"report.xaa", "report.xab"},
         "report.xac",
         "xaa",
         kUnsplit,
         "report.xab"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        for (const std::string& old : Files())
            DeleteFileA(m_dir.Path(old).c_str());
        for (const char* name : c.files)
            Make(name, text);
        m_messages.clear();
        SplitRun(c.filename, c.extension, {c.type, kSplitLines, 1});
        EXPECT_EQ(std::vector<std::string>{kOutputIsInputMessage}, Messages());
        EXPECT_EQ(text, Read(c.untouched));
        for (const char* name : c.files)
            EXPECT_EQ(text, Read(name)) << name;
    }
    // The refused unsplit did not create its first missing name.
    EXPECT_FALSE(Exists("report.xac"));

    // Through the short name of a long one.
    for (const std::string& old : Files())
        DeleteFileA(m_dir.Path(old).c_str());
    Make("longer name.xaa", text);
    char shortName[MAX_PATH];
    // GetShortPathNameA returns the needed size when the buffer is too small, so the assertion
    // checks that the name fits.
    DWORD n = GetShortPathNameA(m_dir.Path("longer name.xaa").c_str(), shortName, sizeof shortName);
    ASSERT_TRUE(n > 0 && n < sizeof shortName);
    // This stops the test when the volume gives no short name distinct from the long one.
    ASSERT_NE(m_dir.Path("longer name.xaa"), std::string(shortName));
    m_messages.clear();
    SplitRun(shortName, "xaa", {kSplit, kSplitLines, 1});
    EXPECT_EQ(std::vector<std::string>{kOutputIsInputMessage}, Messages());
    EXPECT_EQ(text, Read("longer name.xaa"));
}

TEST_F(SplitTest, SameFileComparesFullPaths)
{
    Make("a.txt", "a");
    CreateDirectoryA(m_dir.Path("sub").c_str(), nullptr);
    // Relative names resolve against the current directory, and the comparison ignores case.
    EXPECT_TRUE(SameFile("a.txt", m_dir.Path("A.TXT").c_str()));
    EXPECT_TRUE(SameFile("sub\\..\\a.txt", "a.txt"));
    // Paths are compared even when neither file exists.
    EXPECT_TRUE(SameFile("new.txt", ".\\NEW.txt"));   // neither exists yet
    EXPECT_FALSE(SameFile("a.txt", "sub\\a.txt"));
    EXPECT_FALSE(SameFile("a.txt", "a.txt.bak"));
}
}   // namespace
