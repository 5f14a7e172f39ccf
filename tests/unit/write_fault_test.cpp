// Every program that writes a file, run while the disk gives out: a write,
// a flush or a close fails at a chosen byte, or the last step, the replace,
// is refused. Whatever fails, the inputs stay as they were, the user is told
// which file failed, and nothing short is passed off as a whole result.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "csplit.h"
#include "engine.h"
#include "fault_sweep.h"
#include "fileout.h"
#include "linediff.h"
#include "outtext.h"
#include "search.h"
#include "split.h"
#include "strscan.h"
#include "unit_support.h"
#include "outcommands.h"

namespace {

// Lines of text, CR LF ended, about bytes long in all.
std::string Lines(size_t bytes)
{
    // Each line is 42 bytes ("line ", a five-digit number, 30 bytes of words, CR LF), and the loop
    // stops at the first size not below bytes, so the text can run past bytes by up to one line;
    // for 100200 that is 2386 lines, 100212 bytes, numbered 10000 to 12385.
    std::string text;
    for (int n = 10000; text.size() < bytes; ++n)
        text += "line " + std::to_string(n) + " of a text that fills the disk\r\n";
    return text;
}

// At 100212 bytes the text reaches well past the 20480-byte fault offset, so that fault strikes in
// the middle of a run; split's 16384-byte parts would be six whole parts and a last one of 1908
// bytes.
const std::string kBig = Lines(100200);

// Erases the CR of each CR LF pair; the next search starts at the LF now at `at`, so "a\r\nb\r\n"
// becomes "a\nb\n" while a lone CR stays.
std::string WithLineFeeds(std::string text)
{
    for (size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at))
        text.erase(at, 1);
    return text;
}

class WriteFaultTest : public ::testing::Test {
protected:
    // Disarms even when an ASSERT leaves a loop early, so no armed fault reaches the next test.
    void TearDown() override { ArmWriteFault(WriteFault::kNone); }

    std::vector<std::string> Files(const std::string& pattern = "*") const { return FilesIn(m_dir.path(), pattern); }

    TempDir m_dir;
    // Declared after m_dir so the scratch directory exists before it becomes current; members are
    // destroyed in reverse, so the old directory is current again before the TempDir goes.
    CurrentDirectory m_here{m_dir.path()};
    MessageRecorder m_messages;
};

// One program run for the fault loop: the files it starts from, how to run it, and the message it
// must give.
struct Operation {
    const char* name;
    std::map<std::string, std::string> inputs;   // made before the run, checked after it
    std::function<std::string()> run;            // the output text, for the programs that show one
    // Compared through MatchesText, so '*' stands for whatever the program picked.
    const char* message;                         // '*' for a temporary name or a part's letters
    bool spills;                                 // the results go to a spill file the message names
};

// Searches big.txt in the current directory, lowercased, for "line"; results and patterns are made
// ready before RunSearch.
std::string RunQuarn()
{
    CQuarnSearch search;
    search.m_fileMasks = "big.txt";
    search.m_patternsText = "line";
    search.ResetResults();
    search.SplitPatterns();
    search.RunSearch(CQuarnSearch::CurrentDirectoryLower());
    return static_cast<const char*>(search.m_resultText);
}

std::string RunStrings()
{
    // The directory name is the scratch directory that m_here made current.
    StringsRun(CurrentDirectoryName().c_str(), "big.txt", {4, kOffsetsNone});
    return static_cast<const char*>(g_outputText);
}

bool EditInPlace(const char* script)
{
    // The empty output name edits in place, as vantic_cli's "-" does.
    return EditFiles("big.txt", "", CString(script));
}

