#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "currentdir.h"
#include "tempdir.h"

namespace {

// Puts the test's directory back whatever a case entered.
class KeepCurrent {
public:
    KeepCurrent() : m_kept(CurrentDirectory()) {}
    ~KeepCurrent() { SetCurrentDirectoryA(m_kept); }

private:
    CString m_kept;
};

std::string Current()
{
    return std::string(CurrentDirectory());
}

// A drive letter no volume answers to, from the platform's own list.
char MissingDrive()
{
    const DWORD drives = GetLogicalDrives();
    for (char letter = 'Q'; letter <= 'Y'; ++letter)
        if (!(drives & (1u << (letter - 'A'))))
            return letter;
    return 0;
}

TEST(CurrentDirectory, IsTheSystemsCurrentDirectoryWithItsCase)
{
    KeepCurrent keep;
    TempDir dir;
    const std::string inside = dir.MakeDir("Mixed Case");
    ASSERT_TRUE(SetCurrentDirectoryA(inside.c_str()));
    char expected[MAX_PATH];
    ASSERT_NE(0u, GetCurrentDirectoryA(sizeof expected, expected));
    EXPECT_EQ(std::string(expected), Current());
    EXPECT_NE(std::string::npos, Current().find("\\Mixed Case"));
}

// The rules differ in where the drive is read and what a failed drive does;
// each case starts in the scratch directory.
TEST(EnterDirectory, EachDriveRuleEntersWhatItNames)
{
    KeepCurrent keep;
    TempDir dir;
    const std::string sub = dir.MakeDir("Sub");
    ASSERT_GE(dir.path().size(), 3u);
    ASSERT_EQ(':', dir.path()[1]);
    const std::string drive = dir.path().substr(0, 2);   // "c:"
    const std::string rest = sub.substr(2);              // "\...\Sub"
    const char missing = MissingDrive();
    ASSERT_NE(0, missing) << "every drive letter from Q to Y is taken";
    const std::string missingPath = std::string(1, missing) + ":" + rest;

    struct Case {
        const char* what;
        std::string path;
        DriveInPath rule;
        bool entered;
    } cases[] = {
        {"whole path, letter and colon", sub, DriveInPath::kLetterColon, true},
        {"whole path, up to the colon", sub, DriveInPath::kUpToColon, true},
        {"relative name", "Sub", DriveInPath::kLetterColon, true},
        {"relative name, no colon", "Sub", DriveInPath::kUpToColon, true},
        // Only the first character names the drive: "cc:\x" is drive c for diff...
        {"first character before a later colon", drive.substr(0, 1) + drive + rest, DriveInPath::kUpToColon, true},
        // ...and no path at all otherwise.
        {"letter not followed by the colon", drive.substr(0, 1) + drive + rest, DriveInPath::kLetterColon, false},
        {"a missing drive", missingPath, DriveInPath::kLetterColon, false},
        {"a missing drive, up to the colon", missingPath, DriveInPath::kUpToColon, false},
        {"a missing directory", dir.Path("Gone"), DriveInPath::kLetterColon, false},
        {"a missing directory, up to the colon", dir.Path("Gone"), DriveInPath::kUpToColon, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(SetCurrentDirectoryA(dir.path().c_str()));
        EXPECT_EQ(c.entered, EnterDirectory(c.path.c_str(), c.rule)) << c.path;
        // Windows compares names without regard to case.
        EXPECT_EQ(0, _stricmp((c.entered ? sub : dir.path()).c_str(), Current().c_str())) << c.path;
    }
}

}   // namespace
