// Archive creation and appending: the directory walk and the member writer.
#include "arcwrite.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <new>

#include "arcformat.h"
#include "arcreader.h"
#include "names.h"
#include "workers.h"

namespace {

// Data moves 1 MB at a time: a large file in few calls, and a small one
// in one read and one write.
const size_t kCopyChunk = 1 << 20;

bool LessNoCase(const std::string& a, const std::string& b)
{
    return std::lexicographical_compare(
        a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) { return LowerLetter(x) < LowerLetter(y); });
}

// The walk of the source in the order its members are written: a
// directory's files as the pattern takes them, then (when descending) each
// subdirectory in name order, listed and its status read when the walk
// reaches it, followed by its own walk. It goes one step at a time, so that
// it runs on the writer's thread or ahead of it on a thread of its own.
class Walk {
public:
    struct Step {
        bool isDir = false;
        bool listed = false;   // a directory whose entries and status were read
        std::string path;
        std::string member;
        ArcStatus st;   // a listed directory's
    };

    Walk(const WriteOptions& options, ArcFs& fs, const std::vector<ArcDirEntry>& root) : options_(options), fs_(fs)
    {
        Enter(options.source, "", root);
    }

    // The next step; false when the walk is done.
    bool Next(Step* step)
    {
        while (!frames_.empty()) {
            Frame& f = frames_.back();
            if (f.file < f.files.size()) {
                const std::string& name = f.files[f.file++];
                *step = Step();
                step->path = f.dir + "/" + name;
                step->member = Member(f.prefix, name);
                return true;
            }
            if (f.sub < f.subdirs.size()) {
                const std::string& name = f.subdirs[f.sub++];
                *step = Step();
                step->isDir = true;
                step->path = f.dir + "/" + name;
                step->member = Member(f.prefix, name);
                std::vector<ArcDirEntry> entries;
                step->listed = fs_.ListDir(step->path, &entries) && fs_.Stat(step->path, &step->st);
                if (step->listed) {
                    step->st.isDir = true;
                    Enter(step->path, step->member, entries);
                }
                return true;
            }
            frames_.pop_back();
        }
        return false;
    }

private:
    struct Frame {
        std::string dir;
        std::string prefix;
        std::vector<std::string> files;
        std::vector<std::string> subdirs;
        size_t file = 0;
        size_t sub = 0;
    };

    void Enter(const std::string& dir, const std::string& prefix, const std::vector<ArcDirEntry>& entries)
    {
        Frame f;
        f.dir = dir;
        f.prefix = prefix;
        f.files = ExpandPattern(options_.pattern, entries);
        if (options_.descend) {
            for (const ArcDirEntry& e : entries) {
                // A link is never followed: it could lead back up the tree.
                if (e.isDir && !e.isLink)
                    f.subdirs.push_back(e.name);
            }
            std::sort(f.subdirs.begin(), f.subdirs.end(), LessNoCase);
        }
        frames_.push_back(std::move(f));
    }

    static std::string Member(const std::string& prefix, const std::string& name)
    {
        return LowerName(prefix.empty() ? name : prefix + "/" + name);
    }

    const WriteOptions& options_;
    ArcFs& fs_;
    std::vector<Frame> frames_;
};

// Walks the source and opens its files ahead of the writer, on threads of
// the one pool: the walk, one step at a time on whichever thread is free (a
// directory's listing is a few round trips to the server under Wine), and
// each file's opening, status and, when small, whole reading on one, as
// every open, first read and close is a round trip too, and several can be
// under way at once. The read-ahead goes on across directories, so it never
// waits for the writer at a directory's end. The writer takes the steps in
// the walk's order and does everything a user sees (headers, messages)
// itself, so the archive and what is said are those of a walk in turn; the
// threads only read.
class ReadAhead {
public:
    struct Opened {
        std::unique_ptr<ArcStream> in;   // closed already when read whole or skipped
        ArcStatus st;
        bool statusOk = false;
        bool skip = false;         // one of the files never archived
        bool whole = false;        // data holds all st.size bytes
        bool readFailed = false;   // the file ended before st.size bytes
        bool noMemory = false;     // the thread ran out of memory opening it
        std::vector<char> data;
    };

