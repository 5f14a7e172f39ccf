// The file system natively: POSIX calls.
#include "filesys.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <utility>

#include "stepfault.h"

namespace filesys {

namespace {

// Each thread keeps the cause of its own last failure; Succeeded clears it, so LastError speaks
// only of the most recent call.
thread_local Error s_error = Error::kNone;

// Records why the call that just failed did; false, for the caller to
// return.
bool Failed(int number)
{
    // ENOTDIR means a path component is a file, so it counts as missing. EISDIR is also what
    // File::Open reports for anything that is not a regular file, so such a refusal reads as
    // kDenied.
    switch (number) {
    case ENOENT:
    case ENOTDIR:
        s_error = Error::kMissing;
        break;
    case EEXIST:
    case ENOTEMPTY:
        s_error = Error::kExists;
        break;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS:
    case ETXTBSY:
    case EBUSY:
        s_error = Error::kDenied;
        break;
    default:
        s_error = Error::kOther;
        break;
    }
    // errno is set again because the caller may have closed a descriptor or made other calls since
    // the failure. This keeps the original cause visible.
    errno = number;
    return false;
}

bool Succeeded()
{
    s_error = Error::kNone;
    return true;
}

// readOnly looks only at the owner's write bit. After lstat on a link, size is the link's own
// length, not its target's.
void FromStat(const struct stat& system, Status* status)
{
    *status = Status();
    status->directory = S_ISDIR(system.st_mode);
    status->link = S_ISLNK(system.st_mode);
    status->readOnly = (system.st_mode & S_IWUSR) == 0;
    status->size = status->directory ? 0 : static_cast<int64_t>(system.st_size);
    status->mtime = static_cast<int64_t>(system.st_mtime);
}

}   // namespace

Error LastError()
{
    return s_error;
}

bool Stat(const std::string& path, Status* status, Links links)
{
    struct stat system;
    // kReport uses lstat, so a symbolic link is described as itself; kFollow uses stat, so it is
    // described as its target.
    int result = links == Links::kFollow ? stat(path.c_str(), &system) : lstat(path.c_str(), &system);
    if (result != 0)
        return Failed(errno);
    FromStat(system, status);
    return Succeeded();
}

bool ListDir(const std::string& path, std::vector<Entry>* entries)
{
    entries->clear();
    DIR* directory = opendir(path.c_str());
    if (!directory)
        return Failed(errno);
    // readdir gives bare names, so each one is joined to the directory for the lstat below.
    std::string prefix = path;
    if (!prefix.empty() && prefix.back() != '/')
        prefix += '/';
    // readdir returns null both at the end and on an error, and only errno tells them apart. errno
    // is therefore cleared before the first call.
    errno = 0;
    while (struct dirent* found = readdir(directory)) {
        std::string name = found->d_name;
        if (name == "." || name == "..")
            continue;
        Entry entry;
        entry.name = name;
        struct stat system;
        // When lstat fails, the entry is still listed, with directory and link both false.
        if (lstat((prefix + name).c_str(), &system) == 0) {
            entry.directory = S_ISDIR(system.st_mode);
            entry.link = S_ISLNK(system.st_mode);
        }
        entries->push_back(entry);
        // Cleared again so that a failed lstat on one entry is not taken for a readdir error when
        // the loop ends.
        errno = 0;
    }
    int number = errno;
    closedir(directory);
    if (number != 0) {
        entries->clear();
        return Failed(number);
    }
    return Succeeded();
}

bool Remove(const std::string& path)
{
    return unlink(path.c_str()) == 0 ? Succeeded() : Failed(errno);
}

bool Replace(const std::string& from, const std::string& to)
{
    if (StepFails(Step::kReplace))
        return Failed(EIO);
    // rename puts from in place of an existing to in one step; on failure both names stay as they
    // were.
    return std::rename(from.c_str(), to.c_str()) == 0 ? Succeeded() : Failed(errno);
}

File::~File()
{
    if (m_descriptor >= 0)
        close(m_descriptor);
}

File::File(File&& other) noexcept : m_descriptor(other.m_descriptor), m_writable(other.m_writable), m_lost(other.m_lost)
{
    // The moved-from object is left closed, so its destructor does not close the descriptor now
    // held here.
    other.m_descriptor = -1;
    other.m_writable = false;
    other.m_lost = LostBytes();
}

File& File::operator=(File&& other) noexcept
{
    if (this != &other) {
        if (m_descriptor >= 0)
            close(m_descriptor);
        m_descriptor = std::exchange(other.m_descriptor, -1);
        m_writable = std::exchange(other.m_writable, false);
        m_lost = std::exchange(other.m_lost, LostBytes());
    }
    return *this;
}

bool File::Open(const std::string& path, Mode mode)
{
    if (m_descriptor >= 0)
        close(m_descriptor);
    m_descriptor = -1;
    m_writable = false;
    m_lost = LostBytes();
    struct stat before;
    // A read-only regular file is refused for every mode that writes, even for a user the system
    // would let through. For example, kCreate would otherwise empty it. kCreateNew skips this
    // check because O_EXCL already refuses any existing name.
    if (mode != Mode::kRead && mode != Mode::kCreateNew && stat(path.c_str(), &before) == 0 &&
        S_ISREG(before.st_mode) && !(before.st_mode & S_IWUSR))
        return Failed(EACCES);
    int flags = mode == Mode::kRead        ? O_RDONLY
                : mode == Mode::kCreate    ? O_RDWR | O_CREAT | O_TRUNC
                : mode == Mode::kCreateNew ? O_RDWR | O_CREAT | O_EXCL
                                           : O_RDWR;
    // A device or a fifo would block or be emptied; only a file on disk
    // opens. Non-blocking until that is known.
    int descriptor = open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC, 0666);
    if (descriptor < 0)
        return Failed(errno);
    struct stat system;
    if (fstat(descriptor, &system) != 0) {
        int number = errno;
        close(descriptor);
        return Failed(number);
    }
    // A directory, device or fifo is closed and refused as EISDIR (kDenied). O_NONBLOCK made the
    // open return at once rather than wait on a fifo.
    if (!S_ISREG(system.st_mode)) {
        close(descriptor);
        return Failed(EISDIR);
    }
    // Once the file is known to be a regular one, blocking mode is restored for every later read
    // and write.
    fcntl(descriptor, F_SETFL, fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
    m_descriptor = descriptor;
    m_writable = mode != Mode::kRead;
    return Succeeded();
}

bool File::IsOpen() const
{
    return m_descriptor >= 0;
}

size_t File::Read(void* buffer, size_t size)
{
    if (m_descriptor < 0) {
        Failed(EBADF);
        return 0;
    }
    char* into = static_cast<char*>(buffer);
    size_t done = 0;
    // Loops until size bytes arrive, retrying EINTR. A short count means end of file, or an error,
    // in which case LastError is set and the bytes already read are still returned.
    while (done < size) {
        ssize_t got = read(m_descriptor, into + done, size - done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            Failed(errno);
            return done;
        }
        if (got == 0)
            break;
        done += static_cast<size_t>(got);
    }
    Succeeded();
    return done;
}

bool File::Write(const void* data, size_t size)
{
    if (m_descriptor < 0)
        return Failed(EBADF);
    // While bytes are lost, where this write goes, to see them written over.
    int64_t start = Whole() ? -1 : Tell();
    // A failure asked for by a test writes the first half, as a disk that
    // fills does, and then fails.
    bool fault = StepFails(Step::kWrite);
    const char* from = static_cast<const char*>(data);
    size_t left = fault ? size / 2 : size;
    while (left > 0) {
        ssize_t put = write(m_descriptor, from, left);
        if (put < 0 && errno == EINTR)
            continue;
        // A write that puts nothing is treated as a full disk (ENOSPC), since the loop would
        // otherwise never end.
        if (put <= 0) {
            int number = put < 0 ? errno : ENOSPC;
            // The unwritten bytes start at the current offset. For example, if 40 of 100 bytes
            // were written, the last 60 are recorded as lost from there.
            Lose(static_cast<size_t>(static_cast<const char*>(data) + size - from));
            return Failed(number);
        }
        from += put;
        left -= static_cast<size_t>(put);
    }
    if (fault) {
        // Under a test fault, the first half was written and the rest is recorded as lost. For
        // size 7, that is 3 bytes written and 4 lost.
        Lose(size - size / 2);
        return Failed(ENOSPC);
    }
    // Only a write that reached the file in full shrinks the lost span.
    if (start >= 0)
        m_lost.WrittenOver(start, start + static_cast<int64_t>(size));
    return Succeeded();
}

void File::Lose(size_t count)
{
    // If the offset cannot be read, the lost bytes are recorded as starting at 0.
    off_t at = lseek(m_descriptor, 0, SEEK_CUR);
    int64_t from = at < 0 ? 0 : static_cast<int64_t>(at);
    m_lost.Add(from, from + static_cast<int64_t>(count));
}

bool File::Seek(int64_t offset)
{
    if (m_descriptor < 0)
        return Failed(EBADF);
    // A negative offset is refused before the system is asked.
    if (offset < 0)
        return Failed(EINVAL);
    return lseek(m_descriptor, static_cast<off_t>(offset), SEEK_SET) >= 0 ? Succeeded() : Failed(errno);
}

int64_t File::Tell() const
{
    if (m_descriptor < 0)
        return -1;
    return static_cast<int64_t>(lseek(m_descriptor, 0, SEEK_CUR));
}

bool File::Truncate(int64_t size)
{
    if (m_descriptor < 0)
        return Failed(EBADF);
    if (size < 0)
        return Failed(EINVAL);
    if (StepFails(Step::kTruncate))
        return Failed(EIO);
    if (ftruncate(m_descriptor, static_cast<off_t>(size)) != 0)
        return Failed(errno);
    // The lost span is cut to the new size, and the offset is then pulled back if it lies past the
    // new end.
    m_lost.Cut(size);
    if (Tell() > size && lseek(m_descriptor, static_cast<off_t>(size), SEEK_SET) < 0)
        return Failed(errno);
    return Succeeded();
}

bool File::GetStatus(Status* status) const
{
    struct stat system;
    if (m_descriptor < 0)
        return Failed(EBADF);
    if (fstat(m_descriptor, &system) != 0)
        return Failed(errno);
    FromStat(system, status);
    return Succeeded();
}

bool File::Close()
{
    if (m_descriptor < 0)
        return Failed(EBADF);
    // The test fault applies only to a file opened for writing, and whether the file is whole is
    // read before the state is reset.
    bool fault = m_writable && StepFails(Step::kClose);
    bool failed = fault || !Whole();
    int result = close(m_descriptor);
    int number = errno;
    // Reset before any return, so the object is closed whatever the outcome. A failing close
    // reports its own errno ahead of EIO for lost bytes.
    m_descriptor = -1;
    m_writable = false;
    m_lost = LostBytes();
    if (result != 0)
        return Failed(number);
    if (failed)
        return Failed(EIO);
    return Succeeded();
}

namespace {
void IdFromStat(const struct stat& system, FileId* id)
{
    // The device and inode numbers make the identity; SameFile ignores an index of 0.
    id->volume = static_cast<uint64_t>(system.st_dev);
    id->index = static_cast<uint64_t>(system.st_ino);
}
}

bool Identify(const std::string& path, FileId* id)
{
    struct stat system;
    // stat follows a link, so a link and its target give one identity.
    if (stat(path.c_str(), &system) != 0)
        return Failed(errno);
    IdFromStat(system, id);
    return Succeeded();
}

bool Identify(const File& file, FileId* id)
{
    struct stat system;
    if (file.NativeDescriptor() < 0)
        return Failed(EBADF);
    if (fstat(file.NativeDescriptor(), &system) != 0)
        return Failed(errno);
    IdFromStat(system, id);
    return Succeeded();
}

}   // namespace filesys
