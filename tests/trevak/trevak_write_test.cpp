// Creating and appending: member order, names, data blocks, the end of
// the archive, and what stays on disk when a write stops.
#include <algorithm>
#include <cstring>
#include <map>
#include <new>
#include <string>
#include <vector>

#ifndef _WIN32
#include <unistd.h>
#endif

#include <gtest/gtest.h>

#include "arcextract.h"
#include "arcformat.h"
#include "arcreader.h"
#include "arcwrite.h"
#include "fault_sweep.h"
#include "trevak_test_support.h"

namespace {

using Names = std::vector<std::string>;

// The system's file system with faults on request: a directory that cannot
// be listed, a disk that takes archive files only up to a size, and a close
// that fails.
class FaultFs : public ForwardingFs {
public:
    // An exact path match makes ListDir fail for that directory only; empty disables it.
    std::string unlistable;
    // An exact path match makes OpenRead return null for that file only; reads are not otherwise
    // wrapped.
    std::string unreadable;
    // A write that would end past this offset is refused whole, with nothing passed on. At Tell
    // 1024 with 512 bytes and a limit of 1500, the write would end at 1536 and returns false.
    long long maxFileSize = -1;   // archive files written grow no larger; -1: no limit
    // The same end-offset test as maxFileSize, but it throws std::bad_alloc, so the engine's
    // handling of an exception thrown mid-write is exercised.
    long long throwAt = -1;       // a write past this offset finds no memory; -1: never
    // The underlying Close still runs first; only the result reported to the engine turns false.
    bool failClose = false;

    std::unique_ptr<ArcStream> OpenRead(const std::string& p) override
    {
        if (!unreadable.empty() && p == unreadable)
            return nullptr;
        return base_.OpenRead(p);
    }
    // Every stream opened for writing, including the one CreateBeside makes next to the target, is
    // wrapped so the size, throw and close faults reach it.
    std::unique_ptr<ArcStream> Create(const std::string& p) override { return Wrap(base_.Create(p)); }
    std::unique_ptr<ArcStream> OpenUpdate(const std::string& p) override { return Wrap(base_.OpenUpdate(p)); }
    bool ListDir(const std::string& p, std::vector<ArcDirEntry>* out) override
    {
        if (!unlistable.empty() && p == unlistable)
            return false;
        return base_.ListDir(p, out);
    }
    std::unique_ptr<ArcStream> CreateBeside(const std::string& target, std::string* temp) override
    {
        return Wrap(base_.CreateBeside(target, temp));
    }

private:
    class Stream : public ForwardingStream {
    public:
        Stream(std::unique_ptr<ArcStream> s, FaultFs& fs) : ForwardingStream(std::move(s)), fs_(fs) {}
        bool Write(const void* b, size_t n) override
        {
            // The size limit is checked before throwAt, so when both are set a refused write wins
            // over the exception.
            if (fs_.maxFileSize >= 0 && s_->Tell() + static_cast<long long>(n) > fs_.maxFileSize)
                return false;
            if (fs_.throwAt >= 0 && s_->Tell() + static_cast<long long>(n) > fs_.throwAt)
                throw std::bad_alloc();
            return s_->Write(b, n);
        }
        // s_->Close() comes first in the && so the real file is closed even when failClose forces
        // a false result.
        bool Close() override { return s_->Close() && !fs_.failClose; }