    // readers: the threads that open files, beside the walk's; with fewer
    // than one, or when the system gives no thread, the writer walks and
    // opens in turn.
    ReadAhead(ArcFs& fs, const std::vector<ArcFileId>& skip, Walk& walk, unsigned readers)
        : fs_(fs), skip_(skip), walk_(walk)
    {
        if (readers == 0)
            return;
        pool_.reset(new Readers(
            readers + 1,
            kAhead,
            [this](Item& item, Readers::Worker&) {
                if (!item.step.isDir)
                    item.file = OpenCaught(item.step.path);
                return true;
            },
            [this](Item& item) { return walk_.Next(&item.step); }));
        if (pool_->Threads() == 0)
            pool_.reset();
    }

    // The walk's next step, and a file's opening; false at the walk's end.
    // Memory the walk could not have comes out here, where the walk in turn
    // would have run out.
    bool Next(Walk::Step* step, Opened* file)
    {
        if (!pool_) {
            if (!walk_.Next(step))
                return false;
            if (!step->isDir)
                *file = OpenCaught(step->path);
            return true;
        }
        Item item;
        if (!pool_->Take(item))
            return false;
        *step = std::move(item.step);
        if (!step->isDir)
            *file = std::move(item.file);
        return true;
    }

private:
    struct Item {
        Walk::Step step;
        Opened file;
    };
    using Readers = workers::Pool<Item>;

    // Steps walked and files opened ahead of the writer, the largest read
    // whole: together at most 16 MB wait in memory.
    static const size_t kAhead = 16;
    static const long long kWholeMax = 1 << 20;

    Opened OpenCaught(const std::string& path)
    {
        try {
            return Open(path);
        } catch (const std::bad_alloc&) {
            Opened f;
            f.noMemory = true;
            return f;
        }
    }

    Opened Open(const std::string& path)
    {
        Opened f;
        f.in = fs_.OpenRead(path);
        if (!f.in || !f.in->Status(&f.st))
            return f;
        f.statusOk = true;
        for (const ArcFileId& id : skip_)
            f.skip = f.skip || f.in->SameFile(id);
        if (f.skip) {
            f.in->Close();
            return f;
        }
        if (f.st.size > kWholeMax)
            return f;
        try {
            f.data.resize(static_cast<size_t>(f.st.size));
        } catch (const std::bad_alloc&) {
            return f;   // the writer reads it in turn
        }
        size_t done = 0, got = 1;
        while (done < f.data.size() && (got = f.in->Read(f.data.data() + done, f.data.size() - done)) > 0)
            done += got;
        f.whole = done == f.data.size();
        f.readFailed = !f.whole;
        f.in->Close();   // what is read is all the writer needs of it
        return f;
    }

    ArcFs& fs_;
    const std::vector<ArcFileId>& skip_;
    Walk& walk_;
    // Last: its threads end before the rest goes.
    std::unique_ptr<Readers> pool_;
};

class Writer {
public:
    // skip: the files never to be archived, the archive being written and
    // the one it replaces.
    Writer(std::initializer_list<ArcFileId> skip, const WriteOptions& options, ArcStream& out, ArcFs& fs, ArcUi& ui)
        : skip_(skip), options_(options), out_(out), fs_(fs), ui_(ui), buffer_(kCopyChunk)
    {
    }

