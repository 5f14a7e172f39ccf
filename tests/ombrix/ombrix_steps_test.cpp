// Each utility's run takes its steps through the object the dialog hands it
// (the dialog's own members), in the order and with the arguments the run
// would use itself, and what those steps do is what the run shows.
#include <windows.h>

#include <string>
#include <vector>

#include "du.h"
#include "filetype.h"
#include "ombrix_test_support.h"
#include "split.h"
#include "strscan.h"
#include "tail.h"
#include "wc.h"

namespace {

// Records every step and then takes it as the core would, as the dialogs do.
class RecordedSteps : public DuSteps,
                      public FileTypeSteps,
                      public WcSteps,
                      public TailSteps,
                      public StringsSteps,
                      public SplitSteps {
public:
    // One entry per step taken, with its arguments, in the order the run took them.
    std::vector<std::string> calls;
    // When set, ScanFile records the call and reports failure without scanning anything.
    bool scanFails = false;

    void SumDirectory(DirUsage& entry) override
    {
        // The path is recorded lower-cased. Passing this lets the directories of the walk come
        // back through this step.
        calls.push_back("SumDirectory " + Lowered(entry.path));
        DuSumDirectory(entry, this);
    }
    void IdentifyFile(const char* name) override
    {
        calls.push_back(std::string("IdentifyFile ") + name);
        FileTypeIdentify(name, false);
    }
    // Only records the call and prints nothing, unlike ListMagic.
    void ListRegistration() override { calls.push_back("ListRegistration"); }
    void ListMagic() override
    {
        calls.push_back("ListMagic");
        FileTypeListMagic();
    }
    void CountFile(WcTotals& totals) override
    {
        calls.push_back("CountFile");
        // Ignores the run's pattern and counts "*.txt" itself, which is why the test compares this
        // with a plain run over "*.txt".
        WcCountFiles("*.txt", WcOptions{true, true, true}, totals);
    }
    void HeadFile(const char* name) override
    {
        calls.push_back(std::string("HeadFile ") + name);
        TailHeadFile(name, 0, 1);
    }
    void TailFile(const char* name, long long size) override
    {
        calls.push_back(std::string("TailFile ") + name + " " + std::to_string(size));
        // The size is the one the run passes in, which is 8 for a.txt and 11 for b.txt here.
        TailTailFile(name, size, 1);
    }
    bool ScanFile(const char* name) override
    {
        calls.push_back(std::string("ScanFile ") + name);
        return !scanFails && StringsScanFile(name, 4, kOffsetsNone);
    }
    bool NextPartName(char* name) override
    {
        calls.push_back(std::string("NextPartName ") + name);
        // The qualified name calls the free function, not this override, which would call itself.
        return ::NextPartName(name);
    }
};

class StepsTest : public UtilityTest {
protected:
    StepsTest()
    {
        // Every test starts with a.txt of 8 bytes and b.txt of 11 bytes.
        Make("a.txt", "one\ntwo\n");
        Make("b.txt", "three four\n");
    }
    RecordedSteps m_steps;
};

TEST_F(StepsTest, EachFileGoesThroughTheStepsInListOrder)
{
    const std::string dir = m_dir.path();
    TailRun(dir.c_str(), "a.txt b.txt", {kTail, 0, 1}, &m_steps);
    const std::string tailed = Output();
    TailRun(dir.c_str(), "b.txt", {kHead, 0, 1}, &m_steps);
    FileTypeRun(dir.c_str(), "a.txt", {kFileTypeNone, false}, &m_steps);
    FileTypeRun(dir.c_str(), "a.txt", {kFileTypeRegistration, false}, &m_steps);
    FileTypeRun(dir.c_str(), "a.txt", {kFileTypeMagic, false}, &m_steps);
    // The step counts "*.txt" whatever pattern is given here.
    WcRun(dir.c_str(), "ignored.by.the.step", WcOptions{true, true, true}, &m_steps);
    const std::string counted = Output();
    WcRun(dir.c_str(), "*.txt", WcOptions{true, true, true});
    const std::string countedByTheRun = Output();
    EXPECT_EQ((std::vector<std::string>{"TailFile a.txt 8",
                                        "TailFile b.txt 11",
                                        "HeadFile b.txt",
                                        "IdentifyFile a.txt",
                                        "ListRegistration",
                                        "ListMagic",
                                        "CountFile"}),
              m_steps.calls);
    // What the steps appended is the run's output.
    EXPECT_NE(std::string::npos, tailed.find("two\n")) << tailed;
    EXPECT_EQ(countedByTheRun, counted);
}

TEST_F(StepsTest, AScanStepThatFailsEndsTheRun)
{
    m_steps.scanFails = true;
    // The run returns false as soon as the step fails, so b.txt is never scanned.
    EXPECT_FALSE(StringsRun(m_dir.path().c_str(), "a.txt b.txt", {4, kOffsetsNone}, &m_steps));
    EXPECT_EQ(std::vector<std::string>{"ScanFile a.txt"}, m_steps.calls);
}

TEST_F(StepsTest, EveryDirectoryOfTheWalkGoesThroughTheStep)
{
    ASSERT_TRUE(CreateDirectoryA(m_dir.Path("Sub").c_str(), nullptr));
    ASSERT_TRUE(CreateDirectoryA(m_dir.Path("Sub\\Deeper").c_str(), nullptr));
    // The walk goes from the root to Sub and then to Sub\Deeper, and each directory goes through
    // SumDirectory.
    DuRun(m_dir.path().c_str(), {false, false, false, true}, &m_steps);
    const std::string root = Lowered(m_dir.path());
    EXPECT_EQ((std::vector<std::string>{
                  "SumDirectory " + root, "SumDirectory " + root + "\\sub", "SumDirectory " + root + "\\sub\\deeper"}),
              m_steps.calls);
}

TEST_F(StepsTest, PartNamesStepThroughTheStep)
{
    Make("in.txt", "1\n2\n3\n");
    // Three lines at one line per part give parts in.xaa through in.xad, the last one empty. Each
    // call records the name before it is stepped.
    ASSERT_TRUE(SplitIntoParts("in.txt", "in", "xaa", kSplitLines, 1, &m_steps));
    EXPECT_EQ((std::vector<std::string>{"NextPartName in.xaa", "NextPartName in.xab", "NextPartName in.xac"}),
              m_steps.calls);
    EXPECT_EQ((std::vector<std::string>{"in.xaa", "in.xab", "in.xac", "in.xad"}), Files("in.x*"));
    m_steps.calls.clear();
    ASSERT_TRUE(SplitJoinParts("joined.txt", "in", "xaa", &m_steps));
    EXPECT_EQ("1\n2\n3\n", Read("joined.txt"));
    // The parts in.xaa through in.xad are joined, and the step to in.xae finds no file.
    EXPECT_EQ(4u, m_steps.calls.size());   // after each part, the last finding none
}

}   // namespace
