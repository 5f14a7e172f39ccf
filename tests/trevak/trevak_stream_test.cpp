// The buffered stream over a file being written: what it does when the file
// refuses bytes, and when its owner drops it without closing it.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <string>

#include "arcfs.h"
#include "stepfault.h"
#include "trevak_test_support.h"

namespace {

// A write the file refuses halfway, then what the owner does to put the
// file back: only a cut that takes the lost bytes away, or writing them
// again, lets Flush and Close answer true.
TEST(FileStream, AStreamThatLostBytesCanBeCutBackAndWrittenAgain)
{
    const std::string kOld = "old end.";
    const long long kBig = 3 << 20;           // more than the stream holds back
    const long long kLostAt = 8 + kBig / 2;   // the first half reaches the file
    struct Case {
        const char* what;
        long long cut;         // -1: none
        const char* rewrite;   // written at offset 8 after the cut; null: nothing
        bool whole;
        std::string after;
    } cases[] = {
        {"left as it failed", -1, nullptr, false, ""},
        {"cut back to the old length", 8, nullptr, true, kOld},
        {"cut where the loss began", kLostAt, nullptr, true, kOld + std::string(kBig / 2, 'x')},
        {"cut past where the loss began", kLostAt + 1, nullptr, false, ""},
        {"cut to the old length with room, and the old end written again", 8 + 4, "tail", true, kOld + "tail"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchDir dir;
        dir.Write("arc", kOld);
        std::unique_ptr<ArcStream> out = SystemFs().OpenUpdate(dir.At("arc"));
        ASSERT_TRUE(out && out->Seek(8));
        std::string big(static_cast<size_t>(kBig), 'x');
        filesys::CountSteps();
        filesys::FailStep(filesys::Step::kWrite, 1);
        EXPECT_FALSE(out->Write(big.data(), big.size()));
        filesys::StopCountingSteps();
        EXPECT_FALSE(out->Flush());
        if (c.cut >= 0) {
            EXPECT_TRUE(out->Truncate(c.cut));
        }
        if (c.rewrite) {
            ASSERT_TRUE(out->Seek(8));
            EXPECT_TRUE(out->Write(c.rewrite, 4));
        }
        EXPECT_EQ(c.whole, out->Flush());
        EXPECT_EQ(c.whole, out->Close());
        if (c.whole) {
            EXPECT_TRUE(c.after == dir.Read("arc"));
        }
    }
}

}   // namespace