    // Writes the members of the source; false after a message.
    bool Run()
    {
        std::vector<ArcDirEntry> entries;
        if (!fs_.ListDir(options_.source, &entries)) {
            ui_.Message("Cant access specified directory");
            return false;
        }
        Walk walk(options_, fs_, entries);
        unsigned readers = options_.readers == 0 ? kWriteReaders : options_.readers < 2 ? 0 : options_.readers;
        ReadAhead ahead(fs_, skip_, walk, readers < kWriteMaxReaders ? readers : kWriteMaxReaders);
        Walk::Step step;
        ReadAhead::Opened file;
        while (ahead.Next(&step, &file)) {
            if (!step.isDir) {
                if (!File(step.member, std::move(file)))
                    return false;
            } else if (!step.listed) {
                ui_.Message("cant access directory " + step.member + " - skipped");
            } else if (!Header(step.member, step.st)) {
                return false;
            }
        }
        return true;
    }

    bool WriteEnd()
    {
        if (options_.type == kArcCpio) {
            std::string t = CpioTrailer();
            return out_.Write(t.data(), t.size());
        }
        static const unsigned char zero[2 * kTarBlock] = {};
        return out_.Write(zero, sizeof zero);
    }

private:
    bool File(const std::string& member, ReadAhead::Opened f)
    {
        // Opened and its status read through the open file before its header
        // is written, so the header describes the file that is copied.
        if (f.noMemory)
            throw std::bad_alloc();   // as if the writer had opened it itself
        std::unique_ptr<ArcStream>& in = f.in;
        ArcStatus st = f.st;
        if (!in || !f.statusOk) {
            ui_.Message("cant open file " + member + "\r\nAbandoning archive");
            return false;
        }
        if (f.skip)
            return true;
        st.isDir = false;
        ui_.Progress(member);
        if (!Header(member, st))
            return false;
        if (f.whole || f.readFailed)
            return CopyRead(f);
        long long left = st.size;
        while (left > 0) {
            size_t n = left < static_cast<long long>(buffer_.size()) ? static_cast<size_t>(left) : buffer_.size();
            if (in->Read(buffer_.data(), n) < n) {
                ui_.Message("I/O error reading input file");
                return false;
            }
            left -= static_cast<long long>(n);
            if (options_.type != kArcCpio && left == 0 && n % kTarBlock) {
                // The last block is padded with zero bytes.
                size_t padded = (n + kTarBlock - 1) / kTarBlock * kTarBlock;
                memset(buffer_.data() + n, 0, padded - n);
                n = padded;
            }
            if (!out_.Write(buffer_.data(), n)) {
                ui_.Message(kWriteError);
                return false;
            }
        }
        in->Close();
        return true;
    }

    // The data of a file read whole ahead, and the padding of its last block.
    bool CopyRead(ReadAhead::Opened& f)
    {
        if (f.readFailed) {
            ui_.Message("I/O error reading input file");
            return false;
        }
        size_t pad = options_.type == kArcCpio ? 0 : (kTarBlock - f.data.size() % kTarBlock) % kTarBlock;
        static const unsigned char zero[kTarBlock] = {};
        if ((!f.data.empty() && !out_.Write(f.data.data(), f.data.size())) || (pad && !out_.Write(zero, pad))) {
            ui_.Message(kWriteError);
            return false;
        }
        return true;
    }

    bool Header(const std::string& member, const ArcStatus& st)
    {
        HeaderResult r;
        std::string bytes;
        if (options_.type == kArcCpio) {
            r = FormatCpioHeader(member, st, &bytes);
        } else {
            unsigned char block[kTarBlock];
            r = FormatTarHeader(member, st, options_.type, block);
            bytes.assign(reinterpret_cast<const char*>(block), sizeof block);
        }
        switch (r) {
        case kHeaderOk:
            break;
        case kHeaderNameTooLong:
            ui_.Message("tar: filename > 100 characters.");
            return false;
        case kHeaderNameUnstorable:
            ui_.Message("cant store the name " + member + " - archive abandoned");
            return false;
        case kHeaderTooLarge:
            ui_.Message(member + ": file too large - archive abandoned");
            return false;
        }
        if (!out_.Write(bytes.data(), bytes.size())) {
            ui_.Message(options_.type == kArcCpio ? "Error writing cpio header - archive abandoned"
                                                  : "Error writing tar header - archive abandoned");
            return false;
        }
        return true;
    }

