// The engines' seam to the file system, over real files: what each call
// answers for files, directories and names that are not there, and what a
// failure says.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "filesys.h"
#include "stepfault.h"
#include "unit_support.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

using filesys::Error;
using filesys::File;
using filesys::Mode;

// Sets the platform's read-only mark: the read-only attribute on Windows, mode 0444 elsewhere;
// false restores a writable file.
void MakeReadOnly(const std::string& path, bool readOnly)
{
#ifdef _WIN32
    ASSERT_TRUE(SetFileAttributesA(path.c_str(), readOnly ? FILE_ATTRIBUTE_READONLY : FILE_ATTRIBUTE_NORMAL));
#else
    ASSERT_EQ(0, chmod(path.c_str(), readOnly ? 0444 : 0644));
#endif
}

// Turns an Error into text, so that a mismatch printed by EXPECT_STREQ names the kinds instead of
// showing raw enum values.
const char* NameOf(Error error)
{
    switch (error) {
    case Error::kNone:
        return "none";
    case Error::kMissing:
        return "missing";
    case Error::kExists:
        return "exists";
    case Error::kDenied:
        return "denied";
    case Error::kOther:
        return "other";
    }
    // Reached only by a value that is none of the five enumerators.
    return "?";
}

// Each test gets its own temporary directory holding five.txt (5 bytes), the read-only ro.txt (2
// bytes) and an empty directory sub.
class FileSysTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        WriteFileBytes(m_dir.Path("five.txt"), "12345");
        WriteFileBytes(m_dir.Path("ro.txt"), "ro");
        MakeReadOnly(m_dir.Path("ro.txt"), true);
        MakeDirectory(m_dir.Path("sub"));
    }
    // Makes ro.txt writable again before m_dir is destroyed, so the directory's removal is not
    // stopped by the read-only file.
    void TearDown() override { MakeReadOnly(m_dir.Path("ro.txt"), false); }

    std::string Path(const std::string& name) const { return m_dir.Path(name); }

    TempDir m_dir;
};

TEST_F(FileSysTest, StatTellsWhatAPathNames)
{
    struct Case {
        const char* name;
        bool found;
        Error error;
        bool directory;
        bool readOnly;
        int64_t size;
    } cases[] = {
        {"five.txt", true, Error::kNone, false, false, 5},
        {"ro.txt", true, Error::kNone, false, true, 2},
        {"sub", true, Error::kNone, true, false, 0},
        {"missing.txt", false, Error::kMissing, false, false, 0},
        {"nodir/missing.txt", false, Error::kMissing, false, false, 0},
    };
    // The clock is read once; each modification time must lie within 120 seconds of it, which
    // leaves room for coarse time resolution.
    const int64_t now = static_cast<int64_t>(std::time(nullptr));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = Path(c.name);
        // Case names are written with '/', which is turned into the platform's separator so the
        // missing-directory case works on every system.
        std::replace(path.begin(), path.end(), '/', kPathSeparator[0]);
        filesys::Status status;
        // Preset to -1 so that a Stat which leaves size unset fails the comparison; a directory
        // must report 0.
        status.size = -1;
        ASSERT_EQ(c.found, filesys::Stat(path, &status));
        // LastError is checked on success too: a found path must leave kNone, not an earlier
        // error.
        EXPECT_STREQ(NameOf(c.error), NameOf(filesys::LastError()));
        if (!c.found)
            continue;
        EXPECT_EQ(c.directory, status.directory);
        EXPECT_EQ(c.readOnly, status.readOnly);
        EXPECT_EQ(c.size, status.size);
        EXPECT_FALSE(status.link);
        // Made a moment ago, whatever the clock's resolution.
        EXPECT_LE(std::llabs(status.mtime - now), 120) << status.mtime << " against " << now;
    }
}