const Operation kOperations[] = {
    {"vantic in place",
     {{"big.txt", kBig}},
     [] {
         // The failed write must make the edit report failure.
         EXPECT_FALSE(EditInPlace("s/line/LINE/"));
         return "";
     },
     "Cant write temporary file - big.txt not replaced",
     false},
    {"vantic output file",
     {{"big.txt", kBig}},
     [] {
         EXPECT_FALSE(EditFiles("big.txt", "out.txt", CString("p")));
         return "";
     },
     "Cant write output file out.txt",
     false},
    {"vantic w file",
     {{"big.txt", kBig}, {"w.txt", Lines(6000)}, {"out.txt", "what it held\r\n"}},
     [] {
         VanticOptions options;
         // With the default output suppressed, the w command's file is where the failing write
         // lands.
         options.suppressOutput = true;
         EXPECT_FALSE(EditFiles("big.txt", "out.txt", CString("w w.txt"), options));
         return "";
     },
     "cant write file w.txt",
     false},
    {"ombrix spill", {{"big.txt", kBig}}, RunStrings, "Cant write output file *tm* - results incomplete", true},
    {"quarn spill", {{"big.txt", kBig}}, RunQuarn, "Cant write output file tm* - results incomplete", true},
    {"diff spill",
     {{"big.txt", kBig}, {"empty.txt", ""}},
     [] { return std::string(DiffFiles("empty.txt", "big.txt")); },
     "Cant write output file tm* - results incomplete",
     true},
    {"split",
     {{"big.txt", kBig}},
     [] {
         // 16384-byte parts named big.xaa, big.xab and on; the check near the end expects every
         // part still there to have that size.
         SplitRun("big.txt", "xaa", {kSplit, kSplitBytes, 16384});
         return "";
     },
     "cant write output file big.xa*",
     false},
    {"unsplit",
     {{"j.xaa", kBig.substr(0, 40000)}, {"j.xab", kBig.substr(40000)}, {"j.txt", "keep"}},
     [] {
         // Joins j.xaa and j.xab into j.txt; the fault must leave "keep" in j.txt.
         SplitRun("j.txt", "xaa", {kUnsplit, kSplitLines, 1});
         return "";
     },
     "cant write output file j.txt",
     false},
    {"csplit",
     {{"big.txt", kBig}},
     [] {
         CsplitRun("big.txt", "500 1000", "xx", 2);
         return "";
     },
     "Can't write output file xx0*",
     false},
    {"save as",
     {{"saved.out", "keep"}},
     [] {
         // Writes the whole kBig over saved.out, which must keep "keep" when the write fails.
         SaveOutputText("saved.out", kBig.c_str(), static_cast<int>(kBig.size()));
         return "";
     },
     "cant write output file saved.out",
     false},
};

TEST_F(WriteFaultTest, AFailedWriteFlushOrCloseKeepsTheInputsAndIsReported)
{
    struct Fault {
        WriteFault kind;
        long long at;
    } faults[] = {
        {WriteFault::kWrite, 0},       // a full disk
        {WriteFault::kWrite, 20480},   // a disk that fills during the run
        {WriteFault::kFlush, 0},
        {WriteFault::kClose, 0},
    };
    // Ten operations against four faults: forty runs, all in the same scratch directory.
    for (const Operation& op : kOperations) {
        for (const Fault& fault : faults) {
            SCOPED_TRACE(std::string(op.name) + ", fault " + std::to_string(static_cast<int>(fault.kind)) + " at " +
                         std::to_string(fault.at));
            // Removes whatever the previous run left, temporaries and parts included, so that each
            // run starts from only its inputs.
            for (const std::string& name : Files())
                std::remove(name.c_str());
            for (const auto& input : op.inputs)
                WriteFileBytes(input.first, input.second);
            m_messages.clear();
            ResetOutput();

            // Armed just around the run, so the setup writes above and the reads below never meet
            // the fault.
            ArmWriteFault(fault.kind, fault.at);
            std::string text = op.run();
            ArmWriteFault(WriteFault::kNone);

            // Exactly one message: the failure is told once, not once per failing step.
            ASSERT_EQ(1u, m_messages.messages().size());
            // The message is streamed on failure so the trace shows what was actually said.
            EXPECT_TRUE(MatchesText(op.message, m_messages.messages()[0].c_str())) << m_messages.messages()[0];
            for (const auto& input : op.inputs)
                EXPECT_EQ(input.second, ReadFileBytes(input.first)) << input.first;
            // A window never sends the user to a file as if it held
            // everything; a spill file stays, named as incomplete. No other
            // temporary file is left behind.
            EXPECT_EQ(std::string::npos, text.find("Results written to file"));
            // Programs name their temporary files "tm..." here, so this pattern finds any that
            // stayed.
            std::vector<std::string> temporary = Files("tm*");
            if (op.spills) {
                EXPECT_NE(std::string::npos, text.find("**** Results incomplete")) << text;
                ASSERT_EQ(1u, temporary.size());
                // The user must be told the name of the spill file that holds the partial results.
                EXPECT_NE(std::string::npos, m_messages.messages()[0].find(temporary[0]));
            } else {
                EXPECT_EQ(std::vector<std::string>(), temporary);
            }
            // Every part still there is whole: the one that failed is gone.
            for (const std::string& name : Files()) {
                // Inputs, temporaries and the vantic output and w files are judged elsewhere or
                // may hold new text; what remains are parts written by split, unsplit or csplit.
                if (op.inputs.count(name) || name.compare(0, 2, "tm") == 0 || name == "out.txt" || name == "w.txt")
                    continue;
                // csplit writes its parts in text mode, whose line end is the
                // system's.
                std::string part = ReadFileBytes(name);
                // A part must be one unbroken stretch of kBig; comparing with CR removed lets
                // text-mode LF parts and binary CR LF parts both match.
                EXPECT_NE(std::string::npos, WithLineFeeds(kBig).find(WithLineFeeds(part))) << name;
                if (name.find(".xa") != std::string::npos) {
                    // Holds only when the part whose write failed was removed: a shorter .xa part
                    // left behind would be a truncated one.
                    EXPECT_EQ(16384u, part.size()) << name;
                }
            }
        }
    }
}