    static const char kWriteError[];

    std::vector<ArcFileId> skip_;
    const WriteOptions& options_;
    ArcStream& out_;
    ArcFs& fs_;
    ArcUi& ui_;
    std::vector<char> buffer_;
};

const char Writer::kWriteError[] = "Error writing archive - archive abandoned";

const char kOutOfMemory[] = "Out of memory";

// Writes the members and the end marker; false after a message. Memory that
// cannot be had stops the run like a refused write, so that the caller
// still closes the archive and puts back what it must.
bool RunWriter(std::initializer_list<ArcFileId> skip, const WriteOptions& options, ArcStream& out, ArcFs& fs, ArcUi& ui)
{
    try {
        Writer w(skip, options, out, fs, ui);
        return w.Run() && w.WriteEnd();
    } catch (const std::bad_alloc&) {
        ui.Message(kOutOfMemory);
        return false;
    }
}

bool Create(const std::string& archive, const WriteOptions& options, ArcFs& fs, ArcUi& ui)
{
    std::string temp;
    std::unique_ptr<ArcStream> out = fs.CreateBeside(archive, &temp);
    if (!out) {
        ui.Message("cant create " + archive);
        return false;
    }
    if (!RunWriter({out->Identity(), fs.Identity(archive)}, options, *out, fs, ui)) {
        out->Close();
        fs.Remove(temp);
        return false;
    }
    if (!out->Close() || !fs.Replace(temp, archive)) {
        fs.Remove(temp);
        ui.Message("Error writing archive - archive abandoned");
        return false;
    }
    return true;
}

// The bytes of an archive from its end marker to the end of the file, which
// an append writes over, kept to be put back should it stop. The first
// kTailInMemory bytes are held in memory (an end marker and its padding
// fit); the rest, however long, goes to a scratch file beside the archive.
class SavedTail {
public:
    static const size_t kTailInMemory = 1 << 16;

    SavedTail(const std::string& archive, ArcFs& fs) : archive_(archive), fs_(fs) {}
    ~SavedTail()
    {
        if (!spillName_.empty() && !keepSpill_)
            fs_.Remove(spillName_);
    }

    // Reads from end to the end of the file; false when the copy could not
    // be written.
    bool Save(ArcStream& in, long long end)
    {
        head_.resize(kTailInMemory);
        size_ = 0;
        if (!in.Seek(end)) {
            head_.clear();
            return true;
        }
        size_t got = ReadFull(in, head_.data(), head_.size());
        head_.resize(got);
        size_ = static_cast<long long>(got);
        if (got < kTailInMemory)
            return true;
        std::unique_ptr<ArcStream> spill = fs_.CreateBeside(archive_, &spillName_);
        if (!spill)
            return false;
        std::vector<char> chunk(kCopyChunk);
        while ((got = in.Read(chunk.data(), chunk.size())) > 0) {
            if (!spill->Write(chunk.data(), got)) {
                spill->Close();
                return false;
            }
            size_ += static_cast<long long>(got);
        }
        if (!spill->Close())
            return false;
        spillId_ = fs_.Identity(spillName_);
        return true;
    }

    long long Size() const { return size_; }
    // The scratch file, which the append must not archive.
    ArcFileId SpillId() const { return spillId_; }

    // The scratch file's name, empty when the whole tail is in memory.
    const std::string& SpillName() const { return spillName_; }
    // Leaves the scratch file in place: the only whole copy of the tail
    // once putting it back has failed.
    void KeepSpill() { keepSpill_ = true; }