TEST_F(FileSysTest, SizesAndOffsetsPastFourGigabytes)
{
    // 5 << 30 is 5368709120, plus 7 gives 5368709127, which is above both 2^31 and 2^32, so a
    // 32-bit offset or size anywhere would show as a wrong number.
    const int64_t beyond = (int64_t(5) << 30) + 7;   // past 2^32 and 2^31
    const std::string path = Path("sparse.bin");
    File file;
    ASSERT_TRUE(file.Open(path, Mode::kCreate));
    ASSERT_TRUE(file.Seek(beyond));
    EXPECT_EQ(beyond, file.Tell());
    // The seek alone grows nothing; the one-byte write at the far offset is what makes the file
    // beyond + 1 bytes long. The file is closed before skipping, so no handle is left open.
    if (!file.Write("Z", 1)) {
        file.Close();
        GTEST_SKIP() << "the file system here holds no file this large";
    }
    EXPECT_EQ(beyond + 1, file.Tell());
    filesys::Status status;
    ASSERT_TRUE(file.GetStatus(&status));
    EXPECT_EQ(beyond + 1, status.size);
    ASSERT_TRUE(file.Close());

    // The size read by path after Close must agree with the one GetStatus gave on the open file.
    ASSERT_TRUE(filesys::Stat(path, &status));
    EXPECT_EQ(beyond + 1, status.size);
    ASSERT_TRUE(file.Open(path, Mode::kRead));
    char got[2] = {'x', 'x'};
    // One byte before the written one, so that a single read covers the last byte of the gap and
    // the 'Z'.
    ASSERT_TRUE(file.Seek(beyond - 1));
    ASSERT_EQ(2u, file.Read(got, sizeof got));
    EXPECT_EQ(0, got[0]);   // the gap reads as zeros
    EXPECT_EQ('Z', got[1]);
    // At the end of the file a read gives 0 bytes and is not treated as a failure.
    EXPECT_EQ(0u, file.Read(got, 1));
    EXPECT_TRUE(file.Close());
    EXPECT_TRUE(filesys::Remove(path));
}

TEST_F(FileSysTest, ListingGivesEveryEntryButDotAndDotDot)
{
    // sub gets a directory, an empty file and a one-byte file, and a separate empty directory is
    // made for the empty-listing case.
    MakeDirectory(Path("sub") + kPathSeparator + "inner");
    WriteFileBytes(Path("sub") + kPathSeparator + "b", "");
    WriteFileBytes(Path("sub") + kPathSeparator + "a.txt", "a");
    MakeDirectory(Path("empty"));

    std::vector<filesys::Entry> entries;
    ASSERT_TRUE(filesys::ListDir(Path("sub"), &entries));
    // The system's order is its own (unsorted under Wine).
    std::sort(entries.begin(), entries.end(), [](const filesys::Entry& x, const filesys::Entry& y) {
        return x.name < y.name;
    });
    ASSERT_EQ(3u, entries.size());
    const struct {
        const char* name;
        bool directory;
    } expected[] = {{"a.txt", false}, {"b", false}, {"inner", true}};
    for (size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(expected[i].name, entries[i].name);
        EXPECT_EQ(expected[i].directory, entries[i].directory) << entries[i].name;
        EXPECT_FALSE(entries[i].link) << entries[i].name;
    }
    // With a separator at the end too.
    ASSERT_TRUE(filesys::ListDir(Path("sub") + kPathSeparator, &entries));
    EXPECT_EQ(3u, entries.size());

    ASSERT_TRUE(filesys::ListDir(Path("empty"), &entries));
    EXPECT_TRUE(entries.empty());

    // Made non-empty first, so the failing call is seen to clear the vector as well as return
    // false.
    entries.assign(1, filesys::Entry());
    EXPECT_FALSE(filesys::ListDir(Path("missing"), &entries));
    EXPECT_STREQ("missing", NameOf(filesys::LastError()));
    EXPECT_TRUE(entries.empty());
    // Listing a plain file fails; which error kind is not pinned down.
    EXPECT_FALSE(filesys::ListDir(Path("five.txt"), &entries));
    EXPECT_NE(Error::kNone, filesys::LastError());
}

