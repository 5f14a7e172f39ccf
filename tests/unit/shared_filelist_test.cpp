/*
 * Tests the expansion of a whitespace-separated file specification into the global list
 * g_fileNames / g_fileCount, run inside a fresh temporary directory that the fixture makes
 * current. Each test creates files, calls ExpandFileList and compares the whole list with the
 * names expected. It also checks the return value (1 when anything was listed, 0 when nothing was)
 * and the messages recorded. Together the cases fix the word order, case-blind sorting within each
 * word, lowercasing of found names, leaving out directories, a cap of 1024 names and a
 * 259-character word limit. A last test calls CompareFileNames directly on its two-part slots.
 */
#include <io.h>
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <string>
#include <vector>

#include "filelist.h"
#include "unit_support.h"

namespace {
// The only message any test expects; a spec that lists nothing must record exactly this one, once,
// however many words it had.
const char kCantOpen[] = "Cant open specified input file";

// Copies only the first g_fileCount slots, so slots left over from a longer earlier list never
// show up in a comparison.
std::vector<std::string> Listed()
{
    return std::vector<std::string>(g_fileNames, g_fileNames + g_fileCount);
}

// The cast to unsigned char keeps tolower defined for bytes above 127; used to lower the directory
// search's names the way the list is expected to.
std::string Lowered(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// m_dir is built before m_inside, so the temporary directory exists before it is made current;
// m_inside is destroyed before m_dir.
class FileListTest : public ::testing::Test {
protected:
    FileListTest() : m_inside(m_dir.path()) {}

    // Every file holds the single byte "x"; only names matter here, never contents.
    void Make(const std::string& name) { WriteFileBytes(m_dir.Path(name), "x"); }
    void MakeDir(const std::string& name) { ASSERT_TRUE(CreateDirectoryA(m_dir.Path(name).c_str(), nullptr)); }

    TempDir m_dir;
    CurrentDirectory m_inside;
    MessageRecorder m_messages;
};

// Each word is expanded on its own and the groups follow the word order, so "*.dat *.txt" puts
// every .dat name before any .txt name. Names are sorted only within a word; "_u.txt" comes before
// "a.txt" because '_' (0x5F) is below 'a' (0x61). Repeated words repeat their names, runs of
// blanks separate words, and a word that matches nothing just adds nothing.
TEST_F(FileListTest, WordsKeepTheirOrderAndEachWordIsSorted)
{
    for (const char* name : {"z.txt", "m.txt", "b.txt", "a.txt", "_u.txt", "k.dat", "c.dat"})
        Make(name);
    struct Case {
        const char* spec;
        std::vector<std::string> names;
    } cases[] = {
        {"b.txt a.txt", {"b.txt", "a.txt"}},
        {"*.txt", {"_u.txt", "a.txt", "b.txt", "m.txt", "z.txt"}},
        {"*.dat *.txt", {"c.dat", "k.dat", "_u.txt", "a.txt", "b.txt", "m.txt", "z.txt"}},
        {"z.txt *.dat a.txt", {"z.txt", "c.dat", "k.dat", "a.txt"}},
        {"a.txt a.txt", {"a.txt", "a.txt"}},
        {"  b.txt   a.txt  ", {"b.txt", "a.txt"}},
        {"b.txt \t a.txt", {"b.txt", "a.txt"}},
        {"nothing.here b.txt", {"b.txt"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spec);
        // Cleared for each case so that a message from one case cannot be counted against the
        // next.
        m_messages.clear();
        EXPECT_EQ(1, ExpandFileList(c.spec));
        EXPECT_EQ(c.names, Listed());
        // A word such as "nothing.here" that finds nothing brings no message as long as another
        // word of the spec found something.
        EXPECT_TRUE(m_messages.messages().empty());
    }
}

TEST_F(FileListTest, NamesAreLowerCasedAndSortedWithoutRegardToCase)
{
    for (const char* name : {"MiXeD.TXT", "b.txt", "A.TXT", "Zeta.Txt"})
        Make(name);
    EXPECT_EQ(1, ExpandFileList("*.txt"));
    EXPECT_EQ((std::vector<std::string>{"a.txt", "b.txt", "mixed.txt", "zeta.txt"}), Listed());
    // An exact name written in another case still finds the file, and the listed name is the
    // lowered one: "MIXED.txt" gives "mixed.txt".
    EXPECT_EQ(1, ExpandFileList("MIXED.txt"));
    EXPECT_EQ(std::vector<std::string>{"mixed.txt"}, Listed());
}

// A word's directory part stays in the names it gives, as it was written,
// so that each name opens the file found there; only the name the search
// gives is lowered.
TEST_F(FileListTest, NamesKeepTheDirectoryPartOfTheirWord)
{
    Make("x.txt");
    MakeDir("Sub");
    Make("Sub\\x.txt");
    Make("Sub\\B.TXT");
    MakeDir("Sub\\deeper");
    const std::string root = m_dir.path();
    // The first two characters of the absolute temporary path are its drive letter and colon.
    const std::string drive = root.substr(0, 2);   // "c:" names that drive's current directory
    struct Case {
        std::string spec;
        std::vector<std::string> names;
    } cases[] = {
        {"Sub\\x.txt", {"Sub\\x.txt"}},
        {"sub\\*.*", {"sub\\b.txt", "sub\\x.txt"}},
        {"SUB/X.TXT x.txt", {"SUB/x.txt", "x.txt"}},
        {".\\Sub\\..\\x.txt", {".\\Sub\\..\\x.txt"}},
        {root + "\\Sub\\*.txt", {root + "\\Sub\\b.txt", root + "\\Sub\\x.txt"}},
        {drive + "X.TXT", {drive + "x.txt"}},
        {"Sub\\*", {"Sub\\b.txt", "Sub\\x.txt"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spec);
        EXPECT_EQ(1, ExpandFileList(c.spec.c_str()));
        EXPECT_EQ(c.names, Listed());
    }
    // From the subdirectory, its parent's file by a relative name.
    CurrentDirectory inSub(m_dir.Path("Sub"));
    // After the change into Sub, a relative ".." word reaches the parent's x.txt and keeps its
    // prefix, while the plain "x.txt" finds Sub's own file.
    EXPECT_EQ(1, ExpandFileList("..\\x.txt x.txt"));
    EXPECT_EQ((std::vector<std::string>{"..\\x.txt", "x.txt"}), Listed());
    EXPECT_TRUE(m_messages.messages().empty());
    // "deeper" is a directory, nosuch does not exist, and "Sub\\" is looked up from inside Sub, so
    // no word lists a file; one message is recorded for the whole spec.
    EXPECT_EQ(0, ExpandFileList("deeper nosuch\\x.txt Sub\\"));
    EXPECT_EQ(std::vector<std::string>{kCantOpen}, m_messages.messages());
}

TEST_F(FileListTest, DirectoriesAreLeftOut)
{
    Make("one.txt");
    Make("two");
    MakeDir("sub");
    MakeDir("dir.txt");
    // "*.*" also lists "two", which has no dot, while the directories sub and dir.txt stay out
    // even where their names match.
    EXPECT_EQ(1, ExpandFileList("*.*"));
    EXPECT_EQ((std::vector<std::string>{"one.txt", "two"}), Listed());
    EXPECT_EQ(1, ExpandFileList("*.txt"));
    EXPECT_EQ(std::vector<std::string>{"one.txt"}, Listed());
}

TEST_F(FileListTest, NoMatchEmptiesTheListWithAMessage)
{
    Make("a.txt");
    MakeDir("only");
    // Empty, blank-only, no wildcard match, a directory only, and a tab inside what is then a
    // single word.
    const char* specs[] = {"", "   ", "*.none", "only", "a.txt\tb.txt"};
    for (const char* spec : specs) {
        SCOPED_TRACE(spec);
        // A non-empty list is made first, so the failing call is seen to empty an existing list
        // and not merely to leave an empty one alone.
        ASSERT_EQ(1, ExpandFileList("a.txt"));   // a list to be replaced
        m_messages.clear();
        EXPECT_EQ(0, ExpandFileList(spec));
        EXPECT_EQ(0, g_fileCount);
        EXPECT_EQ(std::vector<std::string>{kCantOpen}, m_messages.messages());
    }
}

TEST_F(FileListTest, AtMost1024NamesFromTheStartOfTheDirectorySearch)
{
    // 7919 and 1500 share no factor, so (i * 7919) % 1500 hits each of 0..1499 exactly once: 1500
    // distinct names, created in a scrambled order.
    for (int i = 0; i < 1500; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "F%04d.dat", (i * 7919) % 1500);
        Make(name);
    }
    // The names that make the list are the first 1024 the platform's
    // directory search returns, whatever its order.
    std::vector<std::string> expected;
    struct _finddata_t entry;
    intptr_t search = _findfirst("*", &entry);
    ASSERT_NE(-1, search);
    do {
        // Mirrors the cap: the first 1024 non-directory entries in the search's own order,
        // lowered, then sorted as the list is.
        if (!(entry.attrib & _A_SUBDIR) && expected.size() < 1024)
            expected.push_back(Lowered(entry.name));
    } while (_findnext(search, &entry) == 0);
    _findclose(search);
    std::sort(expected.begin(), expected.end());

    // The first word already fills all 1024 slots, so "f0001.dat" adds nothing and brings no
    // message, and the count stays at 1024.
    EXPECT_EQ(1, ExpandFileList("* f0001.dat"));
    EXPECT_EQ(1024, g_fileCount);
    EXPECT_EQ(expected, Listed());
    EXPECT_TRUE(m_messages.messages().empty());
}

TEST_F(FileListTest, WordsLongerThan259CharactersNameNothing)
{
    Make("a.txt");
    Make("ab.txt");
    std::string dots;
    for (int i = 0; i < 127; ++i)
        dots += ".\\";
    // 127 pairs of ".\\" make 254 characters; "a.txt" adds 5 for 259, and "ab.txt" adds 6 for 260.
    std::string longest = dots + "a.txt";    // 259 characters
    std::string tooLong = dots + "ab.txt";   // 260 characters
    ASSERT_EQ(259u, longest.size());
    ASSERT_EQ(260u, tooLong.size());

    EXPECT_EQ(1, ExpandFileList(longest.c_str()));
    EXPECT_EQ(std::vector<std::string>{longest}, Listed());

    EXPECT_EQ(0, ExpandFileList(tooLong.c_str()));
    EXPECT_EQ(std::vector<std::string>{kCantOpen}, m_messages.messages());

    // A word of 3260 characters comes first; it lists nothing, and the following "ab.txt" is still
    // found and listed alone.
    std::string mixed = tooLong + std::string(3000, 'x') + " ab.txt";
    EXPECT_EQ(1, ExpandFileList(mixed.c_str()));
    EXPECT_EQ(std::vector<std::string>{"ab.txt"}, Listed());
}

// Slots hold the listed name and, behind its NUL, the real one; names that
// differ only in case keep the byte order of their real names.
TEST(CompareFileNames, IgnoresCaseThenTheRealNamesDecide)
{
    char a[] = "alpha.txt\0Alpha.TXT";
    char b[] = "alpha.txt\0alpha.txt";
    char c[] = "beta\0BETA";
    char* pa = a;
    char* pb = b;
    char* pc = c;
    // The listed halves are equal, so the real halves decide: 'A' (0x41) sorts before 'a' (0x61).
    EXPECT_LT(CompareFileNames(&pa, &pb), 0);
    EXPECT_GT(CompareFileNames(&pb, &pa), 0);
    EXPECT_EQ(0, CompareFileNames(&pa, &pa));
    // The listed name decides before the real one: "alpha.txt" comes before "beta" even though the
    // real "BETA" would sort first by its bytes.
    EXPECT_LT(CompareFileNames(&pa, &pc), 0);
    EXPECT_GT(CompareFileNames(&pc, &pb), 0);
}
}   // namespace