    private:
        // The fault settings are read from the owning FaultFs on each call, so the FaultFs must
        // outlive every stream it wrapped.
        FaultFs& fs_;
    };
    // A null stream is passed through unwrapped, so an open that fails still reaches the engine as
    // null.
    std::unique_ptr<ArcStream> Wrap(std::unique_ptr<ArcStream> s)
    {
        if (!s)
            return s;
        return std::unique_ptr<ArcStream>(new Stream(std::move(s), *this));
    }
};

Names ListFile(const std::string& path, int type)
{
    return MemberNames(ReadWholeFile(path), type);
}

// The helper fills WriteOptions from its arguments; descend defaults to true, so passing false
// limits the run to the top directory.
bool Write(const std::string& archive, const std::string& source, const std::string& pattern, int type, bool append,
           ArcFs& fs, ScriptedUi& ui, bool descend = true)
{
    WriteOptions o;
    o.source = source;
    o.pattern = pattern;
    o.type = type;
    o.append = append;
    o.descend = descend;
    return WriteArchive(archive, o, fs, ui);
}

TEST(Pattern, WildcardWords)
{
    // The entry flagged true, sub.c, never appears in a result. Within a word, matches come in
    // name order regardless of case (A.H before B.h), and the words are taken in turn. A name
    // matched by two words is listed twice, and blanks alone give nothing.
    std::vector<ArcDirEntry> entries = {{"b.c"}, {"A.H"}, {"a.c"}, {"sub.c", true}, {"B.h"}, {"x.txt"}};
    EXPECT_EQ(ExpandPattern("*.c  *.h", entries), (Names{"a.c", "b.c", "A.H", "B.h"}));
    EXPECT_EQ(ExpandPattern("x.txt *.txt", entries), (Names{"x.txt", "x.txt"}));
    EXPECT_TRUE(ExpandPattern("  ", entries).empty());

    // A closing ".*" takes a name without a dot, but not a dotted name the
    // word's start alone would take.
    std::vector<ArcDirEntry> dotted = {{"makefile"}, {"a.c"}, {"a.b"}, {"abc"}};
    EXPECT_EQ(ExpandPattern("*.*", dotted), (Names{"a.b", "a.c", "abc", "makefile"}));
    // Here abc is taken twice, once by "abc.*" and once by "*c.*". a.c is refused by "*c.*"
    // because "*c" alone would take it, and "a.b.*" takes nothing.
    EXPECT_EQ(ExpandPattern("abc.* *c.* a.b.*", dotted), (Names{"abc", "abc"}));
}

TEST(Create, MembersInDirectoryOrderWithDescending)
{
    for (int type : {kArcUstar, kArcTar, kArcCpio}) {
        ScratchDir dir;
        dir.Write("src/b.txt", "bee");
        dir.Write("src/A.TXT", "ay");
        dir.Write("src/sub/c.txt", std::string(513, 'c'));
        dir.Write("src/sub/empty", "");
        dir.MakeDir("src/nothing/deeper");
        dir.Write("src/nothing/deeper/d.bin", std::string(512, 'd'));
        ScriptedUi ui;
        ASSERT_TRUE(Write(dir.At("out.a"), dir.At("src"), "*.*", type, false, SystemFs(), ui));
        EXPECT_TRUE(ui.messages.empty());
        // cpio names a directory without a trailing '/', while both tar formats add one.
        std::string slash = type == kArcCpio ? "" : "/";
        // A.TXT was written in capitals but lists as a.txt. Every directory precedes its contents,
        // and empty directories are archived too.
        EXPECT_EQ(ListFile(dir.At("out.a"), type),
                  (Names{"a.txt",
                         "b.txt",
                         "nothing" + slash,
                         "nothing/deeper" + slash,
                         "nothing/deeper/d.bin",
                         "sub" + slash,
                         "sub/c.txt",
                         "sub/empty"}));
        // Progress is reported once per file: b.txt, A.TXT, c.txt, empty and d.bin make 5, and the
        // three directories add nothing.
        EXPECT_EQ(ui.progress.size(), 5u);

        // Every byte comes back.
        std::string bytes = ReadWholeFile(dir.At("out.a"));
        dir.MakeDir("back");
        ArcMemStream in(bytes.data(), bytes.size());
        ScriptedUi ui2;
        ASSERT_TRUE(ExtractArchive(in, type, dir.At("back"), ExtractOptions(), SystemFs(), ui2));
        EXPECT_TRUE(ui2.messages.empty());
        EXPECT_EQ(dir.Read("back/a.txt"), "ay");
        EXPECT_EQ(dir.Read("back/sub/c.txt"), std::string(513, 'c'));
        EXPECT_EQ(dir.Read("back/nothing/deeper/d.bin"), std::string(512, 'd'));

        // The archive's size: tar blocks or cpio bytes exactly.
        size_t expected;
        if (type == kArcCpio) {
            expected = 0;
            // Each cpio member costs its 76-byte header, its name with a NUL, and its data,
            // unpadded; sub/c.txt costs 76 + 9 + 1 + 513 = 599 bytes.
            for (auto& [name, size] : std::vector<std::pair<std::string, size_t>>{{"a.txt", 2},
                                                                                  {"b.txt", 3},
                                                                                  {"nothing", 0},
                                                                                  {"nothing/deeper", 0},
                                                                                  {"nothing/deeper/d.bin", 512},
                                                                                  {"sub", 0},
                                                                                  {"sub/c.txt", 513},
                                                                                  {"sub/empty", 0}})
                expected += 76 + name.size() + 1 + size;
            expected += CpioTrailer().size();
        } else {
            // 8 headers; data blocks 1 + 1 + 1 + 2 + 0; two end blocks.
            expected = (8 + 5 + 2) * 512;
        }
        EXPECT_EQ(bytes.size(), expected) << "type " << type;
    }
}

TEST(Append, AReadOnlyArchiveIsRefusedAndKeptAsItWas)
{
    // Refused for every user, the system's administrator too.
    ScratchDir dir;
    dir.Write("src/a.txt", "ay");
    ScriptedUi ui;
    ASSERT_TRUE(Write(dir.At("arc"), dir.At("src"), "*", kArcUstar, false, SystemFs(), ui));
    std::string before = ReadWholeFile(dir.At("arc"));
    ASSERT_TRUE(SystemFs().MakeReadOnly(dir.At("arc")));
    dir.Write("src/b.txt", "bee");
    // The read-only flag makes the update open fail; the run reports only "cant open" with the
    // path, and the bytes stay the same.
    EXPECT_FALSE(Write(dir.At("arc"), dir.At("src"), "*", kArcUstar, true, SystemFs(), ui));
    EXPECT_EQ(ui.messages, Names{"cant open " + dir.At("arc")});
    EXPECT_EQ(ReadWholeFile(dir.At("arc")), before);
}

#ifndef _WIN32
TEST(Create, ALinkToADirectoryIsNeitherArchivedNorEntered)
{
    ScratchDir dir;
    dir.Write("src/a.txt", "ay");
    dir.Write("elsewhere/inner.txt", "in");
    // The link sits inside the source, so the run must skip it rather than archive inner.txt
    // through it.
    ASSERT_EQ(symlink(dir.At("elsewhere").c_str(), dir.At("src/door").c_str()), 0);
    ScriptedUi ui;
    ASSERT_TRUE(Write(dir.At("out.tar"), dir.At("src"), "*", kArcUstar, false, SystemFs(), ui));
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(ListFile(dir.At("out.tar"), kArcUstar), Names{"a.txt"});
}
#endif

TEST(Create, WithoutDescendingAndWithAPatternThatMatchesNothing)
{
    ScratchDir dir;
    dir.Write("src/a.c", "a");
    dir.Write("src/sub/b.c", "b");
    dir.Write("src/sub/deep/c.h", "c");
    ScriptedUi ui;
    // With descend false only the top level is searched, so sub/b.c is left out.
    ASSERT_TRUE(Write(dir.At("x.tar"), dir.At("src"), "*.c", kArcUstar, false, SystemFs(), ui, false));
    EXPECT_EQ(ListFile(dir.At("x.tar"), kArcUstar), Names{"a.c"});
    // The second run creates over x.tar, so a.c is gone. The directories on the way to c.h are
    // listed before it even though "*.h" matches neither of them.
    ASSERT_TRUE(Write(dir.At("x.tar"), dir.At("src"), "*.h", kArcUstar, false, SystemFs(), ui));
    EXPECT_EQ(ListFile(dir.At("x.tar"), kArcUstar), (Names{"sub/", "sub/deep/", "sub/deep/c.h"}));
    EXPECT_TRUE(ui.messages.empty());
}

TEST(Create, TheArchiveNeverArchivesItself)
{
    for (bool append : {false, true}) {
        ScratchDir dir;
        dir.Write("a.txt", "a");
        dir.Write("self.tar", BuildTar({{"old", "o"}}, kArcUstar));
        ScriptedUi ui;
        // The archive lies inside the source directory. It must not appear among its own members,
        // whether it is replaced or appended to.
        ASSERT_TRUE(Write(dir.At("self.tar"), dir.path(), "*", kArcUstar, append, SystemFs(), ui));
        EXPECT_EQ(ListFile(dir.At("self.tar"), kArcUstar), append ? (Names{"old", "a.txt"}) : Names{"a.txt"});
        EXPECT_EQ(dir.Tree(), (Names{"a.txt", "self.tar"})) << "no temporary file stays";
    }
}

TEST(Create, AnUnreadableDirectoryIsReportedAndSkipped)
{
    ScratchDir dir;
    dir.Write("src/a.txt", "a");
    dir.Write("src/locked/x.txt", "x");
    dir.Write("src/open/y.txt", "y");
    FaultFs fs;
    fs.unlistable = dir.At("src/locked");
    ScriptedUi ui;
    // The run still succeeds: locked/ and its file are missing from the archive, open/ is kept,
    // and one message names the directory relative to the source.
    ASSERT_TRUE(Write(dir.At("x.tar"), dir.At("src"), "*", kArcUstar, false, fs, ui));
    EXPECT_EQ(ListFile(dir.At("x.tar"), kArcUstar), (Names{"a.txt", "open/", "open/y.txt"}));
    EXPECT_EQ(ui.messages, Names{"cant access directory locked - skipped"});
}

TEST(Create, AFailedRunLeavesTheOldArchiveAsItWas)
{
    std::string old = BuildTar({{"old", "o"}}, kArcUstar);
    struct Case {
        const char* what;
        int type;
        long long budget;
        bool failClose;
        std::string longName;
        const char* message;
    } cases[] = {
        {"header write", kArcUstar, 100, false, "", "Error writing tar header - archive abandoned"},
        {"cpio header write", kArcCpio, 10, false, "", "Error writing cpio header - archive abandoned"},
        {"data write", kArcUstar, 600, false, "", "Error writing archive - archive abandoned"},
        {"close", kArcUstar, -1, true, "", "Error writing archive - archive abandoned"},
        {"old tar long name", kArcTar, -1, false, std::string(101, 'n'), "tar: filename > 100 characters."},
    };
    for (const Case& c : cases) {
        ScratchDir dir;
        dir.Write("src/a.txt", std::string(700, 'a'));
        if (!c.longName.empty())
            dir.Write("src/" + c.longName, "n");
        dir.Write("arc", old);
        FaultFs fs;
        fs.maxFileSize = c.budget;
        fs.failClose = c.failClose;
        ScriptedUi ui;
        EXPECT_FALSE(Write(dir.At("arc"), dir.At("src"), "*", c.type, false, fs, ui)) << c.what;
        EXPECT_EQ(ui.messages, Names{c.message}) << c.what;
        EXPECT_TRUE(dir.Read("arc") == old) << c.what;
        // No file of this name may remain beside the archive after a failed run.
        EXPECT_FALSE(dir.Exists("arc.trevak~0")) << c.what;
    }
}

TEST(Append, WritesWhereTheEndWasAndKeepsTheFormat)
{
    struct Case {
        int type;
        std::string archive;
        size_t endAt;
    } cases[] = {
        {kArcUstar, BuildTar({{"one", "1"}, {"two", "22"}}, kArcUstar), 4 * 512},
        {kArcTar, BuildTar({{"one", "1"}, {"two", "22"}}, kArcTar), 4 * 512},
        {kArcCpio, BuildCpio({{"one", "1", 0, 0100644}, {"two", "22", 0, 0100644}}), 2 * 76 + 4 + 1 + 4 + 2},
        // Another writer's padding after the end marker is written over.
        {kArcUstar, BuildTar({{"one", "1"}, {"two", "22"}}, kArcUstar) + std::string(8192, '\0'), 4 * 512},
    };
    for (const Case& c : cases) {
        ScratchDir dir;
        dir.Write("arc", c.archive);
        dir.Write("src/new.txt", "new");
        ScriptedUi ui;
        ASSERT_TRUE(Write(dir.At("arc"), dir.At("src"), "*", c.type, true, SystemFs(), ui));
        EXPECT_EQ(ListFile(dir.At("arc"), c.type), (Names{"one", "two", "new.txt"}));
        std::string bytes = dir.Read("arc");
        EXPECT_TRUE(bytes.substr(0, c.endAt) == c.archive.substr(0, c.endAt));
        if (c.type == kArcCpio) {
            // The new cpio header starts where the old trailer began, and the file again ends with
            // the 11-byte trailer name and its NUL.
            EXPECT_EQ(bytes.substr(c.endAt, 6), "070707");
            EXPECT_EQ(bytes.substr(bytes.size() - 11), std::string("TRAILER!!!\0", 11));
        } else {
            // The new header and its block where the end was, then two zero blocks.
            EXPECT_EQ(bytes.substr(c.endAt, 7), std::string("new.txt"));
            EXPECT_EQ(bytes.substr(c.endAt + 512, 3), "new");
            // Behind "new" come 509 bytes of padding and the two 1024-byte end blocks, all zero.
            EXPECT_TRUE(bytes.substr(c.endAt + 515, 509 + 1024) == std::string(509 + 1024, '\0'));
            // The file is not cut: when the 8192 zero bytes of old padding reach past the new end,
            // as in the fourth case, the size stays that of the old file.
            EXPECT_EQ(bytes.size(), std::max(c.endAt + 2048, c.archive.size()));
        }
    }
}

TEST(Append, AStoppedAppendKeepsTheArchiveReadable)
{
    for (int type : {kArcUstar, kArcCpio}) {
        std::string old = type == kArcCpio ? BuildCpio({{"one", "1", 0, 0100644}}) : BuildTar({{"one", "1"}}, type);
        ScratchDir dir;
        dir.Write("arc", old);
        dir.Write("src/a.txt", std::string(3000, 'a'));
        FaultFs fs;
        // Writes that would end past offset 1500 are refused, so the append stops partway through
        // a.txt, in both formats.
        fs.maxFileSize = 1500;   // the header and part of the data, then the disk is full
        ScriptedUi ui;
        EXPECT_FALSE(Write(dir.At("arc"), dir.At("src"), "*", type, true, fs, ui));
        EXPECT_EQ(ListFile(dir.At("arc"), type), Names{"one"});
        EXPECT_TRUE(dir.Read("arc") == old) << "type " << type;
    }
}

TEST(Write, MemoryThatRunsOutStopsTheRunAndLeavesTheArchiveAsItWas)
{
    for (bool append : {false, true}) {
        std::string old = BuildTar({{"one", "1"}}, kArcUstar);
        ScratchDir dir;
        dir.Write("arc", old);
        dir.Write("src/a.txt", std::string(700, 'a'));
        dir.Write("src/b.txt", std::string(70000, 'b'));
        FaultFs fs;
        // The exception is raised inside b.txt's 70000 bytes. It must be caught and reported as
        // "Out of memory", leaving no extra file in the tree.
        fs.throwAt = 4000;   // inside b.txt's data, wherever the run began
        ScriptedUi ui;
        EXPECT_FALSE(Write(dir.At("arc"), dir.At("src"), "*", kArcUstar, append, fs, ui)) << append;
        EXPECT_EQ(ui.messages, Names{"Out of memory"}) << append;
        EXPECT_TRUE(dir.Read("arc") == old) << append;
        EXPECT_EQ(dir.Tree(), (Names{"arc", "src/", "src/a.txt", "src/b.txt"})) << append;
    }
}

// Whatever follows the end marker (here far more than is kept in memory)
// is put back byte for byte when an append stops, and written over only as
// far as the new members reach when it does not; no copy of it stays.
TEST(Append, ALongTailAfterTheEndIsKeptOnDiskAndPutBack)
{
    std::string archive = BuildTar({{"one", "1"}}, kArcUstar);
    // The old end marker starts after one's header and its single data block.
    size_t end = 512 * 2;
    std::string tail;
    unsigned x = 12345;
    for (size_t i = 0; i < 300000; i++) {
        // A linear congruential sequence makes the 300000-byte tail non-zero and irregular, so any
        // misplaced byte shows.
        x = x * 1103515245u + 12345u;
        tail.push_back(static_cast<char>('A' + (x >> 16) % 26));
    }
    archive += tail;
    for (bool stop : {true, false}) {
        ScratchDir dir;
        dir.Write("arc", archive);
        dir.Write("src/a.txt", "a");
        dir.Write("src/b.txt", "b");
        FaultFs fs;
        if (stop)
            fs.unreadable = dir.At("src/b.txt");
        ScriptedUi ui;
        EXPECT_EQ(Write(dir.At("arc"), dir.At("src"), "*", kArcUstar, true, fs, ui), !stop);
        std::string bytes = dir.Read("arc");
        if (stop) {
            EXPECT_EQ(ui.messages, Names{"cant open file b.txt\r\nAbandoning archive"});
            EXPECT_TRUE(bytes == archive);
        } else {
            EXPECT_EQ(ui.messages, Names{});
            EXPECT_EQ(ListFile(dir.At("arc"), kArcUstar), (Names{"one", "a.txt", "b.txt"}));
            // New bytes end here: 1024 + two headers + two data blocks + two end blocks = 4096.
            // The tail is longer, so the size stays and everything past 4096 must be untouched.
            size_t written = end + 4 * 512 + 1024;
            ASSERT_EQ(bytes.size(), archive.size());
            EXPECT_TRUE(bytes.substr(written) == archive.substr(written));
        }
        EXPECT_EQ(dir.Tree(), (Names{"arc", "src/", "src/a.txt", "src/b.txt"})) << stop;
    }
}

TEST(Append, RefusesADamagedArchive)
{
    std::string good = BuildTar({{"one", "1"}, {"two", std::string(3000, '2')}}, kArcUstar, true);
    std::string corrupt = good;
    // two's header starts at 1024, after one's header and data block; a letter in its octal size
    // field must make the append refuse. The other archive, cut at 2000, stops inside two's 3000
    // bytes.
    memcpy(&corrupt[1024 + 124], "x", 1);   // two's size
    for (const std::string& archive : {good.substr(0, 2000), corrupt}) {
        ScratchDir dir;
        dir.Write("arc", archive);
        dir.Write("src/a.txt", "a");
        ScriptedUi ui;
        EXPECT_FALSE(Write(dir.At("arc"), dir.At("src"), "*", kArcUstar, true, SystemFs(), ui));
        EXPECT_EQ(ui.messages, Names{"Corrupt archive - sorry"});
        EXPECT_TRUE(dir.Read("arc") == archive);
    }
}

TEST(OpenArchive, RefusesShortAndUnknownFiles)
{
    ScratchDir dir;
    std::string ustar = BuildTar({{"a", "1"}}, kArcUstar);
    std::string unknown(512, 'z');
    struct Case {
        const char* name;
        std::string bytes;
        int type;
        const char* message;
    } cases[] = {
        {"exact.tar", ustar.substr(0, 512), kArcUstar, nullptr},
        {"short.tar", ustar.substr(0, 511), kArcUnknown, "Cant read archive - sorry"},
        {"small.cpio", BuildCpio({{"a", std::string(10, 'x'), 0, 0100644}}), kArcUnknown, "Cant read archive - sorry"},
        {"unknown", unknown, kArcUnknown, "Unknown archive type - sorry"},
    };
    for (const Case& c : cases) {
        dir.Write(c.name, c.bytes);
        ScriptedUi ui;
        EXPECT_EQ(OpenArchiveType(dir.At(c.name), SystemFs(), ui), c.type) << c.name;
        EXPECT_EQ(ui.messages, c.message ? Names{c.message} : Names{}) << c.name;
    }
    ScriptedUi ui;
    // A missing file reports "cant open" with its path, not the unreadable-archive message.
    EXPECT_EQ(OpenArchiveType(dir.At("missing"), SystemFs(), ui), kArcUnknown);
    EXPECT_EQ(ui.messages, Names{"cant open " + dir.At("missing")});
}

// The archive writer's files: an old archive, and a source with a small
// file, one larger than the stream holds back, and a subdirectory.
Snapshot WriterFiles(const std::string& archive)
{
    std::string big;
    // The LCG's upper bits fill the 200000-byte file with irregular bytes, including zeros.
    for (unsigned x = 1; big.size() < 200000; x = x * 1103515245u + 12345u)
        big.push_back(static_cast<char>(x >> 16));
    // Keys ending in '/' are directories and carry empty content.
    return Snapshot{{"arc", archive},
                    {"src/", ""},
                    {"src/a.txt", "a small file\n"},
                    {"src/big.bin", big},
                    {"src/sub/", ""},
                    {"src/sub/c.txt", std::string(700, 'c')}};
}

// Creating over an existing archive and appending to one, in every format,
// with every write, flush, cut, close and replacement failing in turn: the
// old archive stays byte for byte, or the new one is whole, no temporary
// file stays, and the user is told once. The archives with a long tail after
// their end keep that tail in a scratch file while they are written.
TEST(Write, EveryStepThatFailsLeavesTheOldArchiveOrTheWholeNewOne)
{
    std::string longTail(300000, '\0');
    // Every seventh byte is 'T' and the rest are zero, so a tail that is dropped or shifted does
    // not pass for zero padding.
    for (size_t i = 0; i < longTail.size(); i += 7)
        longTail[i] = 'T';
    struct Case {
        const char* what;
        int type;
        bool append;
        std::string archive;
    } cases[] = {
        {"create ustar", kArcUstar, false, BuildTar({{"old", "o"}}, kArcUstar)},
        {"create cpio", kArcCpio, false, BuildTar({{"old", "o"}}, kArcUstar)},
        {"append ustar", kArcUstar, true, BuildTar({{"one", "1"}, {"two", "22"}}, kArcUstar)},
        {"append old tar", kArcTar, true, BuildTar({{"one", "1"}}, kArcTar)},
        {"append cpio", kArcCpio, true, BuildCpio({{"one", "1", 0, 0100644}})},
        {"append ustar with a long tail", kArcUstar, true, BuildTar({{"one", "1"}}, kArcUstar) + longTail},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchDir dir;
        FaultSweep sweep;
        sweep.directory = dir.path();
        sweep.before = WriterFiles(c.archive);
        sweep.run = [&] {
            ScriptedUi ui;
            Write(dir.At("arc"), dir.At("src"), "*", c.type, c.append, SystemFs(), ui);
            return ui.messages;
        };
        // These are the only messages the sweep accepts from a run that a failing step stopped.
        sweep.messages = {"Error writing archive - archive abandoned",
                          "Error writing tar header - archive abandoned",
                          "Error writing cpio header - archive abandoned",
                          "cant create " + dir.At("arc")};
        std::map<filesys::Step, long long> taken = SweepFaults(sweep);
        // The sweep must have covered more than one write and at least one close. Creating goes
        // through exactly one replacement, while appending writes in place and takes none.
        EXPECT_GT(taken[filesys::Step::kWrite], 1);
        EXPECT_GT(taken[filesys::Step::kClose], 0);
        EXPECT_EQ(taken[filesys::Step::kReplace], c.append ? 0 : 1);
    }
}

// An append that stops puts the old end back: a cut, a write and the
// close. When one of those fails too, the user is told that as well, and
// the scratch copy of a long tail stays, named in the message, holding the
// bytes the archive lost. The source holds only a file
// that cannot be opened, so every step of the run saves the old end or puts
// it back.
TEST(Append, AFailureWhileTheOldEndIsPutBackIsToldToo)
{
    for (bool longTail : {false, true}) {
        SCOPED_TRACE(longTail ? "long tail" : "end marker only");
        std::string archive = BuildTar({{"one", "1"}}, kArcUstar) + std::string(longTail ? 300000 : 0, 'T');
        ScratchDir dir;
        // The only source file is in a subdirectory and cannot be opened, so every append stops at
        // the same place, after the old end was saved.
        const Snapshot files = {{"arc", archive}, {"src/", ""}, {"src/sub/", ""}, {"src/sub/c.txt", "c"}};
        const std::string kStopped = "cant open file sub/c.txt\r\nAbandoning archive";
        const std::string kNotSaved = "Error writing archive - archive abandoned";
        const std::string kNotRestored = "cant restore the end of " + dir.At("arc");
        FaultFs fs;
        fs.unreadable = dir.At("src/sub/c.txt");
        auto run = [&] {
            ScriptedUi ui;
            EXPECT_FALSE(Write(dir.At("arc"), dir.At("src"), "*", kArcUstar, true, fs, ui));
            return ui.messages;
        };
        PutSnapshot(dir.path(), files);
        filesys::CountSteps();
        // A first run without faults counts each step, so the loop below fails every write, cut
        // and close the stopped run takes, one by one.
        ASSERT_EQ(run(), Names{kStopped});
        EXPECT_TRUE(dir.Read("arc") == archive);
        std::map<filesys::Step, long long> taken;
        for (filesys::Step kind : {filesys::Step::kWrite, filesys::Step::kTruncate, filesys::Step::kClose})
            taken[kind] = filesys::StepsTaken(kind);
        filesys::StopCountingSteps();
        // Putting the old end back takes exactly one cut.
        EXPECT_EQ(taken[filesys::Step::kTruncate], 1);
        bool copyNamed = false;
        for (const auto& kind : taken) {
            for (long long nth = 1; nth <= kind.second; ++nth) {
                SCOPED_TRACE("step " + std::to_string(static_cast<int>(kind.first)) + ", " + std::to_string(nth));
                // Each pass starts from the same files and fails only the nth step of one kind.
                PutSnapshot(dir.path(), files);
                filesys::CountSteps();
                filesys::FailStep(kind.first, nth);
                Names said = run();
                filesys::StopCountingSteps();
                // Stopped as before, or before anything was written; told
                // once more when the old end may not be back, and always
                // when the archive is not as it was.
                ASSERT_FALSE(said.empty());
                // A failed first write may stop the run before the source is read, which gives the
                // not-saved message instead of the stop.
                EXPECT_TRUE(said[0] == kStopped || said[0] == kNotSaved) << said[0];
                Snapshot now = TakeSnapshot(dir.path());
                if (said.size() > 1) {
                    ASSERT_EQ(2u, said.size());
                    EXPECT_EQ(said[0], kStopped);
                    EXPECT_EQ(said[1].compare(0, kNotRestored.size(), kNotRestored), 0) << said[1];
                    const std::string kSaved = " - saved in ";
                    std::string rest = said[1].substr(kNotRestored.size());
                    if (!rest.empty()) {
                        // The copy named is the whole tail that followed the end marker.
                        ASSERT_TRUE(longTail);
                        ASSERT_EQ(rest.compare(0, kSaved.size(), kSaved), 0) << rest;
                        std::string spill = rest.substr(kSaved.size());
                        // The named copy may be given with either separator, so only the part
                        // after the last '/' or '\\' is kept, to look it up among the snapshot's
                        // names.
                        size_t slash = spill.find_last_of("/\\");
                        std::string spillName = slash == std::string::npos ? spill : spill.substr(slash + 1);
                        ASSERT_EQ(now.count(spillName), 1u) << spill;
                        const std::string& kept = now[spillName];
                        // The copy must be a suffix of the archive, longer than 300000 − 65536
                        // bytes.
                        EXPECT_EQ(archive.substr(archive.size() - kept.size()), kept);
                        EXPECT_GT(kept.size(), 300000u - 65536u);
                        // The named copy is removed from the snapshot, so the count check below
                        // catches only a scratch file that no message named.
                        now.erase(spillName);
                        copyNamed = true;
                    }
                }
                if (dir.Read("arc") != archive) {
                    EXPECT_EQ(2u, said.size());
                }
                EXPECT_EQ(now.size(), files.size()) << "a scratch file stayed unnamed";
            }
        }
        // A copy must be named in some pass exactly when the archive had a long tail.
        EXPECT_EQ(copyNamed, longTail);
    }
}

}   // namespace