TEST_F(FileSysTest, ReplaceTakesThePlaceOfWhatWasThereInOneStep)
{
    struct Case {
        const char* what;
        const char* from;   // made with "new" unless missing
        const char* to;
        bool done;
        Error error;
        const char* after;   // what to holds afterwards; null: nothing there
    } cases[] = {
        {"over an existing file", "new1", "five.txt", true, Error::kNone, "new"},
        {"to a new name", "new2", "fresh.txt", true, Error::kNone, "new"},
        {"from nothing", nullptr, "target.txt", false, Error::kMissing, "old"},
        {"into a missing directory", "new3", "nodir/x.txt", false, Error::kMissing, nullptr},
    };
    // Made once before the loop; the "from nothing" case relies on target.txt still holding "old"
    // after a Replace from a missing source.
    WriteFileBytes(Path("target.txt"), "old");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A null from means a source that is never created, so "absent" names a missing file.
        std::string from = Path(c.from ? c.from : "absent");
        std::string to = Path(c.to);
        std::replace(to.begin(), to.end(), '/', kPathSeparator[0]);
        if (c.from)
            WriteFileBytes(from, "new");
        EXPECT_EQ(c.done, filesys::Replace(from, to));
        EXPECT_STREQ(NameOf(c.error), NameOf(filesys::LastError()));
        std::string held;
        // ReadFileBytes returns whether the file could be read, so a null after means nothing may
        // be at the destination.
        EXPECT_EQ(c.after != nullptr, ReadFileBytes(to, held));
        if (c.after) {
            EXPECT_EQ(c.after, held);
        }
        // The source is gone exactly when the move was made.
        EXPECT_EQ(!c.done && c.from != nullptr, FileExists(from));
    }
}

TEST_F(FileSysTest, RemoveTakesFilesOnly)
{
    EXPECT_TRUE(filesys::Remove(Path("five.txt")));
    EXPECT_EQ(Error::kNone, filesys::LastError());
    EXPECT_FALSE(FileExists(Path("five.txt")));

    struct Case {
        const char* name;
        Error error;
    } cases[] = {
        {"five.txt", Error::kMissing},   // gone already
        {"nodir/x", Error::kMissing},
        {"sub", Error::kDenied},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = Path(c.name);
        std::replace(path.begin(), path.end(), '/', kPathSeparator[0]);
        EXPECT_FALSE(filesys::Remove(path));
        EXPECT_STREQ(NameOf(c.error), NameOf(filesys::LastError()));
    }
    filesys::Status status;
    EXPECT_TRUE(filesys::Stat(Path("sub"), &status));
}