// kReplace lets every write succeed and refuses only the final replacement of the target file.
TEST_F(WriteFaultTest, ARefusedReplaceKeepsTheInputAndSaysSo)
{
    struct Case {
        const char* name;
        std::map<std::string, std::string> inputs;
        std::function<void()> run;
        const char* message;
        // When true, the message's temporary name must be the one file left and must hold the full
        // result.
        bool resultKept;   // the whole result stays in the temporary file the message names
    } cases[] = {
        {"vantic in place",
         {{"big.txt", kBig}},
         [] { EXPECT_FALSE(EditInPlace("s/line/LINE/")); },
         "Cant replace input file, result left in tm*",
         true},
        {"unsplit",
         {{"j.xaa", "one\r\n"}, {"j.xab", "two\r\n"}, {"j.txt", "keep"}},
         [] {
             SplitRun("j.txt", "xaa", {kUnsplit, kSplitLines, 1});
         },
         "cant create output file",
         false},
        {"save as",
         {{"saved.out", "keep"}},
         [] { SaveOutputText("saved.out", "new", 3); },
         "cant create output file",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const std::string& name : Files())
            std::remove(name.c_str());
        for (const auto& input : c.inputs)
            WriteFileBytes(input.first, input.second);
        m_messages.clear();
        // No byte offset is given: the replace step is the only one that fails.
        ArmWriteFault(WriteFault::kReplace);
        c.run();
        ArmWriteFault(WriteFault::kNone);
        ASSERT_EQ(1u, m_messages.messages().size());
        EXPECT_TRUE(MatchesText(c.message, m_messages.messages()[0].c_str())) << m_messages.messages()[0];
        for (const auto& input : c.inputs)
            EXPECT_EQ(input.second, ReadFileBytes(input.first)) << input.first;
        std::vector<std::string> left = Files("tm*");
        if (c.resultKept) {
            ASSERT_EQ(1u, left.size());
            // The whole message is compared, so the temporary name it gives must be exactly the
            // one left on disk.
            EXPECT_EQ(m_messages.messages()[0], "Cant replace input file, result left in " + left[0]);
            std::string edited = kBig;
            // Each kBig line holds "line" once, so replacing every occurrence matches s/line/LINE/
            // without g; the search resumes on the uppercase "LINE", which does not match, and
            // moves on.
            for (size_t at = edited.find("line"); at != std::string::npos; at = edited.find("line", at))
                edited.replace(at, 4, "LINE");
            EXPECT_EQ(edited, ReadFileBytes(left[0]));
        } else {
            EXPECT_EQ(std::vector<std::string>(), left);
        }
    }
}

