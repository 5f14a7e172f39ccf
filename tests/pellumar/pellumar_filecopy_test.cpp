// Copy and delete over a scratch tree: what arrives where, what is refused,
// and that no failure loses or truncates a file.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "fault_sweep.h"
#include "filecopy.h"
#include "fileout.h"
#include "platform.h"
#include "scratch.h"

namespace {

// Arms the tool library's write fault for one copy: the writes fail after
// the first block, or the close does; disarmed when the object goes.
class ArmedFault {
public:
    // Only one fault is armed per copy: when both flags are set the write fault wins, and when
    // neither is set nothing is armed, though the destructor still disarms.
    ArmedFault(bool failWrite, bool failClose)
    {
        if (failWrite)
            ArmWriteFault(WriteFault::kWrite, 512);
        else if (failClose)
            ArmWriteFault(WriteFault::kClose, 0);
    }
    // Disarming on every exit keeps a fault from reaching the reads and listings that check the
    // result, or the next case's copy.
    ~ArmedFault() { ArmWriteFault(WriteFault::kNone); }
};

// A character device every system has, spelled as a user types it.
#ifdef _WIN32
const char kDevice[] = "NUL";
const char kDeviceTarget[] = "nul";   // the copy lowers the target's name
#else
const char kDevice[] = "/dev/null";
// Elsewhere the device keeps the name as typed, so the expected message repeats it unchanged.
const char kDeviceTarget[] = "/dev/null";
#endif

// A one-character string of the platform's separator, used to build words with a directory part in
// the form the user would type them.
std::string Sep()
{
    return std::string(1, platform::Separator());
}

// The scratch tree every case starts from, the scratch directory current:
//   a.txt b.txt all.txt big.dat   (contents named after the file)
//   sub/ a.txt c.txt hidden.txt deeper/ inner.txt
//   dst/
struct Tree {
    TempDir scratch;
    // 5000 'q' bytes plus "end" makes 5003 bytes, far past the first block, so an armed write
    // fault strikes in the middle of the copy rather than before it.
    std::string big = std::string(5000, 'q') + "end";
    Tree()
    {
        WriteBytes(scratch.Path("a.txt"), "top a\n");
        WriteBytes(scratch.Path("b.txt"), "top b\n");
        WriteBytes(scratch.Path("all.txt"), "all\n");
        WriteBytes(scratch.Path("big.dat"), big);
        MakeDir(scratch.Path("sub"));
        WriteBytes(scratch.Path("sub/a.txt"), "sub a\n");
        WriteBytes(scratch.Path("sub/c.txt"), "sub c\n");
        WriteBytes(scratch.Path("sub/hidden.txt"), "sub hidden\n");
        MakeDir(scratch.Path("sub/deeper"));
        WriteBytes(scratch.Path("sub/deeper/inner.txt"), "inner\n");
        MakeDir(scratch.Path("dst"));
    }
    // A file that cannot be read yields "<missing>", so a lost or absent file fails the content
    // check visibly instead of matching an empty expectation.
    std::string Read(const std::string& relative) const
    {
        std::string bytes;
        return ReadBytes(scratch.Path(relative), bytes) ? bytes : "<missing>";
    }
};

struct CopyCase {
    const char* what;
    std::string from, to;
    bool failWrite, failClose;
    std::vector<std::pair<std::string, std::string>> files;   // relative path, content after
    std::vector<std::string> topNames;                        // names in the scratch root after
    std::vector<std::string> dstNames;                        // names in dst after
    // Expected user messages, compared after backslashes become slashes and both lists are sorted.
    std::vector<std::string> messages;
};

TEST(CopyFiles, TableOverAScratchTree)
{
    // The scratch root's names in sorted order, the order NamesIn's result is compared in; only
    // the file-to-file case adds a name to it.
    const std::vector<std::string> top = {"a.txt", "all.txt", "b.txt", "big.dat", "dst", "sub"};
    // A throwaway Tree supplies the same bytes that every case's fresh tree writes to big.dat.
    const std::string big = Tree().big;
    // Several cases show the last source winning: "a.txt b.txt" onto one file leaves "top b", and
    // "*.txt" onto all.txt copies a.txt, refuses all.txt itself, then copies b.txt over it. A
    // directory copy takes only its files, so deeper never reaches dst, and a device target
    // creates no file anywhere.
    std::vector<CopyCase> cases = {
        {"file to file",
         "a.txt",
         "new.txt",
         false,
         false,
         {{"new.txt", "top a\n"}, {"a.txt", "top a\n"}},
         {"a.txt", "all.txt", "b.txt", "big.dat", "dst", "new.txt", "sub"},
         {},
         {}},
        {"file to an existing file", "a.txt", "b.txt", false, false, {{"b.txt", "top a\n"}}, top, {}, {}},
        {"files to a directory",
         "*.txt",
         "dst",
         false,
         false,
         {{"dst/a.txt", "top a\n"}, {"dst/all.txt", "all\n"}},
         top,
         {"a.txt", "all.txt", "b.txt"},
         {}},
        {"a pattern onto one file",
         "a.txt b.txt",
         "dst" + Sep() + "one.txt",
         false,
         false,
         {{"dst/one.txt", "top b\n"}},
         top,
         {"one.txt"},
         {}},
        {"directory to directory",
         "sub",
         "dst",
         false,
         false,
         {{"dst/a.txt", "sub a\n"}, {"dst/c.txt", "sub c\n"}},
         top,
         {"a.txt", "c.txt", "hidden.txt"},
         {}},
        {"in place", "big.dat", "", false, false, {{"big.dat", big}}, top, {}, {}},
        {"a word with a directory part",
         "sub" + Sep() + "*.txt",
         "dst",
         false,
         false,
         {{"dst/a.txt", "sub a\n"}, {"a.txt", "top a\n"}},
         top,
         {"a.txt", "c.txt", "hidden.txt"},
         {}},
        {"onto itself through the directory",
         "a.txt",
         ".",
         false,
         false,
         {{"a.txt", "top a\n"}},
         top,
         {},
         {"cant copy a.txt onto itself"}},
        {"a directory onto itself",
         "sub",
         "sub",
         false,
         false,
         {{"sub/a.txt", "sub a\n"}, {"sub/c.txt", "sub c\n"}},
         top,
         {},
         {"cant copy sub/a.txt onto itself",
          "cant copy sub/c.txt onto itself",
          "cant copy sub/hidden.txt onto itself"}},
        {"a list holding its own target",
         "*.txt",
         "all.txt",
         false,
         false,
         {{"all.txt", "top b\n"}, {"a.txt", "top a\n"}, {"b.txt", "top b\n"}},
         top,
         {},
         {"cant copy all.txt onto itself"}},
        {"a write failure in place keeps the source",
         "big.dat",
         "",
         true,
         false,
         {{"big.dat", big}},
         top,
         {},
         {"cant write big.dat"}},
        {"a close failure in place keeps the source",
         "big.dat",
         "",
         false,
         true,
         {{"big.dat", big}},
         top,
         {},
         {"cant write big.dat"}},
        {"a write failure keeps the old target",
         "big.dat",
         "a.txt",
         true,
         false,
         {{"a.txt", "top a\n"}, {"big.dat", big}},
         top,
         {},
         {"cant write a.txt"}},
        {"a file to a device", "a.txt", kDevice, false, false, {{"a.txt", "top a\n"}}, top, {}, {}},
        {"a list to a device", "*.txt big.dat", kDevice, false, false, {{"big.dat", big}}, top, {}, {}},
        {"a write failure on a device is told",
         "big.dat",
         kDevice,
         true,
         false,
         {{"big.dat", big}},
         top,
         {},
         {std::string("cant write ") + kDeviceTarget}},
        {"a close failure on a device is told",
         "a.txt",
         kDevice,
         false,
         true,
         {{"a.txt", "top a\n"}},
         top,
         {},
         {std::string("cant write ") + kDeviceTarget}},
        {"a directory to no directory", "sub", "nothing", false, false, {}, top, {}, {"usage: copy dir1 dir2"}},
        {"nothing named", "", "dst", false, false, {}, top, {}, {"Cant open specified input file"}},
        {"a missing file", "none.txt", "dst", false, false, {}, top, {}, {"Cant open specified input file"}},
    };
    for (const CopyCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own freshly built tree, so no case sees another's copies or
        // leftovers.
        Tree tree;
        // Relative words such as "a.txt" and "." resolve inside the scratch tree only while this
        // guard lives.
        CurrentDirectoryGuard inside(tree.scratch.path());
        RecordingUi ui;
        {
            // The fault lives only inside this block, so it covers the copy alone and not the
            // checks that follow.
            ArmedFault fault(c.failWrite, c.failClose);
            CopyFiles(c.from, c.to, ui);
        }
        for (const auto& file : c.files)
            EXPECT_EQ(tree.Read(file.first), file.second) << file.first;
        // No temporary file is left behind, and nothing else appears.
        EXPECT_EQ(NamesIn(tree.scratch.path()), c.topNames);
        // Listing dst catches both stray temporaries and files a failed copy should not have left.
        EXPECT_EQ(NamesIn(tree.scratch.Path("dst")), c.dstNames);
        // Every case, including the ones aimed at sub, must leave sub's four entries in place.
        EXPECT_EQ(NamesIn(tree.scratch.Path("sub")), (std::vector<std::string>{"a.txt", "c.txt", "deeper", "hidden.txt"}));
        // Messages name paths with the separator the user typed; compare
        // them with forward slashes.
        std::vector<std::string> messages = ui.messages;
        // Backslashes become slashes so one expected message fits both separators.
        for (std::string& message : messages)
            for (char& ch : message)
                if (ch == '\\')
                    ch = '/';
        // A directory's files come in the order the system lists them.
        std::sort(messages.begin(), messages.end());
        // Sorting both sides makes the comparison independent of directory order; the expected
        // lists are written already sorted.
        EXPECT_EQ(messages, c.messages);
    }
}

// A mixed-case target name is created lowered, while a source copied into a directory keeps its
// own name there.
TEST(CopyFiles, TargetsAreLowerCase)
{
    Tree tree;
    CurrentDirectoryGuard inside(tree.scratch.path());
    RecordingUi ui;
    CopyFiles("a.txt", "Copy Of A.TXT", ui);
    CopyFiles("b.txt", "dst", ui);
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(tree.Read("copy of a.txt"), "top a\n");
    EXPECT_EQ(NamesIn(tree.scratch.Path("dst")), (std::vector<std::string>{"b.txt"}));
}

// Each loop pass covers one way of naming the target: the file itself, or the directory it sits
// in.
TEST(CopyFiles, AFileOnDiskIsReplacedByANewFileNotRewritten)
{
    // A second name of the old target keeps the old bytes only when the copy
    // was put in its place; a copy written into the target would show
    // through it, and a failure half way would have cut it.
    for (const char* to : {"b.txt", "dst"}) {
        SCOPED_TRACE(to);
        Tree tree;
        CurrentDirectoryGuard inside(tree.scratch.path());
        std::string target = std::string(to) == "dst" ? "dst/a.txt" : "b.txt";
        WriteBytes(tree.scratch.Path(target), "old\n");
        std::error_code error;
        // old-name becomes a second name of the old target's bytes before the copy runs.
        std::filesystem::create_hard_link(tree.scratch.Path(target), tree.scratch.Path("old-name"), error);
        // Without a hard link the test proves nothing, so it stops here and reports the system's
        // error.
        ASSERT_FALSE(error) << error.message();
        RecordingUi ui;
        CopyFiles("a.txt", to, ui);
        EXPECT_TRUE(ui.messages.empty());
        EXPECT_EQ(tree.Read(target), "top a\n");
        // old-name still holding "old" shows the target was swapped for a new file rather than
        // overwritten in place.
        EXPECT_EQ(tree.Read("old-name"), "old\n");
    }
}

// Copies over files there already, in place, and a directory's files into
// another, with every write, flush, close and replacement failing in turn:
// each file holds what it held or its whole copy, and the user is told once.
TEST(CopyFiles, EveryStepThatFailsLeavesTheOldFileOrTheWholeCopy)
{
    const std::string big = Tree().big;
    struct Case {
        const char* what;
        const char* from;
        const char* to;
        const char* message;
    } cases[] = {
        {"over a file in a directory", "data.bin", "dst", "cant write dst*data.bin"},
        {"over a file by its name", "data.bin", "dst/old.dat", "cant write dst/old.dat"},
        {"in place", "Big.DAT", "", "cant write Big.DAT"},
        {"a directory's files over theirs", "sub", "dst", "cant write dst*.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir scratch;
        CurrentDirectoryGuard inside(scratch.path());
        FaultSweep sweep;
        sweep.directory = scratch.path();
        // Keys ending in a slash name directories; the others give each file's starting contents.
        sweep.before = {{"Big.DAT", big},
                        {"data.bin", big + "data"},
                        {"sub/", ""},
                        {"sub/a.txt", std::string(1500, 'a')},
                        {"sub/c.txt", "sub c\n"},
                        {"dst/", ""},
                        {"dst/a.txt", "old a\n"},
                        {"dst/data.bin", "old data\n"},
                        {"dst/old.dat", "old\n"}};
        // Each run builds its own recording UI and hands back the messages for the sweep to
        // compare with sweep.messages.
        sweep.run = [&] {
            RecordingUi ui;
            CopyFiles(c.from, c.to, ui);
            return ui.messages;
        };
        sweep.messages = {c.message};
        // The returned map counts, per step, how many times that step was reached.
        std::map<filesys::Step, long long> taken = SweepFaults(sweep);
        // More than one write must be counted, so the sweep reaches faults beyond the first write
        // of a file.
        EXPECT_GT(taken[filesys::Step::kWrite], 1);
        // At least one replacement must be counted, so the step that swaps the copy into place is
        // failed too.
        EXPECT_GT(taken[filesys::Step::kReplace], 0);
    }
}

// Words expand in the order typed, each pattern's matches sorted, duplicates kept (b.txt appears
// twice), directories left out, and a directory part kept on the names.
TEST(ExpandNameList, WordsInOrderNamesSortedDirectoriesLeftOut)
{
    Tree tree;
    CurrentDirectoryGuard inside(tree.scratch.path());
    RecordingUi ui;
    std::vector<std::string> names;
    // Doubled and trailing spaces between words add no empty names.
    ASSERT_TRUE(ExpandNameList("b.txt  *.txt sub" + Sep() + "c.txt ", names, ui));
    EXPECT_EQ(names, (std::vector<std::string>{"b.txt", "a.txt", "all.txt", "b.txt", "sub" + Sep() + "c.txt"}));
    // A list that matches only directories yields false and one message.
    EXPECT_FALSE(ExpandNameList("sub dst", names, ui));
    EXPECT_EQ(ui.messages, (std::vector<std::string>{"Cant open specified input file"}));
}

TEST(DeleteNamedFiles, ConfirmationYesNoCancel)
{
    struct Case {
        const char* what;
        std::vector<Answer> answers;
        bool relist;
        std::vector<std::string> left;
        size_t prompts;
    } cases[] = {
        {"yes to all", {kAnswerYes, kAnswerYes, kAnswerYes}, true, {"dst", "big.dat", "sub"}, 3},
        {"no skips one", {kAnswerNo, kAnswerYes, kAnswerNo}, true, {"a.txt", "b.txt", "big.dat", "dst", "sub"}, 3},
        {"cancel ends at once", {kAnswerYes, kAnswerCancel}, false, {"all.txt", "b.txt", "big.dat", "dst", "sub"}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Tree tree;
        CurrentDirectoryGuard inside(tree.scratch.path());
        RecordingUi ui;
        ui.answers = c.answers;
        // The upper-case pattern still matches the lower-case names; the result is false only when
        // the user cancels.
        EXPECT_EQ(DeleteNamedFiles("*.TXT", true, ui), c.relist);
        std::vector<std::string> left = c.left;
        // NamesIn's result comes back sorted, so the expected names are sorted the same way first.
        std::sort(left.begin(), left.end());
        EXPECT_EQ(NamesIn(tree.scratch.path()), left);
        std::vector<std::string> prompts = {"delete file: a.txt", "delete file: all.txt", "delete file: b.txt"};
        // The expected prompts are cut to the case's count: a cancel after a.txt means all.txt is
        // the last file asked about.
        prompts.resize(c.prompts);
        EXPECT_EQ(ui.prompts, prompts);
        // Sub keeps all four entries, so the pattern never reaches into subdirectories.
        EXPECT_EQ(NamesIn(tree.scratch.Path("sub")).size(), 4u);
    }
}

TEST(DeleteNamedFiles, AWordWithADirectoryPartDeletesThereOnly)
{
    Tree tree;
    CurrentDirectoryGuard inside(tree.scratch.path());
    RecordingUi ui;
    // With confirmation off the delete runs without prompting and deletes only in sub, leaving the
    // root's a.txt alone.
    EXPECT_TRUE(DeleteNamedFiles("sub" + Sep() + "a.txt sub" + Sep() + "c.*", false, ui));
    EXPECT_TRUE(ui.prompts.empty());
    EXPECT_EQ(tree.Read("a.txt"), "top a\n");
    EXPECT_EQ(NamesIn(tree.scratch.Path("sub")), (std::vector<std::string>{"deeper", "hidden.txt"}));
}

TEST(DeleteNamedFiles, NothingMatchesNoRelist)
{
    Tree tree;
    CurrentDirectoryGuard inside(tree.scratch.path());
    RecordingUi ui;
    // When no file matches, the listing needs no refresh and the user gets one message.
    EXPECT_FALSE(DeleteNamedFiles("*.none", false, ui));
    EXPECT_EQ(ui.messages, (std::vector<std::string>{"Cant open specified input file"}));
}

}
