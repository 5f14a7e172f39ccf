/*
 * Checks the strings scanner through the shared UtilityTest fixture. Each case writes a file into
 * the fixture's directory, scans it with StringsScanFile or StringsRun, and compares the text
 * gathered in the output buffer. Body checks and strips the per-file header and the closing empty
 * line, so the tables hold only the listed runs. The expectations record the scanner's rules:
 * which bytes are printable, which byte sequences close a run, how short, empty and over-long runs
 * are treated, and how offsets are printed.
 */
#ifdef _WIN32
#include <windows.h>
#endif

#include <string>
#include <vector>

#include "ombrix_test_support.h"
#include "outtext.h"
#include "strscan.h"

namespace {
class StringsTest : public UtilityTest {
protected:
    // The lines listed for one file, its header and closing empty line
    // checked and taken off.
    std::string Body(const std::string& bytes, int minLength, int offsets)
    {
        Make("f.bin", bytes);
        // Clears what the previous case left in the buffer; without this the header check below
        // would see that case's output.
        ResetOutput();
        EXPECT_TRUE(StringsScanFile("f.bin", minLength, offsets));
        std::string out = Everything();
        // Each file's listing opens with this header and a blank line and ends with one more CRLF.
        const std::string header = "====> f.bin <====\r\n\r\n";
        EXPECT_EQ(header, out.substr(0, header.size()));
        EXPECT_EQ("\r\n", out.substr(out.size() - 2));
        // For "abc\0hello\n" with length 4, the full output is header + "hello\r\n" + "\r\n", and
        // this returns "hello\r\n".
        return out.substr(header.size(), out.size() - header.size() - 2);
    }
};

TEST_F(StringsTest, RunsClosedByAStringEndAreListed)
{
    // A run is closed by NUL, line feed, or carriage return followed by line feed. A carriage
    // return followed by anything else discards the run before it, so "hello\rxworld\n" lists only
    // xworld. Runs over 512 characters are never listed whole, so a minimum of 513 lists nothing.
    struct Case {
        const char* label;
        std::string bytes;
        int minLength;
        const char* listed;
    } cases[] = {
        {"NUL and line feed end runs", std::string("abc\0hello\n", 10), 4, "hello\r\n"},
        {"shorter runs are left out", std::string("abc\0hello\n", 10), 3, "abc\r\nhello\r\n"},
        {"carriage return and line feed end a run", "hello\r\n", 4, "hello\r\n"},
        {"a lone carriage return drops the run", "hello\rxworld\n", 4, "xworld\r\n"},
        {"carriage return at the end of the file", "hello\r", 1, ""},
        {"carriage return before carriage return and line feed", "abcd\r\r\nefgh\n", 1, "efgh\r\n"},
        {"a run at the end without a string end", "first\nlast one", 4, "first\r\n"},
        {"tab is not printable", "ab\tcdefg\n", 4, "cdefg\r\n"},
        {"bytes from 0x80 up are not printable",
         "abc\x80"
         "defg\n",
         4,
         "defg\r\n"},
        {"DEL is not printable",
         "abcd\x7f"
         "efgh\n",
         4,
         "efgh\r\n"},
        {"blank and tilde are", std::string(" ~~~ \0", 6), 5, " ~~~ \r\n"},
        {"an empty line at every string end with no run", "\n\nab\n", 0, "\r\n\r\nab\r\n"},
        {"and with a negative length", std::string("\0x\n", 3), -3, "\r\nx\r\n"},
        {"a length above 512 lists nothing", std::string(1300, 'a') + "\n", 513, ""},
    };
    // Every case builds its own file and output through Body; the trace names the case that fails.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(c.listed, Body(c.bytes, c.minLength, kOffsetsNone));
    }
    // No case, not even the zero or negative length, leaves a message.
    EXPECT_TRUE(Messages().empty());
}

