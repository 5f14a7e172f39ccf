// Names that differ only in letter case (README beside readme), which a
// drive that tells letter case apart holds as two files: the listing shows
// both as "readme", and every command acts on the entry that was selected.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "filecopy.h"
#include "launch.h"
#include "listing.h"
#include "platform.h"
#include "scratch.h"

namespace {

const std::vector<CaseTwin> kTwins = {
    {"README", "the upper-case README\n"},
    {"readme", "lower\n"},
};

const char kNoTwins[] = "this file system takes README and readme for one file";

std::string Read(const std::string& path)
{
    std::string bytes;
    return ReadBytes(path, bytes) ? bytes : "<missing>";
}

// The twins in a fresh scratch directory, which is current while it lives.
struct TwinDir {
    TempDir scratch;
    bool held;
    std::string cwd;
    TwinDir() : held(WriteCaseTwins(scratch, kTwins)), cwd(scratch.path()) {}
    std::string Path(const std::string& name) const { return scratch.Path(name); }
};

TEST(CaseTwins, TheListingShowsBothLoweredAndKeepsWhichIsWhich)
{
    TwinDir dir;
    if (!dir.held)
        GTEST_SKIP() << kNoTwins;
    WriteBytes(dir.Path("Other.TXT"), "other\n");
    CurrentDirectoryGuard inside(dir.cwd);
    std::string cwd = platform::CurrentDirectory();

    Listing listing = BuildListing("*.*", kShowFiles, kSortByName);
    ASSERT_EQ(listing.shortLines, (std::vector<std::string>{"other.txt", "readme", "readme"}));
    // Names equal but for letter case stand in byte order, however the
    // system delivered them.
    ASSERT_EQ(listing.names, (std::vector<std::string>{"Other.TXT", "README", "readme"}));
    for (size_t i = 1; i < 3; ++i) {
        const CaseTwin& twin = kTwins[i - 1];
        std::string path;
        ASSERT_TRUE(SelectedFilePath(cwd, listing.longLines[i + 1], listing.names[i], path));
        EXPECT_EQ(path, JoinPath(cwd, twin.name));
        EXPECT_EQ(ActingName(cwd, twin.name), twin.name);
    }
    // A name with no twin keeps the lowered name the listing shows wherever
    // that name still opens it.
    std::string otherBytes;
    bool loweredOpens = ReadBytes("other.txt", otherBytes);
    EXPECT_EQ(ActingName(cwd, "Other.TXT"), loweredOpens ? "other.txt" : "Other.TXT");
    std::string mode, name;
    EXPECT_FALSE(SelectedEntry(cwd, listing.longLines[0], "", mode, name)) << "the total line";
}

TEST(CaseTwins, DeleteAndCopyTakeTheSelectedTwinOnly)
{
    for (const CaseTwin& chosen : kTwins) {
        TwinDir dir;
        if (!dir.held)
            GTEST_SKIP() << kNoTwins;
        MakeDir(dir.Path("dst"));
        CurrentDirectoryGuard inside(dir.cwd);
        const CaseTwin& other = &chosen == &kTwins[0] ? kTwins[1] : kTwins[0];
        std::string name = ActingName(platform::CurrentDirectory(), chosen.name);

        RecordingUi ui;
        CopyFiles(name, "dst", ui);
        EXPECT_TRUE(ui.messages.empty()) << chosen.name;
        EXPECT_EQ(Read(dir.Path("dst") + platform::Separator() + "readme"), chosen.bytes) << chosen.name;

        EXPECT_TRUE(DeleteNamedFiles(name, true, ui));
        EXPECT_EQ(ui.prompts, (std::vector<std::string>{"delete file: readme"}));
        EXPECT_TRUE(ui.messages.empty()) << chosen.name;
        std::vector<std::string> left = {"dst", other.name};
        std::sort(left.begin(), left.end());
        EXPECT_EQ(NamesIn(dir.cwd), left) << chosen.name;
        EXPECT_EQ(Read(dir.Path(other.name)), other.bytes) << chosen.name;
    }
}

TEST(CaseTwins, TheShortFormReachesTheSelectedFile)
{
    // Long names, so that a system that keeps 8.3 aliases makes one for
    // each; twins may be given the same alias.
    const std::vector<CaseTwin> twins = {
        {"Kconfig Debug.txt", "first twin\n"},
        {"kconfig debug.txt", "second\n"},
    };
    TempDir scratch;
    if (!WriteCaseTwins(scratch, twins))
        GTEST_SKIP() << "this file system takes names differing only in letter case for one file";
    for (const CaseTwin& twin : twins) {
        std::string path = scratch.Path(twin.name);
        ToShortName(path);
        EXPECT_EQ(Read(path), twin.bytes) << twin.name << " became " << path;
        std::string file =
            FileForLauncher(scratch.Path(twin.name), kShortForm, platform::ShortAlias, platform::SameFile);
        EXPECT_EQ(Read(file), twin.bytes) << twin.name << " became " << file;
    }
}

// Made-up aliases and a made-up answer to "one file?", for the order in
// which the short form is tried.
std::string TwinAlias(const std::string&)
{
    return "KCON~HSI.TXT";
}
std::vector<std::string> g_reachesTheFile;
bool ReachesTheFile(const std::string& a, const std::string&)
{
    for (const std::string& path : g_reachesTheFile)
        if (path == a)
            return true;
    return false;
}

TEST(ToShortName, TakesAShortPathOnlyWhereItReachesTheFile)
{
    struct Case {
        const char* what;
        std::vector<std::string> reaching;
        const char* result;
    } cases[] = {
        {"the lowered short path", {"z:\\src\\linux\\kcon~hsi.txt"}, "z:\\src\\linux\\kcon~hsi.txt"},
        {"the directory as it is spelled", {"z:\\src\\Linux\\kcon~hsi.txt"}, "z:\\src\\Linux\\kcon~hsi.txt"},
        {"neither: the long path", {}, "z:\\src\\Linux\\Kconfig Debug.txt"},
    };
    for (const Case& c : cases) {
        g_reachesTheFile = c.reaching;
        std::string path = "z:\\src\\Linux\\Kconfig Debug.txt";
        ToShortName(path, TwinAlias, ReachesTheFile);
        EXPECT_EQ(path, c.result) << c.what;
    }
    g_reachesTheFile.clear();
}

}
