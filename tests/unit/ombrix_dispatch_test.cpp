/*
 * Checks how the launcher reads its command line: which of seven lower-case flags picks a row of
 * g_utilityTable, what argument follows the flag, which file pattern the word count dialog is
 * offered from that argument, and how the current directory is given in lower case. The table test
 * pins each row's flag, help context and whether it leaves a window, so the flag tests and the
 * table stay in step. The last test enters a real directory through CurrentDirectory for its
 * duration.
 */
#include <direct.h>
#include <windows.h>

#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "dispatch.h"
#include "unit_support.h"
#include "../../ombrix/utilitydialogs.h"

namespace {
TEST(UtilityFromCommandLine, OnlyTheSevenLowerCaseFlagsSelect)
{
    // Only a dash and a lower-case letter at the very start select, and what follows them does not
    // matter ("-wx" still gives 6); a capital, a leading blank, a slash or a doubled dash gives
    // -1, as null does.
    struct Case {
        const char* line;
        int utility;
    } cases[] = {
        {"-c c:\\data\\big.txt", 0},
        {"-d ", 1},
        {"-f", 2},
        {"-p x", 3},
        {"-s c:\\a\\b", 4},
        {"-t c:\\docs\\readme.txt", 5},
        {"-w c:\\src\\main.c", 6},
        {"-wx", 6},
        {"-D c:\\src\\main.c", -1},
        {"-W", -1},
        {"-x c:\\a.b", -1},
        {"-", -1},
        {"", -1},
        {" -w", -1},
        {"w", -1},
        {"/w", -1},
        {"c:\\docs\\readme.txt", -1},
        {"--w", -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.utility, UtilityFromCommandLine(c.line)) << '"' << c.line << '"';
    EXPECT_EQ(-1, UtilityFromCommandLine(nullptr));
}

TEST(UtilityFromCommandLine, EveryRowIsSelectedByItsOwnFlag)
{
    // The flags come from the table itself, each followed by a blank and a path, so every row is
    // reached through the same strings it stores.
    for (int i = 0; i < 7; ++i) {
        std::string line = std::string(g_utilityTable[i].flag) + " c:\\x\\y.z";
        EXPECT_EQ(i, UtilityFromCommandLine(line.c_str())) << g_utilityTable[i].flag;
    }
}

TEST(UtilityTable, RowsMatchTheSelectionDialogOrder)
{
    const char* flags[] = {"-c", "-d", "-f", "-p", "-s", "-t", "-w"};
    // The contexts are not consecutive: no row has 1004.
    const int contexts[] = {1001, 1002, 1003, 1005, 1006, 1007, 1008};
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        EXPECT_STREQ(flags[i], g_utilityTable[i].flag);
        EXPECT_EQ(contexts[i], g_utilityTable[i].helpContext);
        // Only the two utilities that write files alone leave no window.
        EXPECT_EQ(i != 0 && i != 3, g_utilityTable[i].hasResults);
    }
    EXPECT_STREQ("WC for Windows", g_utilityTable[6].caption);
    EXPECT_EQ(111, kUtilityDialog[6]);
}

// The argument names the file the program was started on wherever it
// starts: the flag goes, the directory stays as given, the name is lowered.
TEST(ArgumentFromCommandLine, ThePathAfterTheFlagWithItsNameLowerCased)
{
    // Only the last component is lowered. An argument without a backslash, or ending in one, comes
    // back empty. A line with no leading dash is kept whole, while an unknown flag such as -D or
    // -x is dropped like a known one, and trailing blanks stay.
    struct Case {
        const char* line;
        const char* argument;
    } cases[] = {
        {"-t c:\\docs\\readme.txt", "c:\\docs\\readme.txt"},
        {"-t C:\\DOCS\\ReadMe.TXT", "C:\\DOCS\\readme.txt"},
        {"-t ..\\ToDo.txt", "..\\todo.txt"},
        {"-s sub\\X.BIN", "sub\\x.bin"},
        {"-p Z:\\home\\MYNOTE~1\\DATA.TXT", "Z:\\home\\MYNOTE~1\\data.txt"},
        {"-d", ""},
        {"-d ", ""},
        {"-c readme.txt", ""},
        {"", ""},
        {"c:\\docs\\readme.txt", "c:\\docs\\readme.txt"},
        {"-D c:\\src\\Main.C", "c:\\src\\main.c"},
        {"-x c:\\a\\b\\c d.txt ", "c:\\a\\b\\c d.txt "},
        {"-w c:\\src\\", ""},
        {"-w \\\\server\\share\\file", "\\\\server\\share\\file"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(std::string(c.argument), std::string(ArgumentFromCommandLine(c.line))) << '"' << c.line << '"';
    EXPECT_EQ(std::string(), std::string(ArgumentFromCommandLine(nullptr)));
}

TEST(WcFilenamesPreset, ExtensionOfTheArgumentOrAllFiles)
{
    struct Case {
        const char* line;
        const char* preset;
    } cases[] = {
        {"-w c:\\src\\main.c", "*.c"},
        {"-w c:\\src\\makefile", "*.*"},
        {"-w", "*.*"},
        {"-w c:\\src\\Archive.TAR.GZ", "*.gz"},
        {"-w main.c", "*.*"},            // no backslash, no argument
        {"-w c:\\v1.2\\notes", "*.*"},   // only the last component counts
        {"-w c:\\src\\trailing.", "*."},
    };
    // The preset is taken from the argument, not the line: "-w main.c" has an empty argument and
    // so falls back to *.*, while "c:\src\Archive.TAR.GZ" becomes "c:\src\archive.tar.gz" and
    // gives *.gz from its last dot; the direct calls below show the preset itself needs no
    // backslash.
    for (const Case& c : cases) {
        CString argument = ArgumentFromCommandLine(c.line);
        EXPECT_EQ(std::string(c.preset), std::string(WcFilenamesPreset(argument))) << '"' << c.line << '"';
    }
    EXPECT_EQ(std::string("*.txt"), std::string(WcFilenamesPreset("READ.ME.TXT")));
    EXPECT_EQ(std::string("*.*"), std::string(WcFilenamesPreset("..\\v1.2\\notes")));
    EXPECT_EQ(std::string("*.*"), std::string(WcFilenamesPreset("")));
}

TEST(CurrentDirectoryLower, IsTheCurrentDirectoryInLowerCase)
{
    TempDir dir;
    std::string mixed = dir.Path("MixedCase Dir");
    ASSERT_TRUE(CreateDirectoryA(mixed.c_str(), nullptr));
    CurrentDirectory inside(mixed);
    char actual[MAX_PATH];
    ASSERT_NE(nullptr, _getcwd(actual, sizeof actual));
    std::string expected(actual);
    // The whole path is lowered, drive and parents included, with the unsigned cast keeping bytes
    // above 127 out of tolower's undefined range.
    for (char& c : expected)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::string got(CurrentDirectoryLower());
    EXPECT_EQ(expected, got);
    EXPECT_NE(std::string::npos, got.find("\\mixedcase dir"));
}
}   // namespace