TEST_F(FileSysTest, OpenModes)
{
#ifdef _WIN32
    // The platform's null device, which must be refused for reading just as a directory is.
    const std::string device = "nul";
#else
    const std::string device = "/dev/null";
#endif
    struct Case {
        const char* what;
        std::string path;
        Mode mode;
        bool opens;
        Error error;
        const char* contentAfter;   // of the path once closed; null: not checked
    } cases[] = {
        {"read an existing file", Path("five.txt"), Mode::kRead, true, Error::kNone, "12345"},
        {"update keeps the bytes", Path("five.txt"), Mode::kUpdate, true, Error::kNone, "12345"},
        {"create new leaves a file that is there", Path("five.txt"), Mode::kCreateNew, false, Error::kExists, "12345"},
        {"create new meets a directory", Path("sub"), Mode::kCreateNew, false, Error::kExists, nullptr},
        {"create new makes", Path("fresh.txt"), Mode::kCreateNew, true, Error::kNone, ""},
        {"create empties", Path("five.txt"), Mode::kCreate, true, Error::kNone, ""},
        {"create makes", Path("new.txt"), Mode::kCreate, true, Error::kNone, ""},
        {"read nothing", Path("missing.txt"), Mode::kRead, false, Error::kMissing, nullptr},
        {"update nothing", Path("missing.txt"), Mode::kUpdate, false, Error::kMissing, nullptr},
        {"create in a missing directory",
         Path("nodir") + kPathSeparator + "x",
         Mode::kCreate,
         false,
         Error::kMissing,
         nullptr},
        {"create new in a missing directory",
         Path("nodir") + kPathSeparator + "x",
         Mode::kCreateNew,
         false,
         Error::kMissing,
         nullptr},
        {"read a directory", Path("sub"), Mode::kRead, false, Error::kDenied, nullptr},
        {"update a directory", Path("sub"), Mode::kUpdate, false, Error::kDenied, nullptr},
        {"read a device", device, Mode::kRead, false, Error::kDenied, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        File file;
        // Open sets LastError on success as well as on failure, so kNone must follow each
        // successful open.
        EXPECT_EQ(c.opens, file.Open(c.path, c.mode));
        EXPECT_STREQ(NameOf(c.error), NameOf(filesys::LastError()));
        EXPECT_EQ(c.opens, file.IsOpen());
        if (c.opens) {
            // Every mode starts at offset 0, kUpdate on an existing file included.
            EXPECT_EQ(0, file.Tell());
            EXPECT_TRUE(file.Close());
            EXPECT_FALSE(file.IsOpen());
        }
        if (c.contentAfter) {
            // Checked whether or not the open succeeded. The cases share five.txt and run in
            // order, so the failed kCreateNew still sees "12345" and only the later kCreate
            // empties it.
            EXPECT_EQ(c.contentAfter, ReadFileBytes(c.path));
        }
    }
    // The failed kRead and kUpdate opens of missing.txt must not create it.
    EXPECT_FALSE(FileExists(Path("missing.txt")));
}

TEST_F(FileSysTest, ReadWriteSeekAndTruncateInPlace)
{
    File file;
    // Trace: "12345", seek 2, write "ab" gives "12ab5" at offset 4; the read takes only '5'; "
    // more" gives "12ab5 more" at 10; Truncate(3) leaves "12a" and pulls the offset to 3; after a
    // seek to 1, Truncate(2) leaves "12" with the offset still at 1.
    ASSERT_TRUE(file.Open(Path("five.txt"), Mode::kUpdate));
    ASSERT_TRUE(file.Seek(2));
    ASSERT_TRUE(file.Write("ab", 2));
    EXPECT_EQ(4, file.Tell());
    char rest[8] = {};
    EXPECT_EQ(1u, file.Read(rest, sizeof rest));   // short only at the end
    EXPECT_EQ('5', rest[0]);
    ASSERT_TRUE(file.Write(" more", 5));
    EXPECT_EQ(10, file.Tell());
    ASSERT_TRUE(file.Truncate(3));
    EXPECT_EQ(3, file.Tell());   // pulled back to the new end
    filesys::Status status;
    ASSERT_TRUE(file.GetStatus(&status));
    EXPECT_EQ(3, status.size);
    ASSERT_TRUE(file.Seek(1));
    ASSERT_TRUE(file.Truncate(2));
    EXPECT_EQ(1, file.Tell());   // stays where it was
    EXPECT_TRUE(file.Close());
    EXPECT_EQ("12", ReadFileBytes(Path("five.txt")));
    // Fails because the file is already closed.
    EXPECT_FALSE(file.Seek(-1));
}

TEST_F(FileSysTest, FailuresAreReportedAndCloseSaysAWriteWasLost)
{
    File file;
    ASSERT_TRUE(file.Open(Path("five.txt"), Mode::kRead));
    // The refused write is remembered, so Close reports false even though closing itself works.
    EXPECT_FALSE(file.Write("x", 1));   // opened for reading only
    EXPECT_NE(Error::kNone, filesys::LastError());
    EXPECT_FALSE(file.Seek(-1));
    EXPECT_FALSE(file.Close());   // the lost write is told again
    EXPECT_EQ("12345", ReadFileBytes(Path("five.txt")));

    // Closed: every call says so, and nothing is touched.
    char byte = 0;
    EXPECT_FALSE(file.Close());
    EXPECT_EQ(0u, file.Read(&byte, 1));
    EXPECT_FALSE(file.Write("x", 1));
    EXPECT_FALSE(file.Seek(0));
    // A closed File gives -1 for Tell, which no open file can give.
    EXPECT_EQ(-1, file.Tell());
    filesys::Status status;
    EXPECT_FALSE(file.GetStatus(&status));

    // A file moved to another object stays open there, once.
    ASSERT_TRUE(file.Open(Path("five.txt"), Mode::kRead));
    // The source File is left closed. The moved one reads all five bytes, and its Close succeeds
    // because the earlier lost write belonged to the previous open.
    File moved(std::move(file));
    EXPECT_FALSE(file.IsOpen());
    char bytes[8];
    EXPECT_EQ(5u, moved.Read(bytes, sizeof bytes));
    EXPECT_TRUE(moved.Close());
}

// A write that fails halfway, as on a full disk, and what the writer then
// does: only a cut that takes all the lost bytes away, or a write over all of
// them, makes the file whole again.
TEST_F(FileSysTest, LostBytesAreForgivenOnlyWhenCutAwayOrWrittenOver)
{
    struct Case {
        const char* what;
        int64_t cut;       // -1: none
        int64_t writeAt;   // -1: no write
        const char* bytes;
        bool whole;
        const char* after;
        const char* more = nullptr;   // written straight after bytes
    } cases[] = {
        {"nothing done", -1, -1, "", false, "0123ab6789"},
        {"cut where the loss began", 6, -1, "", true, "0123ab"},
        {"cut inside the loss", 7, -1, "", false, "0123ab6"},
        {"written over exactly", -1, 6, "cd", true, "0123abcd89"},
        {"written over and more", -1, 2, "ABCDEFG", true, "01ABCDEFG9"},
        {"written over in part", -1, 7, "d", false, "0123ab6d89"},
        {"written over from its start in part", -1, 5, "Bc", false, "0123aBc789"},
        {"written over in two pieces", -1, 5, "Bc", true, "0123aBcd89", "d"},
        {"cut inside, then written over", 7, 6, "c", true, "0123abc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFileBytes(Path("ten.txt"), "0123456789");
        File file;
        ASSERT_TRUE(file.Open(Path("ten.txt"), Mode::kUpdate));
        ASSERT_TRUE(file.Seek(4));
        // Counting starts here and the first write step counted is made to fail; counting stops
        // before the repairs, so their writes go through.
        filesys::CountSteps();
        filesys::FailStep(filesys::Step::kWrite, 1);
        EXPECT_FALSE(file.Write("abcd", 4));   // "ab" reaches the file
        filesys::StopCountingSteps();
        EXPECT_FALSE(file.Whole());
        if (c.cut >= 0) {
            EXPECT_TRUE(file.Truncate(c.cut));
        }
        if (c.writeAt >= 0) {
            ASSERT_TRUE(file.Seek(c.writeAt));
            EXPECT_TRUE(file.Write(c.bytes, std::strlen(c.bytes)));
            if (c.more) {
                EXPECT_TRUE(file.Write(c.more, std::strlen(c.more)));
            }
        }
        EXPECT_EQ(c.whole, file.Whole());
        // Close reports the same as Whole: false while any lost byte remains.
        EXPECT_EQ(c.whole, file.Close());
        EXPECT_EQ(c.after, ReadFileBytes(Path("ten.txt")));
    }
}

// Each step of a file being written fails when its turn comes, once, and
// the others go on; the close of a file only read is no such step.
TEST_F(FileSysTest, TheStepAskedForFailsAtItsTurn)
{
    using filesys::Step;
    // For kWrite the second write fails, after "b" has reached the file, so "ab345" is cut to
    // "ab3". A failed cut leaves "abc45". For kClose and kReplace the data is already "abc" when
    // the failure comes.
    struct Case {
        Step step;
        long long nth;
        const char* after;   // five.txt afterwards
    } cases[] = {
        {Step::kWrite, 2, "ab3"},
        {Step::kTruncate, 1, "abc45"},
        {Step::kClose, 1, "abc"},
        {Step::kReplace, 1, "abc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.step));
        WriteFileBytes(Path("five.txt"), "12345");
        WriteFileBytes(Path("new.txt"), "new");
        filesys::CountSteps();
        filesys::FailStep(c.step, c.nth);
        File reader;
        ASSERT_TRUE(reader.Open(Path("new.txt"), Mode::kRead));
        // The read-only open and close come first, so the single kClose failure must land on the
        // written file's Close, not on this one.
        EXPECT_TRUE(reader.Close());
        File file;
        ASSERT_TRUE(file.Open(Path("five.txt"), Mode::kUpdate));
        EXPECT_TRUE(file.Write("a", 1));
        EXPECT_EQ(c.step != Step::kWrite, file.Write("bc", 2));
        EXPECT_EQ(c.step != Step::kTruncate, file.Truncate(3));
        // Close is false after a failed write or a failed close, and true after a failed cut or
        // while Replace has not yet run.
        EXPECT_EQ(c.step == Step::kTruncate || c.step == Step::kReplace, file.Close());
        bool replaced = filesys::Replace(Path("new.txt"), Path("moved.txt"));
        EXPECT_EQ(c.step != Step::kReplace, replaced);
        // The count includes the failing step: two writes for kWrite, and one of the others,
        // because the reader's Close is not counted.
        EXPECT_EQ(c.step == Step::kWrite ? 2 : 1, filesys::StepsTaken(c.step));
        filesys::StopCountingSteps();
        EXPECT_EQ(c.after, ReadFileBytes(Path("five.txt")));
        EXPECT_EQ(!replaced, FileExists(Path("new.txt")));
        // Clears the way for the next case; its result is ignored because moved.txt is absent when
        // Replace failed.
        filesys::Remove(Path("moved.txt"));
    }
}

// Refused on every system, also where the system itself would let the
// superuser write.
TEST_F(FileSysTest, ReadOnlyFilesRefuseWritingOpens)
{
    for (Mode mode : {Mode::kUpdate, Mode::kCreate}) {
        File file;
        // Both writing modes are refused on ro.txt with kDenied, and its bytes are left as they
        // were.
        EXPECT_FALSE(file.Open(Path("ro.txt"), mode));
        EXPECT_STREQ("denied", NameOf(filesys::LastError()));
    }
    EXPECT_EQ("ro", ReadFileBytes(Path("ro.txt")));
}

// The argument order differs: CreateHardLinkA takes the new name first, while link takes the
// existing name first.
void MakeHardLink(const std::string& existing, const std::string& link)
{
#ifdef _WIN32
    ASSERT_TRUE(CreateHardLinkA(link.c_str(), existing.c_str(), nullptr));
#else
    ASSERT_EQ(0, ::link(existing.c_str(), link.c_str()));
#endif
}

// One file under two names is one identity; the identity stays with the
// file when it is renamed, and an open file has the identity of its name.
TEST_F(FileSysTest, IdentityIsTheFileNotItsName)
{
    MakeHardLink(Path("five.txt"), Path("second name.txt"));
    filesys::FileId five, second, ro, sub, again;
    ASSERT_TRUE(filesys::Identify(Path("five.txt"), &five));
    ASSERT_TRUE(filesys::Identify(Path("second name.txt"), &second));
    ASSERT_TRUE(filesys::Identify(Path("ro.txt"), &ro));
    ASSERT_TRUE(filesys::Identify(Path("sub"), &sub));
    EXPECT_TRUE(filesys::SameFile(five, second));
    EXPECT_FALSE(filesys::SameFile(five, ro));
    EXPECT_FALSE(filesys::SameFile(five, sub));
    EXPECT_FALSE(filesys::SameFile(ro, sub));

    File file;
    ASSERT_TRUE(file.Open(Path("five.txt"), Mode::kRead));
    ASSERT_TRUE(filesys::Identify(file, &again));
    EXPECT_TRUE(filesys::SameFile(five, again));
    // The file is closed here, so the Identify call on it further down tests a closed File.
    file.Close();

    // The rename keeps the identity: moved.txt is the same file as the five taken before the move.
    ASSERT_TRUE(filesys::Replace(Path("five.txt"), Path("moved.txt")));
    ASSERT_TRUE(filesys::Identify(Path("moved.txt"), &again));
    EXPECT_TRUE(filesys::SameFile(five, again));

    EXPECT_FALSE(filesys::Identify(Path("five.txt"), &again));
    EXPECT_STREQ("missing", NameOf(filesys::LastError()));
    EXPECT_FALSE(filesys::Identify(file, &again));   // closed

    // Without an index an identity shows nothing, not even itself.
    filesys::FileId none;
    // Only the volume is copied; the other fields keep their defaults.
    none.volume = five.volume;
    EXPECT_FALSE(filesys::SameFile(none, none));
}

#ifdef _WIN32
// File times against the calendar: the epoch of each count, a date past 32
// bits of seconds, and the part of a second dropped.
TEST(FileTime, UnixSecondsOfCalendarDates)
{
    // Cases: the Unix epoch, where 999 ms are dropped and not rounded up (1 second, not 2); a
    // known round value (946684800); 2^31 and 2^32 seconds, past what a 32-bit count holds; and
    // the start of the FILETIME count, -11644473600 seconds in Unix terms.
    const struct {
        WORD year, month, day, hour, minute, second, milliseconds;
        int64_t unixSeconds;
    } cases[] = {
        {1970, 1, 1, 0, 0, 0, 0, 0},
        {1970, 1, 1, 0, 0, 1, 999, 1},
        {2000, 1, 1, 0, 0, 0, 0, 946684800},
        {2038, 1, 19, 3, 14, 8, 0, 2147483648LL},
        {2106, 2, 7, 6, 28, 16, 0, 4294967296LL},
        {1601, 1, 1, 0, 0, 0, 0, -11644473600LL},
    };
    for (const auto& c : cases) {
        SYSTEMTIME date = {};
        date.wYear = c.year;
        date.wMonth = c.month;
        date.wDay = c.day;
        date.wHour = c.hour;
        date.wMinute = c.minute;
        date.wSecond = c.second;
        date.wMilliseconds = c.milliseconds;
        FILETIME time;
        ASSERT_TRUE(SystemTimeToFileTime(&date, &time)) << c.year;
        EXPECT_EQ(c.unixSeconds, filesys::UnixSeconds(time)) << c.year << "-" << c.month << "-" << c.day;
    }
}
#endif

#ifndef _WIN32
TEST_F(FileSysTest, LinksAreReportedUnlessFollowed)
{
    // One link to a directory and one to a name that does not exist.
    ASSERT_EQ(0, symlink(Path("sub").c_str(), Path("link").c_str()));
    ASSERT_EQ(0, symlink(Path("missing").c_str(), Path("dangling").c_str()));
    filesys::Status status;
    ASSERT_TRUE(filesys::Stat(Path("link"), &status));
    EXPECT_TRUE(status.link);
    // Without kFollow, Stat describes the link itself, so a link to a directory is not reported as
    // a directory.
    EXPECT_FALSE(status.directory);
    ASSERT_TRUE(filesys::Stat(Path("link"), &status, filesys::Links::kFollow));
    EXPECT_FALSE(status.link);
    EXPECT_TRUE(status.directory);
    EXPECT_TRUE(filesys::Stat(Path("dangling"), &status));
    EXPECT_TRUE(status.link);
    // Followed, the dangling link finds nothing and the error is kMissing, whereas the unfollowed
    // Stat above succeeded.
    EXPECT_FALSE(filesys::Stat(Path("dangling"), &status, filesys::Links::kFollow));
    EXPECT_EQ(Error::kMissing, filesys::LastError());

    std::vector<filesys::Entry> entries;
    ASSERT_TRUE(filesys::ListDir(m_dir.path(), &entries));
    auto link = std::find_if(entries.begin(), entries.end(), [](const filesys::Entry& e) { return e.name == "link"; });
    ASSERT_NE(entries.end(), link);
    // ListDir does not follow links either: the entry is marked as a link and not as a directory.
    EXPECT_TRUE(link->link);
    EXPECT_FALSE(link->directory);
}
#endif

}   // namespace
