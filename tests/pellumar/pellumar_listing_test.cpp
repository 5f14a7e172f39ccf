// The listing's lines, their order and the way back from a line to its entry.
#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

#include "listing.h"
#include "scratch.h"

namespace {

// Sets only name, size, write time and the directory flag; every other attribute keeps its
// DirEntry default, which the tests below expect to show as "-rw---".
DirEntry Entry(const std::string& name, uint64_t size = 0, int64_t time = 0, bool directory = false)
{
    DirEntry entry;
    entry.name = name;
    entry.size = size;
    entry.writeTime = time;
    entry.directory = directory;
    return entry;
}

TEST(ModeString, AttributesMakeTheirLetters)
{
    // The mode has six characters: 'd' or '-', then 'r', then '-' instead of 'w' when read-only,
    // then one attribute letter or '-', then "--".
    struct Case {
        bool directory, readOnly, archive, hidden, system;
        const char* mode;
    } cases[] = {
        {false, false, true, false, false, "-rwa--"},
        {false, true, false, false, false, "-r----"},
        {true, false, false, false, false, "drw---"},
        {false, false, true, true, false, "-rwh--"},   // hidden wins over archive
        {false, false, false, true, true, "-rws--"},   // system wins over hidden
        {false, false, false, false, false, "-rw---"},
        {true, true, false, false, false, "dr----"},
    };
    for (const Case& c : cases) {
        DirEntry entry;
        entry.directory = c.directory;
        entry.readOnly = c.readOnly;
        entry.archive = c.archive;
        entry.hidden = c.hidden;
        entry.system = c.system;
        EXPECT_EQ(ModeString(entry), c.mode);
    }
}

TEST(LongLine, FieldsAndTheirFormat)
{
    // tm_mon counts from zero and tm_year from 1900, so day 5, month 2 and year 96 show as
    // 05/03/1996.
    struct tm when = {};
    when.tm_mday = 5;
    when.tm_mon = 2;
    when.tm_year = 96;
    when.tm_hour = 14;
    when.tm_min = 7;
    DirEntry entry = Entry("ReadMe.TXT", 1234);
    entry.archive = true;
    EXPECT_EQ(LongLine(entry, &when), "-rwa--       1234    05/03/1996 14:07    readme.txt");
    // With no time given, each date field becomes "NULL" padded to the same width, so the name
    // starts at the same column as in the dated line.
    EXPECT_EQ(LongLine(entry, nullptr), "-rwa--       1234    NULL       NULL     readme.txt");
}

TEST(LongLine, LargeSizesShowUnsigned)
{
    struct tm when = {};
    when.tm_mday = 1;
    when.tm_year = 100;
    struct Case {
        uint64_t size;
        const char* shown;
    } cases[] = {
        {3221225472ULL, "3221225472"},       // 3 GB: past a signed 32-bit size
        {4294967296ULL + 5, "4294967301"},   // past 32 bits altogether
        {0, "        0"},
    };
    for (const Case& c : cases) {
        std::string line = LongLine(Entry("big.bin", c.size), &when);
        // Blanks are required on both sides of the digits, so a size that wrapped or went negative
        // would not match; the 0 case checks the padding to the right.
        EXPECT_NE(line.find(std::string("  ") + c.shown + "    "), std::string::npos) << line;
        std::string mode, name;
        // Even ten-digit sizes must leave the line parseable back to its name.
        ASSERT_TRUE(SplitListLine(line, mode, name));
        EXPECT_EQ(name, "big.bin");
    }
}

TEST(LongLine, NameLowersOnlyLetters)
{
    // Only A to Z are lowered; the two bytes above 0x7F pass through unchanged.
    EXPECT_EQ(LowerName("A-Z_\xC4\xD6.TxT"), "a-z_\xC4\xD6.txt");
    // Short lines add "/" to directories and keep blanks.
    EXPECT_EQ(ShortLine(Entry("Sub Dir", 0, 0, true)), "sub dir/");
    EXPECT_EQ(ShortLine(Entry("FILE.C")), "file.c");
}

TEST(SplitListLine, ParsesBackWhatTheListShows)
{
    struct tm when = {};
    when.tm_mday = 9;
    when.tm_year = 120;
    // The inner double blank and ".." check that the whole name comes back unchanged.
    for (const char* name : {"a", "name with  inner blanks.txt", "..", "x-y.z"}) {
        // Both the dated and the "NULL" layouts must parse.
        for (const struct tm* local : {static_cast<const struct tm*>(&when), static_cast<const struct tm*>(nullptr)}) {
            DirEntry entry = Entry(name, 42);
            std::string mode, parsed;
            ASSERT_TRUE(SplitListLine(LongLine(entry, local), mode, parsed));
            EXPECT_EQ(mode, "-rw---");
            EXPECT_EQ(parsed, name);
        }
    }
    std::string mode, name;
    // Neither the header nor an empty line counts as an entry.
    EXPECT_FALSE(SplitListLine("Total 3", mode, name));
    EXPECT_FALSE(SplitListLine("", mode, name));
}

TEST(SelectedFilePath, OnlyPlainFilesJoinedToTheDirectory)
{
    struct tm when = {};
    std::string file = LongLine(Entry("readme.txt"), &when);
    std::string dir = LongLine(Entry("sub", 0, 0, true), &when);
    struct Case {
        const char* cwd;
        std::string line;
        const char* realName;
        bool found;
        const char* path;
    } cases[] = {
        {"c:\\", file, "readme.txt", true, "c:\\readme.txt"},
        {"c:\\work", file, "readme.txt", true, "c:\\work\\readme.txt"},
        {"c:\\work", dir, "sub", false, ""},
        {"c:\\work", "Total 2", "", false, ""},
    };
    for (const Case& c : cases) {
        std::string path = "untouched";
        // A backslash joins the directory and the name only when the directory has none at its
        // end; for a directory line or the header, false is returned and path stays "untouched".
        EXPECT_EQ(SelectedFilePath(c.cwd, c.line, c.realName, path), c.found) << c.line;
        EXPECT_EQ(path, c.found ? c.path : "untouched");
    }
}

TEST(SelectedLongLine, ShortEntriesSitOneBelowInTheLongList)
{
    // When the first argument is true, the second is returned as it is. Otherwise the third is
    // shifted by the header: short index 2 becomes long index 3, and -1 stays -1.
    EXPECT_EQ(SelectedLongLine(true, 3, -1), 3);
    EXPECT_EQ(SelectedLongLine(true, -1, 2), -1);
    EXPECT_EQ(SelectedLongLine(false, 0, 0), 1);
    EXPECT_EQ(SelectedLongLine(false, 5, 2), 3);
    EXPECT_EQ(SelectedLongLine(false, 0, -1), -1);
}

std::vector<std::string> Names(const Listing& listing)
{
    std::vector<std::string> names;
    // Starts at 1 to skip the "Total" header.
    for (size_t i = 1; i < listing.longLines.size(); ++i) {
        std::string mode, name;
        EXPECT_TRUE(SplitListLine(listing.longLines[i], mode, name));
        names.push_back(name);
    }
    return names;
}

TEST(BuildListing, SortOrders)
{
    // "huge" is above 2^31, so a signed 32-bit size would sort it wrongly; "." and ".." sort among
    // the rest rather than first.
    std::vector<DirEntry> entries = {
        Entry("b.txt", 10, 300),
        Entry("A.txt", 10, 100),
        Entry("huge", 3221225472ULL, 50),
        Entry("sub", 0, 400, true),
        Entry("c.txt", 700, 300),
        Entry("-dash", 1, 200),
        Entry(".", 0, 10, true),
        Entry("..", 0, 20, true),
    };
    struct Case {
        int key;
        std::vector<std::string> names;
    } cases[] = {
        {kSortByName, {"-dash", ".", "..", "a.txt", "b.txt", "c.txt", "huge", "sub"}},
        // Larger first as unsigned 64-bit; equal sizes and directories by name.
        {kSortBySize, {"huge", "c.txt", "a.txt", "b.txt", "-dash", ".", "..", "sub"}},
        // Later first; equal times by name.
        {kSortByTime, {"sub", "b.txt", "c.txt", "-dash", "a.txt", "huge", "..", "."}},
    };
    for (const Case& c : cases) {
        Listing listing = BuildListing(entries, kShowAll, c.key);
        // The header counts every shown entry, so it reads 8 for all three sort keys.
        EXPECT_EQ(listing.longLines[0], "Total 8");
        EXPECT_EQ(Names(listing), c.names) << "key " << c.key;
        ASSERT_EQ(listing.shortLines.size(), 8u);
        // Short line i belongs to long line i + 1, and that long line's leading 'd' tells which
        // short lines end in "/".
        for (size_t i = 0; i < listing.shortLines.size(); ++i) {
            bool directory = listing.longLines[i + 1][0] == 'd';
            EXPECT_EQ(listing.shortLines[i], directory ? c.names[i] + "/" : c.names[i]);
        }
    }
}

TEST(BuildListing, ShowFiltersAndTheLimit)
{
    std::vector<DirEntry> entries = {Entry("a"), Entry("d", 0, 0, true), Entry("b"), Entry("..", 0, 0, true)};
    // The directory-only view keeps "..".
    EXPECT_EQ(Names(BuildListing(entries, kShowDirectories, kSortByName)), (std::vector<std::string>{"..", "d"}));
    EXPECT_EQ(Names(BuildListing(entries, kShowFiles, kSortByName)), (std::vector<std::string>{"a", "b"}));

    std::vector<DirEntry> many;
    for (int i = 0; i < 1100; ++i)
        many.push_back(Entry("f" + std::to_string(i)));
    many.push_back(Entry("zdir", 0, 0, true));
    // 1101 entries give 1024 lines in both lists, so the cap applies to each list.
    Listing listing = BuildListing(many, kShowAll, kSortByName);
    EXPECT_EQ(listing.longLines[0], "Total 1024");
    EXPECT_EQ(listing.shortLines.size(), 1024u);
    // The limit counts what is shown: the directory found after 1100 files
    // is the only one shown with directories only.
    EXPECT_EQ(BuildListing(many, kShowDirectories, kSortByName).longLines[0], "Total 1");
}

TEST(BuildListing, ShortColumnFollowsTheLongestName)
{
    // The short column is at least 12 wide; the 20-character name widens it to 20.
    EXPECT_EQ(BuildListing({Entry("a.c"), Entry("b.h")}, kShowAll, kSortByName).longestShort, 12u);
    EXPECT_EQ(BuildListing({Entry("a.c"), Entry("twenty-characters.xy")}, kShowAll, kSortByName).longestShort, 20u);
}

TEST(BuildListing, ListsAScratchDirectory)
{
    TempDir scratch;
    WriteBytes(scratch.Path("One.TXT"), "12345");
    WriteBytes(scratch.Path("two.c"), "");
    MakeDir(scratch.Path("Sub"));
    // This overload matches its pattern in the current directory, so the guard moves there and
    // moves back when the test ends.
    CurrentDirectoryGuard inside(scratch.path());

    Listing all = BuildListing("*.*", kShowAll, kSortByName);
    // A real directory search also yields "." and "..".
    EXPECT_EQ(Names(all), (std::vector<std::string>{".", "..", "one.txt", "sub", "two.c"}));
    EXPECT_EQ(all.longLines[0], "Total 5");
    EXPECT_EQ(all.shortLines, (std::vector<std::string>{"./", "../", "one.txt", "sub/", "two.c"}));
    // Index 3 is one.txt: the header comes first, then "." and "..".
    const std::string& one = all.longLines[3];
    EXPECT_EQ(one.substr(0, 3), "-rw");
    // Characters 6 to 20 hold the size, here 5, right-aligned and followed by four blanks.
    EXPECT_EQ(one.substr(6, 15), "          5    ");

    EXPECT_EQ(Names(BuildListing("*.txt", kShowAll, kSortByName)), (std::vector<std::string>{"one.txt"}));
    // When nothing matches, only the header remains.
    EXPECT_EQ(BuildListing("*.none", kShowAll, kSortByName).longLines, (std::vector<std::string>{"Total 0"}));
    // Three directories: ".", ".." and "sub".
    EXPECT_EQ(BuildListing("*.*", kShowDirectories, kSortByName).longLines[0], "Total 3");
}

}
