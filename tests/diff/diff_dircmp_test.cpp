/*
 * Tests a byte-by-byte file comparison (CompareFilesInto), a directory comparison
 * (CompareDirectoriesInto) and the parsing of the diff program's command line
 * (PresetFromCommandLine). The fixtures write files into a ScratchDir and keep the messages the
 * code reports in a MessageRecorder. The comparisons append lines ending in "\r\n" to a CString:
 * "Files: A and B are the same", "differ: char N, line L", "differ: EOF in X" or "Only in DIR:
 * name". When a file or directory cannot be used, the code reports a "cant open" or "cant access"
 * message instead, and a failure to open the files or enter a directory makes the call return
 * false.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "cmdline.h"
#include "diff_test_support.h"
#include "dircmp.h"

namespace {
// Copies exactly GetLength() bytes, so a NUL inside the text is kept instead of ending the string.
std::string Text(const CString& text)
{
    return std::string(text, static_cast<size_t>(text.GetLength()));
}

class ByteCompareTest : public ::testing::Test {
protected:
    // Compares two files holding the given bytes; the names in the result
    // are the paths given.
    std::string Compare(const std::string& first, const std::string& second)
    {
        // Both files are rewritten on every call, so each case starts from exactly the bytes it
        // gives.
        WriteFileBytes(m_dir.Path("one.bin"), first);
        WriteFileBytes(m_dir.Path("two.bin"), second);
        // The result starts out holding "kept\r\n", so the check below proves that the comparison
        // appends to it. The six characters of that prefix are then cut off.
        CString result("kept\r\n");
        EXPECT_TRUE(CompareFilesInto(result, One().c_str(), Two().c_str()));
        std::string text = Text(result);
        EXPECT_EQ(text.compare(0, 6, "kept\r\n"), 0) << "appends to what the result holds";
        return text.substr(6);
    }
    std::string One() const { return m_dir.Path("one.bin"); }
    std::string Two() const { return m_dir.Path("two.bin"); }

    // Each test has its own scratch directory, so One() and Two() name the same two paths
    // throughout the test.
    ScratchDir m_dir;
    MessageRecorder m_messages;
};

TEST_F(ByteCompareTest, CmpLines)
{
    struct CmpCase {
        const char* what;
        std::string first;
        std::string second;
        std::string verdict;   // after "Files: <one> and <two>"
    };
    const std::vector<CmpCase> cases = {
        {"equal", "abc\r\ndef\r\n", "abc\r\ndef\r\n", " are the same\r\n"},
        {"both empty", "", "", " are the same\r\n"},
        {"fifth byte, second line", "ab\ncdef", "ab\ncXef", " differ: char 5, line 2\r\n"},
        {"first byte", "a", "b", " differ: char 1, line 1\r\n"},
        {"byte after a line feed", "a\n\nb", "a\n\nc", " differ: char 4, line 3\r\n"},
        {"first is a prefix", "abc", "abcd", " differ: EOF in " + m_dir.Path("one.bin") + "\r\n"},
        {"second is a prefix", "abc\n", "abc", " differ: EOF in " + m_dir.Path("two.bin") + "\r\n"},
        {"first empty", "", "x", " differ: EOF in " + m_dir.Path("one.bin") + "\r\n"},
        {"bytes above 127 and NULs",
         std::string("\xff\0\x80", 3),
         std::string("\xff\0\x81", 3),
         " differ: char 3, line 1\r\n"},
    };
    for (const CmpCase& c : cases)
        EXPECT_EQ(Compare(c.first, c.second), "Files: " + One() + " and " + Two() + c.verdict) << c.what;
    EXPECT_TRUE(m_messages.messages().empty());
}

TEST_F(ByteCompareTest, DifferenceFarIntoLargeFiles)
{
    // Several read blocks long, so position and line carry across blocks.
    std::string bytes;
    // About 300,000 bytes of short lines, so a difference can lie well past the first read.
    for (int n = 0; bytes.size() < 300000; ++n)
        bytes += "line " + std::to_string(n) + "\n";
    // The changed byte sits just before and just at offset 65536, past 131072, and on the very
    // last byte, so both counters must carry over from one block to the next.
    for (size_t at : {size_t(65535), size_t(65536), size_t(131072 + 7), bytes.size() - 1}) {
        std::string changed = bytes;
        changed[at] = '#';
        // The expected line is 1 plus the line feeds in front of the changed byte, the same rule
        // the verdict uses.
        size_t line = 1;
        for (size_t k = 0; k < at; ++k)
            line += bytes[k] == '\n';
        EXPECT_EQ(Compare(bytes, changed),
                  "Files: " + One() + " and " + Two() + " differ: char " + std::to_string(at + 1) + ", line " +
                      std::to_string(line) + "\r\n")
            << at;
    }
    EXPECT_EQ(Compare(bytes, bytes + "x"), "Files: " + One() + " and " + Two() + " differ: EOF in " + One() + "\r\n");
    // Equal files whose length is an exact multiple of 65536 must end as "the same" and not as an
    // EOF on either side.
    EXPECT_EQ(Compare(bytes.substr(0, 131072), bytes.substr(0, 131072)),
              "Files: " + One() + " and " + Two() + " are the same\r\n");
}

TEST_F(ByteCompareTest, FilesThatCannotBeOpened)
{
    // Only One() exists, so in every case exactly one of the two names cannot be opened. In the
    // third case the name is a directory.
    WriteFileBytes(One(), "x");
    std::string missing = m_dir.Path("missing.bin");
    struct OpenCase {
        std::string first;
        std::string second;
        std::string message;
    };
    const OpenCase cases[] = {
        {missing, One(), "cant open " + missing},
        {One(), missing, "cant open " + missing},
        {One(), m_dir.path(), "cant open " + m_dir.path()},
    };
    for (const OpenCase& c : cases) {
        CString result;
        size_t before = m_messages.messages().size();
        EXPECT_FALSE(CompareFilesInto(result, c.first.c_str(), c.second.c_str()));
        // On a failed open nothing is appended to the result, and exactly one message is added.
        // That message names the path as it was given.
        EXPECT_TRUE(result.IsEmpty());
        ASSERT_EQ(m_messages.messages().size(), before + 1);
        EXPECT_EQ(m_messages.messages().back(), c.message);
    }
    EXPECT_NE(DeleteFileA(One().c_str()), 0) << "the first file was closed again";
}

class DirectoryCompareTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_first = m_dir.Path("First");
        m_second = m_dir.Path("Second");
        MakeDirectory(m_first);
        MakeDirectory(m_second);
    }
    // expectTrue is the return value the call must give: false where a directory cannot be
    // entered.
    std::string Compare(const std::string& dir0, const std::string& dir1, bool expectTrue = true)
    {
        CString result;
        EXPECT_EQ(CompareDirectoriesInto(result, dir0.c_str(), dir1.c_str()), expectTrue);
        return Text(result);
    }
    // File names in "Files:" lines are printed with the whole path lowered, while "Only in" lines
    // keep the directory as it was given.
    std::string Same(const std::string& name) const
    {
        return "Files: " + Lowered(m_first + "\\" + name) + " and " + Lowered(m_second + "\\" + name) +
               " are the same\r\n";
    }

    ScratchDir m_dir;
    MessageRecorder m_messages;
    std::string m_first;
    std::string m_second;
};

TEST_F(DirectoryCompareTest, NamesMatchWithoutRegardToCase)
{
    WriteFileBytes(m_first + "\\Readme.txt", "hello\r\n");
    WriteFileBytes(m_second + "\\README.TXT", "hello\r\n");
    EXPECT_EQ(Compare(m_first, m_second), Same("readme.txt"));
    // The comparison changes the process's current directory and leaves it in the second
    // directory.
    EXPECT_EQ(CurrentDirectoryName(), m_second) << "the comparison ends in the second directory";
}

// Where letter case makes names differ, README and readme are two files:
// each is compared with its own namesake, and a name without one pairs with
// a name that differs only in case, as on a drive that ignores it.
TEST_F(DirectoryCompareTest, NamesDifferingOnlyInCaseMeetTheirOwnNamesakes)
{
    struct File {
        std::string name, bytes;
    };
    // Writes the files; false when the file system took two names of one
    // directory for one file.
    auto write = [](const ScratchDir& scratch, const std::string& dir, const std::vector<File>& files) {
        for (const File& file : files)
            if (!scratch.WriteExact(dir + "\\" + file.name, file.bytes))
                return false;
        for (const File& file : files) {
            std::string bytes;
            if (!ReadFileBytes(scratch.Path(dir + "\\" + file.name), bytes) || bytes != file.bytes)
                return false;
        }
        return true;
    };
    auto pair = [&](const std::string& name, const std::string& verdict) {
        return "Files: " + Lowered(m_first + "\\" + name) + " and " + Lowered(m_second + "\\" + name) + verdict;
    };
    // The expected text is made once the case's directories are known.
    struct Case {
        const char* what;
        std::vector<File> first, second;
        // The expected text is a function because m_first and m_second are reassigned for each
        // case, and the lambdas capture them by reference.
        std::function<std::string()> expected;
    } cases[] = {
        {"twins in both",
         {{"README", "alpha"}, {"readme", "bravo"}},
         {{"readme", "brave"}, {"README", "alpha"}},
         [&] { return pair("readme", " are the same\r\n") + pair("readme", " differ: char 5, line 1\r\n"); }},
        {"twins in the first, one of another case in the second",
         {{"readme", "one\n"}, {"README", "two\n"}},
         {{"Readme", "two\n"}},
         [&] { return pair("readme", " are the same\r\n") + "Only in " + m_first + ": readme\r\n"; }},
        {"one in the first, twins in the second",
         {{"readme", "x"}},
         {{"README", "x"}, {"readme", "y"}},
         [&] { return pair("readme", " differ: char 1, line 1\r\n") + "Only in " + m_second + ": readme\r\n"; }},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh scratch directory, so files from one case do not leak into the
        // next.
        ScratchDir scratch;
        m_first = scratch.MakeDir("First");
        m_second = scratch.MakeDir("Second");
        if (!write(scratch, "First", c.first) || !write(scratch, "Second", c.second))
            GTEST_SKIP() << "this file system takes README and readme for one file";
        EXPECT_EQ(Compare(m_first, m_second), c.expected()) << c.what;
    }
    EXPECT_TRUE(m_messages.messages().empty());
}

TEST_F(DirectoryCompareTest, OnlyInLinesAndCmpLinesInSortedOrder)
{
    // "why\n" against "who\n" differs at byte 3. The subdirectories sub and a_dir give no lines,
    // so only files take part in the merge.
    WriteFileBytes(m_first + "\\x.txt", "x");
    WriteFileBytes(m_first + "\\y.txt", "why\n");
    WriteFileBytes(m_second + "\\y.txt", "who\n");
    WriteFileBytes(m_second + "\\z.txt", "z");
    MakeDirectory(m_first + "\\sub");
    MakeDirectory(m_second + "\\a_dir");
    EXPECT_EQ(Compare(m_first, m_second),
              "Only in " + m_first + ": x.txt\r\n" + "Files: " + Lowered(m_first + "\\y.txt") + " and " +
                  Lowered(m_second + "\\y.txt") + " differ: char 3, line 1\r\n" + "Only in " + m_second +
                  ": z.txt\r\n");

    // Runs of names on either side, and a table left over at the end.
    for (const char* name : {"a1", "a2", "m", "q1", "q2"})
        WriteFileBytes(m_first + "\\" + name, "");
    for (const char* name : {"b", "m", "r"})
        WriteFileBytes(m_second + "\\" + name, "");
    // Names from both sides come out in one sorted sequence: a1, a2, b, m, q1, q2, r, x.txt,
    // y.txt, z.txt.
    EXPECT_EQ(Compare(m_first, m_second),
              "Only in " + m_first + ": a1\r\nOnly in " + m_first + ": a2\r\nOnly in " + m_second + ": b\r\n" +
                  Same("m") + "Only in " + m_first + ": q1\r\nOnly in " + m_first + ": q2\r\nOnly in " + m_second +
                  ": r\r\n" + "Only in " + m_first + ": x.txt\r\n" + "Files: " + Lowered(m_first + "\\y.txt") +
                  " and " + Lowered(m_second + "\\y.txt") + " differ: char 3, line 1\r\n" + "Only in " + m_second +
                  ": z.txt\r\n");
}

TEST_F(DirectoryCompareTest, EmptyDirectoriesGiveNoLines)
{
    EXPECT_EQ(Compare(m_first, m_second), "");
    WriteFileBytes(m_second + "\\only.txt", "");
    EXPECT_EQ(Compare(m_first, m_second), "Only in " + m_second + ": only.txt\r\n");
    // With the arguments swapped the file is still reported, now as only in the first argument,
    // which is m_second.
    EXPECT_EQ(Compare(m_second, m_first), "Only in " + m_second + ": only.txt\r\n");
    EXPECT_TRUE(m_messages.messages().empty());
}

TEST_F(DirectoryCompareTest, MoreThan1024FilesAreComparedWhole)
{
    char name[32];
    // Files f0000 to f1099 go in the first directory, and the second gets all but f1099 plus
    // g.txt. That gives 1099 pairs that are the same and two "Only in" lines, 1101 lines in all,
    // with f1099 and g.txt last in sorted order.
    for (int n = 0; n < 1100; ++n) {
        std::snprintf(name, sizeof name, "\\f%04d.txt", n);
        WriteFileBytes(m_first + name, "");
        if (n != 1099)
            WriteFileBytes(m_second + name, "");
    }
    WriteFileBytes(m_second + "\\g.txt", "");
    std::string result = Compare(m_first, m_second);
    size_t lines = 0;
    for (char c : result)
        lines += c == '\n';
    EXPECT_EQ(lines, 1101u);
    EXPECT_NE(result.find(Same("f1098.txt")), std::string::npos);
    std::string ending = "Only in " + m_first + ": f1099.txt\r\nOnly in " + m_second + ": g.txt\r\n";
    ASSERT_GE(result.size(), ending.size());
    EXPECT_EQ(result.substr(result.size() - ending.size()), ending);
}

TEST_F(DirectoryCompareTest, RelativeNamesResolveFromTheStartingDirectory)
{
    WriteFileBytes(m_first + "\\same.txt", "s");
    WriteFileBytes(m_second + "\\same.txt", "s");
    // The working directory becomes the scratch directory, so "First" and "Second" resolve there,
    // and the output still shows full lowered paths.
    m_dir.enter();
    EXPECT_EQ(Compare("First", "Second"), Same("same.txt"));
    EXPECT_TRUE(m_messages.messages().empty());
}

TEST_F(DirectoryCompareTest, LongNamesArePrintedWhole)
{
    // The name is 154 characters long, so the line holding two full paths is longer than 300
    // characters.
    std::string longName(150, 'n');
    longName += ".txt";
    WriteFileBytes(m_first + "\\" + longName, "1");
    WriteFileBytes(m_second + "\\" + longName, "1");
    std::string result = Compare(m_first, m_second);
    EXPECT_EQ(result, Same(longName));
    EXPECT_GT(result.size(), 300u);
}

TEST_F(DirectoryCompareTest, DirectoryThatCannotBeEntered)
{
    std::string missing = m_dir.Path("missing");
    WriteFileBytes(m_first + "\\a.txt", "");
    // A directory that cannot be entered gives false, no output and one "cant access" message with
    // the path as given, whichever argument it is.
    EXPECT_EQ(Compare(missing, m_second, false), "");
    EXPECT_EQ(Compare(m_first, missing, false), "");
    ASSERT_EQ(m_messages.messages().size(), 2u);
    EXPECT_EQ(m_messages.messages()[0], "cant access " + missing);
    EXPECT_EQ(m_messages.messages()[1], "cant access " + missing);
}

TEST_F(DirectoryCompareTest, FileThatCannotBeOpenedIsReportedAndTheMergeGoesOn)
{
    WriteFileBytes(m_first + "\\a.txt", "a");
    WriteFileBytes(m_second + "\\a.txt", "a");
    WriteFileBytes(m_first + "\\b.txt", "b");
    WriteFileBytes(m_second + "\\b.txt", "b");
    WriteFileBytes(m_first + "\\c.txt", "c");
    WriteFileBytes(m_second + "\\c.txt", "c");
    // Held open without sharing, so the comparison cannot open it.
    HANDLE locked = CreateFileA((m_second + "\\b.txt").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(locked, INVALID_HANDLE_VALUE);
    std::string result = Compare(m_first, m_second);
    CloseHandle(locked);
    // b.txt is left out of the result, and the comparison still goes on to c.txt.
    EXPECT_EQ(result, Same("a.txt") + Same("c.txt"));
    ASSERT_EQ(m_messages.messages().size(), 1u);
    // Unlike the byte comparison, this message carries the lowered full path.
    EXPECT_EQ(m_messages.messages()[0], "cant open " + Lowered(m_second + "\\b.txt"));
}

TEST(DiffCommandLine, PresetsTheDialog)
{
    struct PresetCase {
        const char* cmdLine;
        int type;
        const char* file1;
        const char* keptLine;
    };
    // Reading the cases: -u gives text comparison, and anything else gives binary. The file name
    // is taken after the option, with or without a blank in between, and stored lowered in file1.
    // The command line is rewritten to just that name with its case kept. Leading blanks are
    // skipped but a trailing blank stays. "-U" is not read as -u, and a line without an option is
    // taken whole as the name.
    const PresetCase cases[] = {
        {"", kCompareBinary, "", ""},
        {"-u C:\\A\\B.TXT", kCompareText, "c:\\a\\b.txt", "C:\\A\\B.TXT"},
        {"-c C:\\A\\B.TXT", kCompareBinary, "c:\\a\\b.txt", "C:\\A\\B.TXT"},
        {"-c", kCompareBinary, "", ""},
        {"-u", kCompareText, "", ""},
        {"-u ", kCompareText, "", ""},
        {"-x", kCompareBinary, "", ""},
        {"-", kCompareBinary, "", ""},
        {"-U c:\\x", kCompareBinary, "c:\\x", "c:\\x"},
        {"-u   c:\\two words\\F ", kCompareText, "c:\\two words\\f ", "c:\\two words\\F "},
        {"-uC:\\X", kCompareText, "c:\\x", "C:\\X"},
        {"C:\\Dir\\F.TXT", kCompareBinary, "c:\\dir\\f.txt", "C:\\Dir\\F.TXT"},
    };
    for (const PresetCase& c : cases) {
        CString cmdLine(c.cmdLine);
        // cmdLine is passed so that the call can rewrite it, which the third check below looks at.
        DiffPreset preset = PresetFromCommandLine(cmdLine);
        EXPECT_EQ(preset.type, c.type) << "'" << c.cmdLine << "'";
        EXPECT_STREQ(preset.file1, c.file1) << "'" << c.cmdLine << "'";
        EXPECT_STREQ(cmdLine, c.keptLine) << "'" << c.cmdLine << "'";
    }
}
}