TEST_F(StringsTest, OffsetsAreThePositionsOfTheRunsFirstBytes)
{
    // Offsets are right-aligned in eight columns and followed by ": ". A run after 1000 filler
    // bytes starts at 1000, which is 1750 in octal and 3e8 in hex. A 1300-byte run is cut into
    // pieces of 512, 512 and 276 at 0, 512 and 1024. In "ab\n\r\n\n" the empty runs sit at 3 and
    // 5, where their line ends begin.
    struct Case {
        const char* label;
        std::string bytes;
        int minLength;
        int offsets;
        std::string listed;
    } cases[] = {
        {"decimal", std::string("abc\0hello\n", 10), 4, kOffsetsDecimal, "       4: hello\r\n"},
        {"a run at the start is at 0", "hello\n", 4, kOffsetsDecimal, "       0: hello\r\n"},
        {"octal", std::string(1000, '\x01') + "word\n", 4, kOffsetsOctal, "    1750: word\r\n"},
        {"hexadecimal in lower case", std::string(1000, '\x01') + "word\n", 4, kOffsetsHex, "     3e8: word\r\n"},
        {"wide offsets take more columns",
         std::string(123456789 / 10000, '\x01') + "word\n",
         4,
         kOffsetsDecimal,
         "   12345: word\r\n"},
        {"a long run is cut every 512 characters",
         std::string(1300, 'r') + "\n",
         4,
         kOffsetsDecimal,
         "       0: " + std::string(512, 'r') + "\r\n     512: " + std::string(512, 'r') +
             "\r\n    1024: " + std::string(276, 'r') + "\r\n"},
        {"the pieces need no string end of their own",
         "\x01" + std::string(513, 's') + "\x01",
         1,
         kOffsetsDecimal,
         "       1: " + std::string(512, 's') + "\r\n"},
        {"an empty run is at the string end that closes it",
         "ab\n\r\n\n",
         0,
         kOffsetsDecimal,
         "       0: ab\r\n       3: \r\n       5: \r\n"},
        {"after a dropped carriage return", "xy\rzw\n", 2, kOffsetsDecimal, "       3: zw\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(c.listed, Body(c.bytes, c.minLength, c.offsets));
    }
}

TEST_F(StringsTest, FilesAreListedInOrderUnderTheirHeaders)
{
#ifndef _WIN32
    GTEST_SKIP() << "names are matched with regard to case here";
#endif
    Make("Second.BIN", "two\n");
    Make("first.bin", "one\n");
    // Length 3 with no offsets. On Windows "*.BIN" also matches first.bin, so first.bin is listed
    // twice: once for its own word and once for the pattern.
    StringsRun(m_dir.path().c_str(), "first.bin *.BIN", {3, kOffsetsNone});
    EXPECT_EQ(
        "====> first.bin <====\r\n\r\none\r\n\r\n"
        "====> first.bin <====\r\n\r\none\r\n\r\n"
        "====> second.bin <====\r\n\r\ntwo\r\n\r\n",
        Output());
    // The run leaves g_outputDir set to the directory it was given.
    EXPECT_EQ(m_dir.path(), std::string(g_outputDir));
    EXPECT_TRUE(Messages().empty());
}

// Holds a file open with no sharing, which only Windows knows.
#ifdef _WIN32
TEST_F(StringsTest, AFileThatCannotBeOpenedEndsTheRun)
{
    Make("a.bin", "aaaa\n");
    Make("b.bin", "bbbb\n");
    Make("c.bin", "cccc\n");
    // Share mode 0: no other open of b.bin can succeed while this handle is held.
    HANDLE lock = CreateFileA(
        m_dir.Path("b.bin").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, lock);
    // The failed open of b.bin ends the run. a.bin is listed, c.bin is never reached, and one
    // message is left.
    StringsRun(m_dir.path().c_str(), "*.bin", {4, kOffsetsNone});
    CloseHandle(lock);
    EXPECT_EQ(std::vector<std::string>{"cant open input file"}, Messages());
    EXPECT_EQ("====> a.bin <====\r\n\r\naaaa\r\n\r\n", Output());
}
#endif

TEST_F(StringsTest, NothingMatchedIsReportedTwice)
{
    // A pattern that matches nothing gives these two messages in this order, and no header.
    StringsRun(m_dir.path().c_str(), "*.none", {4, kOffsetsNone});
    EXPECT_EQ((std::vector<std::string>{"Cant open specified input file", "Cant find input file"}), Messages());
    EXPECT_EQ("", Output());
}
}   // namespace