    // Puts the file back as it was from end on.
    bool Restore(ArcStream& out, long long end)
    {
        if (!out.Truncate(end + size_) || !out.Seek(end) || (!head_.empty() && !out.Write(head_.data(), head_.size())))
            return false;
        if (spillName_.empty())
            return true;
        std::unique_ptr<ArcStream> spill = fs_.OpenRead(spillName_);
        if (!spill)
            return false;
        std::vector<char> chunk(kCopyChunk);
        long long left = size_ - static_cast<long long>(head_.size());
        size_t got;
        while (left > 0 && (got = spill->Read(chunk.data(), chunk.size())) > 0) {
            if (!out.Write(chunk.data(), got))
                return false;
            left -= static_cast<long long>(got);
        }
        spill->Close();
        return left == 0;
    }

private:
    static size_t ReadFull(ArcStream& in, char* buf, size_t n)
    {
        size_t done = 0, got;
        while (done < n && (got = in.Read(buf + done, n - done)) > 0)
            done += got;
        return done;
    }

    std::string archive_;
    ArcFs& fs_;
    std::vector<char> head_;
    long long size_ = 0;
    std::string spillName_;
    ArcFileId spillId_;
    bool keepSpill_ = false;
};

bool Append(const std::string& archive, const WriteOptions& options, ArcFs& fs, ArcUi& ui)
{
    std::unique_ptr<ArcStream> out = fs.OpenUpdate(archive);
    if (!out) {
        ui.Message("cant open " + archive);
        return false;
    }
    // The true end of the archive, not the member list's count: a damaged or
    // cut archive is refused rather than written over.
    ArcReader reader(*out, options.type);
    ArcMember m;
    ArcReader::Result r;
    while ((r = reader.Next(&m)) == ArcReader::kMember) {
    }
    if (r == ArcReader::kCorrupt || reader.Truncated()) {
        out->Close();
        ui.Message(kCorruptArchive);
        return false;
    }
    long long end = reader.EndOffset();
    SavedTail tail(archive, fs);
    if (!tail.Save(*out, end)) {
        out->Close();
        ui.Message("Error writing archive - archive abandoned");
        return false;
    }
    if (!out->Seek(end)) {
        out->Close();
        ui.Message("cant open " + archive);
        return false;
    }
    // Everything reaches the file before it is closed, so that a write the
    // file refuses at the last still leaves the old end to put back.
    bool written = RunWriter({out->Identity(), tail.SpillId()}, options, *out, fs, ui);
    if (written && !out->Flush()) {
        ui.Message("Error writing archive - archive abandoned");
        written = false;
    }
    if (written) {
        if (out->Close())
            return true;
        ui.Message("Error writing archive - archive abandoned");
        return false;
    }
    // Stopped, and told why: the file goes back to its old length and its
    // old end marker, so the archive reads exactly as before. Only should
    // that fail too is there more to say, and then a long tail's scratch
    // copy stays, named, as the one whole copy of those bytes.
    bool restored = tail.Restore(*out, end);
    if (!out->Close() || !restored) {
        if (tail.SpillName().empty()) {
            ui.Message("cant restore the end of " + archive);
        } else {
            tail.KeepSpill();
            ui.Message("cant restore the end of " + archive + " - saved in " + tail.SpillName());
        }
    }
    return false;
}

}   // namespace

std::vector<std::string> ExpandPattern(const std::string& pattern, const std::vector<ArcDirEntry>& entries)
{
    std::vector<std::string> names;
    BlankWords words(pattern);
    std::string word;
    while (words.Next(&word)) {
        size_t first = names.size();
        for (const ArcDirEntry& e : entries) {
            if (!e.isDir && WildcardMatches(word.c_str(), e.name.c_str(), DotStar::DotlessOnly))
                names.push_back(e.name);
        }
        std::sort(names.begin() + static_cast<std::ptrdiff_t>(first), names.end(), LessNoCase);
    }
    return names;
}

bool WriteArchive(const std::string& archive, const WriteOptions& options, ArcFs& fs, ArcUi& ui)
{
    return options.append ? Append(archive, options, fs, ui) : Create(archive, options, fs, ui);
}
