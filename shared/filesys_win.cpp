// The file system on Windows: Win32 calls, ANSI paths, files through
// handles.
#include "filesys.h"

#include <windows.h>

#include <utility>

#include "stepfault.h"

namespace filesys {

namespace {

// Per-thread outcome of the latest filesys call. Each public call ends through Succeeded or
// Failed, so LastError reads the result of the call that just returned on this same thread, and
// other threads cannot change it.
thread_local Error s_error = Error::kNone;

// The largest piece one ReadFile or WriteFile is given.
const DWORD kPiece = 0x40000000;

// Records why the call that just failed did (error, else the system's last
// error); false, for the caller to return. The last error is left as it was.
bool Failed(DWORD error = GetLastError())
{
    // Sorts Win32 codes into the kinds callers tell apart; any code not listed here,
    // ERROR_DISK_FULL and ERROR_WRITE_FAULT included, becomes kOther.
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_PATHNAME:
    case ERROR_INVALID_NAME:
    case ERROR_INVALID_DRIVE:
        s_error = Error::kMissing;
        break;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
    case ERROR_DIR_NOT_EMPTY:
        s_error = Error::kExists;
        break;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_WRITE_PROTECT:
        s_error = Error::kDenied;
        break;
    default:
        s_error = Error::kOther;
        break;
    }
    // The code is set back as the thread's last error, so a caller that passed its own code
    // (ListDir's ERROR_PATH_NOT_FOUND) also finds it in GetLastError.
    SetLastError(error);
    return false;
}

// Clears the recorded error and returns true, so a success path can end with return Succeeded().
bool Succeeded()
{
    s_error = Error::kNone;
    return true;
}

// Status is reset first, so fields not set here keep their defaults.
void FromAttributes(DWORD attributes, DWORD sizeHigh, DWORD sizeLow, const FILETIME& written, Status* status)
{
    *status = Status();
    status->directory = (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    status->link = (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
    status->readOnly = (attributes & FILE_ATTRIBUTE_READONLY) != 0;
    // A directory always reports size 0. A file with sizeHigh 1 and sizeLow 16 gives (1 << 32) |
    // 16 = 4294967312.
    status->size = status->directory ? 0 : static_cast<int64_t>((static_cast<uint64_t>(sizeHigh) << 32) | sizeLow);
    status->mtime = UnixSeconds(written);
}

// Shared by Stat when it follows a link and by File::GetStatus. On failure the Win32 last error is
// left for the caller's Failed.
bool FromHandle(HANDLE handle, Status* status)
{
    BY_HANDLE_FILE_INFORMATION info;
    if (!GetFileInformationByHandle(handle, &info))
        return false;
    FromAttributes(info.dwFileAttributes, info.nFileSizeHigh, info.nFileSizeLow, info.ftLastWriteTime, status);
    return true;
}

// The header holds the handle as void*. A null m_handle means closed; INVALID_HANDLE_VALUE from a
// failed CreateFileA is never stored.
HANDLE Handle(void* handle)
{
    return static_cast<HANDLE>(handle);
}

// Asks what a path names through a handle opened for no access (a file in
// use by others, or a directory, opens too), which is closed after; the
// answer's failure is the one reported.
template <class Ask>
bool AskThroughHandle(const std::string& path, Ask ask)
{
    // Access 0 asks for no read or write rights. FILE_FLAG_BACKUP_SEMANTICS lets CreateFileA open
    // a directory, and OPEN_EXISTING never creates anything.
    HANDLE handle = CreateFileA(path.c_str(),
                                0,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                nullptr,
                                OPEN_EXISTING,
                                FILE_FLAG_BACKUP_SEMANTICS,
                                nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return Failed();
    bool got = ask(handle);
    // Taken before CloseHandle, which could change the last error.
    DWORD error = GetLastError();
    CloseHandle(handle);
    return got ? Succeeded() : Failed(error);
}

}   // namespace

Error LastError()
{
    return s_error;
}

// GetFileAttributesExA describes the path itself, a link included. Only when links is kFollow and
// the path is a reparse point is the path opened again, so the status then describes the target.
bool Stat(const std::string& path, Status* status, Links links)
{
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data))
        return Failed();
    if (links == Links::kFollow && (data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
        // What the link leads to.
        return AskThroughHandle(path, [&](HANDLE handle) { return FromHandle(handle, status); });
    }
    FromAttributes(data.dwFileAttributes, data.nFileSizeHigh, data.nFileSizeLow, data.ftLastWriteTime, status);
    return Succeeded();
}

// entries is cleared first and again on a failure partway, so it never holds a partial list when
// false is returned.
bool ListDir(const std::string& path, std::vector<Entry>* entries)
{
    entries->clear();
    std::string pattern = path;
    // A separator is added unless the path already ends in one or in a drive colon: "c:\\dir"
    // becomes "c:\\dir\\*", "c:" becomes "c:*", and an empty path becomes "*" for the current
    // directory.
    if (!pattern.empty() && pattern.back() != '\\' && pattern.back() != '/' && pattern.back() != ':')
        pattern += '\\';
    pattern += '*';
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA(pattern.c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) {
        // A root with nothing in it has not even "." and "..".
        if (GetLastError() == ERROR_FILE_NOT_FOUND) {
            // An empty path is checked as ".", to agree with the bare "*" pattern. An existing
            // directory with nothing in it is an empty success; anything else is reported as
            // missing.
            DWORD attributes = GetFileAttributesA(path.empty() ? "." : path.c_str());
            if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
                return Succeeded();
            return Failed(ERROR_PATH_NOT_FOUND);
        }
        return Failed();
    }
    do {
        std::string name = found.cFileName;
        // continue in a do-while goes to the loop condition, so FindNextFileA still moves past
        // these names.
        if (name == "." || name == "..")
            continue;
        Entry entry;
        entry.name = name;
        entry.directory = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        entry.link = (found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
        entries->push_back(entry);
    } while (FindNextFileA(search, &found));
    // The loop ends only when FindNextFileA fails; ERROR_NO_MORE_FILES is the normal end. The code
    // is read before FindClose can change it.
    DWORD error = GetLastError();
    FindClose(search);
    if (error != ERROR_NO_MORE_FILES) {
        entries->clear();
        return Failed(error);
    }
    return Succeeded();
}

bool Remove(const std::string& path)
{
    return DeleteFileA(path.c_str()) ? Succeeded() : Failed();
}

// A failure asked for by a test at this step is reported as ERROR_WRITE_FAULT, which is kOther,
// and neither file is touched.
bool Replace(const std::string& from, const std::string& to)
{
    if (StepFails(Step::kReplace))
        return Failed(ERROR_WRITE_FAULT);
    return MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING) ? Succeeded() : Failed();
}

// Closes without any report; only Close tells of bytes still lost.
File::~File()
{
    if (m_handle)
        CloseHandle(Handle(m_handle));
}

// The moved-from File is left closed with no lost bytes, so its destructor closes nothing.
File::File(File&& other) noexcept : m_handle(other.m_handle), m_writable(other.m_writable), m_lost(other.m_lost)
{
    other.m_handle = nullptr;
    other.m_writable = false;
    other.m_lost = LostBytes();
}

// Moving into itself does nothing. Otherwise a handle already held is closed without a report
// before the other's is taken.
File& File::operator=(File&& other) noexcept
{
    if (this != &other) {
        if (m_handle)
            CloseHandle(Handle(m_handle));
        m_handle = std::exchange(other.m_handle, nullptr);
        m_writable = std::exchange(other.m_writable, false);
        m_lost = std::exchange(other.m_lost, LostBytes());
    }
    return *this;
}

// A file already open is closed silently and all state is reset, so an Open that fails leaves the
// object closed.
bool File::Open(const std::string& path, Mode mode)
{
    if (m_handle)
        CloseHandle(Handle(m_handle));
    m_handle = nullptr;
    m_writable = false;
    m_lost = LostBytes();
    // Windows refuses, but not every system that runs these programs does.
    // A new file has nothing there to ask about first.
    if (mode != Mode::kRead && mode != Mode::kCreateNew) {
        DWORD attributes = GetFileAttributesA(path.c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY))
            return Failed(ERROR_ACCESS_DENIED);
    }
    // kRead gets read access only, and every other mode reads and writes. kCreate makes or empties
    // the file, kCreateNew fails when the name exists, and the remaining modes need an existing
    // file.
    DWORD access = mode == Mode::kRead ? GENERIC_READ : GENERIC_READ | GENERIC_WRITE;
    DWORD disposition = mode == Mode::kCreate      ? CREATE_ALWAYS
                        : mode == Mode::kCreateNew ? CREATE_NEW
                                                   : OPEN_EXISTING;
    // Others may read a file being written, and write one being read.
    DWORD share = FILE_SHARE_READ | (mode == Mode::kRead ? FILE_SHARE_WRITE : 0);
    HANDLE handle = CreateFileA(path.c_str(), access, share, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        DWORD error = GetLastError();
        // A directory, or a file being deleted, under the name is refused
        // as access denied rather than as there.
        if (mode == Mode::kCreateNew && error == ERROR_ACCESS_DENIED &&
            GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES)
            error = ERROR_FILE_EXISTS;
        return Failed(error);
    }
    // Only disk files are kept. A device, pipe or console opened under the name is closed again
    // and refused as access denied.
    if (GetFileType(handle) != FILE_TYPE_DISK) {
        CloseHandle(handle);
        return Failed(ERROR_ACCESS_DENIED);
    }
    m_handle = handle;
    // m_writable decides whether Close checks for a failure asked for by a test.
    m_writable = mode != Mode::kRead;
    return Succeeded();
}

bool File::IsOpen() const
{
    return m_handle != nullptr;
}

// Reads in pieces of at most kPiece bytes, because ReadFile takes a DWORD count. It returns the
// bytes read. A failed ReadFile records its error and returns what came before it. Reaching the
// end early still counts as success, with fewer bytes.
size_t File::Read(void* buffer, size_t size)
{
    if (!m_handle) {
        Failed(ERROR_INVALID_HANDLE);
        return 0;
    }
    char* into = static_cast<char*>(buffer);
    size_t done = 0;
    while (done < size) {
        DWORD want = size - done < kPiece ? static_cast<DWORD>(size - done) : kPiece;
        DWORD got = 0;
        if (!ReadFile(Handle(m_handle), into + done, want, &got, nullptr)) {
            Failed();
            return done;
        }
        if (got == 0)
            break;
        done += got;
    }
    Succeeded();
    return done;
}

// On a short or failed write, the unwritten bytes are recorded as lost at the position just after
// what was written, and Close then fails unless a later write covers them.
bool File::Write(const void* data, size_t size)
{
    if (!m_handle)
        return Failed(ERROR_INVALID_HANDLE);
    // While bytes are lost, where this write goes, to see them written over.
    int64_t start = Whole() ? -1 : Tell();
    // A failure asked for by a test writes the first half, as a disk that
    // fills does, and then fails.
    bool fault = StepFails(Step::kWrite);
    const char* from = static_cast<const char*>(data);
    size_t left = fault ? size / 2 : size;
    while (left > 0) {
        DWORD piece = left < kPiece ? static_cast<DWORD>(left) : kPiece;
        DWORD put = 0;
        BOOL wrote = WriteFile(Handle(m_handle), from, piece, &put, nullptr);
        // When WriteFile succeeds but writes fewer bytes than asked, it gives no error of its own,
        // so the short write is reported as a full disk.
        DWORD error = wrote ? ERROR_DISK_FULL : GetLastError();
        if (!wrote || put != piece) {
            // Lost are the bytes from from to the end of data, less the put bytes of this piece.
            // With size 100 and a piece that stops after 40, 100 - 40 = 60 bytes are lost,
            // starting where the 40 ended.
            Lose(static_cast<size_t>(static_cast<const char*>(data) + size - from) - put);
            return Failed(error);
        }
        from += put;
        left -= put;
    }
    if (fault) {
        // With size 7, 3 bytes were written and 7 - 3 = 4 are recorded as lost just after them.
        Lose(size - size / 2);
        return Failed(ERROR_DISK_FULL);
    }
    // Only a write that went through in full reports the range [start, start + size) to m_lost as
    // written over.
    if (start >= 0)
        m_lost.WrittenOver(start, start + static_cast<int64_t>(size));
    return Succeeded();
}

// Records count bytes starting at the current position; if Tell fails, they count from 0.
void File::Lose(size_t count)
{
    int64_t from = Tell();
    if (from < 0)
        from = 0;
    m_lost.Add(from, from + static_cast<int64_t>(count));
}

// Positions from the start of the file. A negative offset is refused before Windows sees it.
bool File::Seek(int64_t offset)
{
    if (!m_handle)
        return Failed(ERROR_INVALID_HANDLE);
    if (offset < 0)
        return Failed(ERROR_NEGATIVE_SEEK);
    LARGE_INTEGER to;
    to.QuadPart = offset;
    return SetFilePointerEx(Handle(m_handle), to, nullptr, FILE_BEGIN) ? Succeeded() : Failed();
}

// Moves the pointer by zero only to learn where it is. Gives -1 when the file is closed or the
// query fails, and s_error is left as it was.
int64_t File::Tell() const
{
    if (!m_handle)
        return -1;
    LARGE_INTEGER none, at;
    none.QuadPart = 0;
    if (!SetFilePointerEx(Handle(m_handle), none, &at, FILE_CURRENT))
        return -1;
    return at.QuadPart;
}

// Sets the length to size and puts the pointer back where it was, or at the new end if it was past
// it. From position 500, Truncate(200) leaves it at 200. If the first move or SetEndOfFile fails,
// the pointer may be left at size and m_lost is not cut.
bool File::Truncate(int64_t size)
{
    if (!m_handle)
        return Failed(ERROR_INVALID_HANDLE);
    if (size < 0)
        return Failed(ERROR_NEGATIVE_SEEK);
    if (StepFails(Step::kTruncate))
        return Failed(ERROR_WRITE_FAULT);
    int64_t at = Tell();
    LARGE_INTEGER to;
    to.QuadPart = size;
    if (!SetFilePointerEx(Handle(m_handle), to, nullptr, FILE_BEGIN) || !SetEndOfFile(Handle(m_handle)))
        return Failed();
    m_lost.Cut(size);
    to.QuadPart = at < size ? at : size;
    return SetFilePointerEx(Handle(m_handle), to, nullptr, FILE_BEGIN) ? Succeeded() : Failed();
}

bool File::GetStatus(Status* status) const
{
    if (!m_handle)
        return Failed(ERROR_INVALID_HANDLE);
    return FromHandle(Handle(m_handle), status) ? Succeeded() : Failed();
}

// The handle is closed and all state is reset in every case, so the File is closed even when false
// is returned. A failed CloseHandle reports its own error first. Otherwise bytes still lost, or a
// failure asked for by a test on a writable file, report ERROR_WRITE_FAULT.
bool File::Close()
{
    if (!m_handle)
        return Failed(ERROR_INVALID_HANDLE);
    bool fault = m_writable && StepFails(Step::kClose);
    // Whole() is read here, before m_lost is reset below.
    bool failed = fault || !Whole();
    BOOL closed = CloseHandle(Handle(m_handle));
    DWORD error = GetLastError();
    m_handle = nullptr;
    m_writable = false;
    m_lost = LostBytes();
    if (!closed)
        return Failed(error);
    if (failed)
        return Failed(ERROR_WRITE_FAULT);
    return Succeeded();
}

// The volume serial together with the 64-bit file index names one file whatever path reached it,
// so ids from two paths can be compared.
bool IdentifyHandle(void* handle, FileId* id)
{
    BY_HANDLE_FILE_INFORMATION info;
    if (!GetFileInformationByHandle(Handle(handle), &info))
        return Failed();
    id->volume = info.dwVolumeSerialNumber;
    id->index = (static_cast<uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
    return Succeeded();
}

bool Identify(const std::string& path, FileId* id)
{
    return AskThroughHandle(path, [&](HANDLE handle) { return IdentifyHandle(handle, id); });
}

// Uses the open handle, without opening the path again.
bool Identify(const File& file, FileId* id)
{
    if (!file.IsOpen())
        return Failed(ERROR_INVALID_HANDLE);
    return IdentifyHandle(file.NativeHandle(), id);
}

int64_t UnixSeconds(const FILETIME& time)
{
    ULARGE_INTEGER ticks;
    ticks.LowPart = time.dwLowDateTime;
    ticks.HighPart = time.dwHighDateTime;
    // 100-nanosecond ticks since 1601 to seconds since 1970.
    return static_cast<int64_t>(ticks.QuadPart / 10000000ULL) - 11644473600LL;
}

}   // namespace filesys