// Every operation of the tool library's programs that writes over a
// user's files, with every write, flush, close and replacement failing in
// turn (see fault_sweep.h): what the user had stays byte for byte, or has
// become the whole result, and the user is told once.
TEST_F(WriteFaultTest, EveryStepOfEveryWriteFailsInTurn)
{
    // 2500 bytes makes 60 lines, 2520 bytes, which keeps short a sweep that reruns each case once
    // for every step.
    const std::string kLines = Lines(2500);
    struct Case {
        const char* name;
        Snapshot before;
        std::function<void()> run;
        // The messages allowed, as MatchesText patterns; the sweep's checks of what was said rely
        // on these.
        std::vector<std::string> messages;
    } cases[] = {
        {"vantic in place",
         {{"a.txt", kLines}, {"b.txt", kLines.substr(100)}},
         [] { EditFiles("a.txt b.txt", "", CString("s/line/LINE/")); },
         {"Cant write temporary file - * not replaced", "Cant replace input file, result left in tm*"}},
        {"vantic onto an output file",
         {{"a.txt", kLines}, {"b.txt", kLines.substr(100)}, {"out.txt", "what it held\r\n"}},
         [] { EditFiles("a.txt b.txt", "out.txt", CString("s/line/LINE/")); },
         {"Cant write output file out.txt"}},
        {"vantic with a w file onto an output file",
         {{"a.txt", kLines}, {"b.txt", kLines.substr(100)}, {"out.txt", "what it held\r\n"}, {"w.txt", "old w\r\n"}},
         [] { EditFiles("a.txt b.txt", "out.txt", CString("s/line/LINE/w w.txt")); },
         {"Cant write output file out.txt", "cant write file w.txt", "cant open file w.txt"}},
        {"vantic in place with a w file",
         {{"a.txt", kLines}, {"b.txt", kLines.substr(100)}, {"w.txt", "old w\r\n"}},
         [] { EditFiles("a.txt b.txt", "", CString("s/line/LINE/w w.txt")); },
         {"Cant write temporary file - * not replaced", "Cant replace input file, result left in tm*",
          "cant write file w.txt", "cant open file w.txt"}},
        {"split over parts there already",
         {{"big.txt", kLines}, {"big.xaa", "old a"}, {"big.xab", "old b"}},
         [] {
             // 1000-byte parts of the 2520 bytes make three parts, over the two old ones already
             // there.
             SplitRun("big.txt", "xaa", {kSplit, kSplitBytes, 1000});
         },
         {"cant write output file big.xa*", "cant create output file"}},
        {"unsplit over the file",
         {{"j.xaa", kLines.substr(0, 1200)}, {"j.xab", kLines.substr(1200)}, {"j.txt", "keep"}},
         [] {
             // The old j.txt must either stay "keep" or become the whole joined text.
             SplitRun("j.txt", "xaa", {kUnsplit, kSplitLines, 1});
         },
         {"cant write output file j.txt", "cant create output file"}},
        {"csplit over parts there already",
         {{"big.txt", kLines}, {"xx00", "old 0"}, {"xx01", "old 1"}},
         [] { CsplitRun("big.txt", "10 20", "xx", 2); },
         {"Can't write output file xx0*", "Can't create output file"}},
        {"csplit whose empty first part empties a part there already",
         {{"big.txt", kLines}, {"xx00", "old 0"}, {"xx01", "old 1"}},
         [] { CsplitRun("big.txt", "/^line.10000/ /^line.10020/", "xx", 2); },
         {"Can't write output file xx0*", "Can't create output file"}},
        {"save as over a file",
         {{"saved.out", "keep"}},
         [] { SaveOutputText("saved.out", kBig.c_str(), static_cast<int>(kBig.size())); },
         {"cant write output file saved.out", "cant create output file"}},
        {"the spill file",
         {{"big.txt", kBig}},
         [] { RunStrings(); },
         {"Cant write output file *tm* - results incomplete"}},
        {"quarn's spill file",
         {{"big.txt", kBig}},
         [] { RunQuarn(); },
         {"Cant write output file tm* - results incomplete"}},
        {"diff's spill file",
         {{"big.txt", kBig}, {"empty.txt", ""}},
         [] { DiffFiles("empty.txt", "big.txt"); },
         {"Cant write output file tm* - results incomplete"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The sweep reruns the case from `before` with each step of each file operation failing in
        // turn, as fault_sweep.h sets out.
        FaultSweep sweep;
        sweep.directory = m_dir.path();
        sweep.before = c.before;
        // Captures m_messages by reference; the recorder is cleared before each rerun so the
        // returned list holds only that run's messages.
        sweep.run = [&] {
            m_messages.clear();
            ResetOutput();
            c.run();
            return m_messages.messages();
        };
        sweep.messages = c.messages;
        // Counts, by step kind, the file steps the sweep saw and made fail.
        std::map<filesys::Step, long long> taken = SweepFaults(sweep);
        // At least one write and one close must have been seen, or the sweep never reached the
        // program's output files.
        EXPECT_GT(taken[filesys::Step::kWrite], 0);
        EXPECT_GT(taken[filesys::Step::kClose], 0);
    }
}

}   // namespace
