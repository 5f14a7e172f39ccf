// The file system of a POSIX host, for the native builds of the engine:
// the shared seam, with the status a member records (mode, owner, links,
// inode) read from the system here.
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <cstdio>
#include <utility>

#include "arcfs.h"
#include "arcfs_stream.h"
#include "fileout.h"
#include "filesys.h"

namespace {

// Copies a stat record into an ArcStatus. Masking with 0177777 keeps the file-type bits and the
// twelve permission bits and drops anything above them.
void FromStat(const struct stat& s, ArcStatus* st)
{
    st->mode = static_cast<unsigned>(s.st_mode) & 0177777u;
    st->nlink = static_cast<int>(s.st_nlink);
    st->uid = static_cast<int>(s.st_uid);
    st->gid = static_cast<int>(s.st_gid);
    st->size = static_cast<long long>(s.st_size);
    st->mtime = static_cast<long long>(s.st_mtime);
    st->dev = static_cast<unsigned>(s.st_dev);
    st->ino = static_cast<unsigned>(s.st_ino);
    st->rdev = static_cast<unsigned>(s.st_rdev);
    st->isDir = S_ISDIR(s.st_mode);
    st->isLink = S_ISLNK(s.st_mode);
}

// Device and inode together name the file, and the result is always marked valid because it is
// only built from a stat that succeeded.
ArcFileId IdOf(const struct stat& s)
{
    ArcFileId id;
    id.volume = static_cast<unsigned long long>(s.st_dev);
    id.index = static_cast<unsigned long long>(s.st_ino);
    id.valid = true;
    return id;
}

// The status and identity of the file as it was opened.
class PosixStream : public FileStream {
public:
    // The size at the open seeds FileStream's length. The status is captured here once, so later
    // calls describe the file as it was opened.
    PosixStream(filesys::File file, const struct stat& s, const std::string& path)
        : FileStream(std::move(file), static_cast<long long>(s.st_size), path), id_(IdOf(s))
    {
        FromStat(s, &status_);
    }
    // Never fails: it hands back the snapshot taken in the constructor.
    bool Status(ArcStatus* st) const override
    {
        *st = status_;
        return true;
    }
    ArcFileId Identity() const override { return id_; }

private:
    ArcStatus status_;
    ArcFileId id_;
};

// Uses fstat on the open descriptor rather than stat on the name, so the status and identity
// belong to the file actually opened even if the path changes afterwards. A failed fstat yields
// null.
std::unique_ptr<ArcStream> Wrap(filesys::File file, const std::string& path)
{
    struct stat s;
    if (fstat(file.NativeDescriptor(), &s) != 0)
        return nullptr;
    return std::unique_ptr<ArcStream>(new PosixStream(std::move(file), s, path));
}

std::unique_ptr<ArcStream> Open(const std::string& path, filesys::Mode mode)
{
    filesys::File file;
    if (!file.Open(path, mode))
        return nullptr;
    return Wrap(std::move(file), path);
}

class PosixFs : public SeamFs {
public:
    std::unique_ptr<ArcStream> OpenRead(const std::string& path) override { return Open(path, filesys::Mode::kRead); }
    std::unique_ptr<ArcStream> Create(const std::string& path) override { return Open(path, filesys::Mode::kCreate); }
    std::unique_ptr<ArcStream> OpenUpdate(const std::string& path) override
    {
        return Open(path, filesys::Mode::kUpdate);
    }
    // The seam decides whether the path is a link, and this method fills in the numbers.
    bool Stat(const std::string& path, ArcStatus* st) override
    {
        // A link is reported as one, with its target's status when it has one.
        filesys::Status found;
        if (!filesys::Stat(path, &found))
            return false;
        struct stat s;
        // For a link, stat (following it) is tried first. If that fails, for example on a dangling
        // link, or the path is no link at all, lstat gives the path's own status.
        if (!(found.link && stat(path.c_str(), &s) == 0) && lstat(path.c_str(), &s) != 0)
            return false;
        FromStat(s, st);
        // Set from the seam, because a followed stat describes the target and would report no
        // link.
        st->isLink = found.link;
        return true;
    }
    bool MakeDir(const std::string& path) override { return mkdir(path.c_str(), 0777) == 0; }
    bool RemoveDir(const std::string& path) override { return rmdir(path.c_str()) == 0; }
    bool SetTimes(const std::string& path, long long mtime) override
    {
        struct timeval tv[2];
        // Access and modification times both become mtime, in whole seconds.
        tv[0].tv_sec = tv[1].tv_sec = static_cast<time_t>(mtime);
        tv[0].tv_usec = tv[1].tv_usec = 0;
        return utimes(path.c_str(), tv) == 0;
    }
    bool MakeReadOnly(const std::string& path) override
    {
        struct stat s;
        if (stat(path.c_str(), &s) != 0)
            return false;
        // Clears only the three write bits: 0755 becomes 0555, and the type and execute bits are
        // kept.
        return chmod(path.c_str(), s.st_mode & ~static_cast<mode_t>(0222)) == 0;
    }
    bool ListDir(const std::string& path, std::vector<ArcDirEntry>* out) override
    {
        out->clear();
        std::vector<filesys::Entry> entries;
        if (!filesys::ListDir(path, &entries))
            return false;
        for (const filesys::Entry& e : entries) {
            ArcDirEntry entry;
            entry.name = e.name;
            entry.isLink = e.link;
            entry.isDir = e.directory;
            // A link to a directory counts as a directory, as it does on
            // Windows: it is neither archived as a file nor descended into.
            struct stat target;
            // stat follows the link. If the target cannot be read, the seam's directory flag is
            // kept.
            if (e.link && stat((path + "/" + e.name).c_str(), &target) == 0)
                entry.isDir = S_ISDIR(target.st_mode);
            out->push_back(entry);
        }
        return true;
    }
    ArcFileId Identity(const std::string& path) override
    {
        struct stat s;
        // stat follows links, so a link's identity is its target's. A missing path gives an
        // invalid id.
        if (stat(path.c_str(), &s) != 0)
            return ArcFileId();
        return IdOf(s);
    }

protected:
    // Used by SeamFs::CreateBeside for the temporary file it has just made.
    std::unique_ptr<ArcStream> NewStream(filesys::File file, const std::string& path) override
    {
        return Wrap(std::move(file), path);
    }
};

}   // namespace

ArcFs& SystemFs()
{
    // A single instance, built on the first call and shared by every caller.
    static PosixFs fs;
    return fs;
}
