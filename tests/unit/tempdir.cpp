/*
 * Makes and removes the per-test scratch directories, with one branch per platform for finding the
 * temporary root, taking the process number, making a single directory and removing a tree. A
 * TempDir picks its name once in the constructor and removes it in the destructor through
 * RemoveTree. Path, MakeDir, Write and WriteExact all work below that fixed path, and Write and
 * the Windows WriteExact call MakeDir first for any leading directories. WriteExact then checks
 * its result by reading the file back through ReadsBack.
 */
#include "tempdir.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace {

#ifdef _WIN32
const char kSeparator = '\\';

bool IsSeparator(char c)
{
    return c == '\\' || c == '/';
}

std::string TemporaryRoot()
{
    char base[MAX_PATH];
    // GetTempPathA returns the needed size when the buffer is too small, so a result at or above
    // the buffer size means the path did not fit.
    DWORD n = GetTempPathA(sizeof base, base);
    if (n == 0 || n >= sizeof base)
        throw std::runtime_error("no temporary directory");
    char full[MAX_PATH];
    DWORD length = GetLongPathNameA(base, full, sizeof full);
    // GetLongPathNameA turns short names into their long spelling; when it fails or would not fit,
    // the root falls back to the path as GetTempPathA gave it.
    std::string root = length > 0 && length < sizeof full ? std::string(full, length) : std::string(base, n);
    // GetTempPathA ends its path with a backslash, and it is dropped here so that joining adds
    // exactly one separator.
    if (!root.empty() && IsSeparator(root.back()))
        root.pop_back();
    return root;
}

unsigned long ProcessNumber()
{
    return static_cast<unsigned long>(GetCurrentProcessId());
}

// True when made; false when something is there already; throws otherwise.
bool MakeOne(const std::string& path)
{
    // A directory already there counts as false rather than an error, so callers can walk a path
    // whose early parts exist.
    if (CreateDirectoryA(path.c_str(), nullptr))
        return true;
    if (GetLastError() == ERROR_ALREADY_EXISTS)
        return false;
    throw std::runtime_error("cannot make " + path + " (error " + std::to_string(GetLastError()) + ")");
}
#else
const char kSeparator = '/';

bool IsSeparator(char c)
{
    return c == '/';
}

std::string TemporaryRoot()
{
    const char* base = std::getenv("TMPDIR");
    // An unset or empty TMPDIR falls back to /tmp; trailing slashes are stripped, but a root of
    // "/" is kept whole.
    std::string root = base && *base ? base : "/tmp";
    while (root.size() > 1 && IsSeparator(root.back()))
        root.pop_back();
    return root;
}

unsigned long ProcessNumber()
{
    return static_cast<unsigned long>(getpid());
}

bool MakeOne(const std::string& path)
{
    if (mkdir(path.c_str(), 0755) == 0)
        return true;
    if (errno == EEXIST)
        return false;
    throw std::runtime_error("cannot make " + path + " (errno " + std::to_string(errno) + ")");
}
#endif

}   // namespace

TempDir::TempDir(const std::string& tag)
{
    const std::string root = TemporaryRoot();
    // The counter is shared by every TempDir in the process, so two objects made in one run never
    // try the same name first.
    static unsigned counter = 0;
    // The loop only ends by making a new directory, or by MakeOne throwing on any error other than
    // the name already existing. With root /tmp, the default tag, process 1234 and a counter at 1,
    // the first try is /tmp/TamrelRun1234X1.
    for (;;) {
        std::string candidate = root + kSeparator + tag + "Run" + std::to_string(ProcessNumber()) + "X" +
                                std::to_string(++counter);
        if (MakeOne(candidate)) {
            m_path = candidate;
            return;
        }
    }
}

TempDir::~TempDir()
{
    RemoveTree(m_path);
}

std::string TempDir::Path(const std::string& name) const
{
    return m_path + kSeparator + name;
}

std::string TempDir::MakeDir(const std::string& name) const
{
    std::string path = Path(name);
    // Each prefix ending just before a separator is made, and then the whole path; for name "a/b"
    // that is m_path/a and then m_path/a/b. Any that already exist are passed over, because
    // MakeOne's false result is ignored.
    for (size_t at = m_path.size() + 1; at <= path.size(); ++at) {
        if (at == path.size() || IsSeparator(path[at]))
            MakeOne(path.substr(0, at));
    }
    return path;
}

void TempDir::Write(const std::string& name, const std::string& bytes) const
{
    // POSIX splits only at '/', while Windows also accepts '\\'; whatever comes before the last
    // separator is made as a directory first.
    size_t cut = name.find_last_of(kSeparator == '/' ? "/" : "\\/");
    if (cut != std::string::npos)
        MakeDir(name.substr(0, cut));
    std::string path = Path(name);
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        throw std::runtime_error("cannot write " + path);
    bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    if (std::fclose(file) != 0 || !written)
        throw std::runtime_error("cannot write " + path);
}

namespace {

bool ReadsBack(const std::string& path, const std::string& bytes)
{
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return false;
    std::string got;
    char block[4096];
    size_t n;
    // Every block is appended until fread returns zero, so the comparison sees the whole file and
    // not just its first 4096 bytes.
    while ((n = std::fread(block, 1, sizeof block, file)) > 0)
        got.append(block, n);
    std::fclose(file);
    return got == bytes;
}

}   // namespace

#ifdef _WIN32
bool TempDir::WriteExact(const std::string& name, const std::string& bytes) const
{
    size_t nameCut = name.find_last_of("\\/");
    if (nameCut != std::string::npos)
        MakeDir(name.substr(0, nameCut));
    std::string path = Path(name);
    size_t cut = path.find_last_of("\\/");
    std::string target = path;
    // Wine names each file by its Unix path on request, and a Unix path
    // given to it is taken as spelled.
    typedef char*(CDECL * UnixNameOf)(const WCHAR*);
    HMODULE kernel = GetModuleHandleA("kernel32.dll");
    UnixNameOf unixNameOf =
        kernel ? reinterpret_cast<UnixNameOf>(GetProcAddress(kernel, "wine_get_unix_file_name")) : nullptr;
    // When the Wine export is missing, as on native Windows, target stays the native path.
    if (unixNameOf) {
        std::string directory = path.substr(0, cut);
        std::wstring wide(directory.size() + 1, L'\0');
        int length = MultiByteToWideChar(CP_ACP, 0, directory.c_str(), -1, &wide[0], static_cast<int>(wide.size()));
        if (length > 0) {
            if (char* unixDirectory = unixNameOf(wide.c_str())) {
                // The directory is turned into its Unix path and the file name is appended exactly
                // as spelled, so CreateFileA makes this name rather than opening a file whose name
                // differs only in case. The returned string is freed from the process heap.
                target = std::string("\\\\?\\unix") + unixDirectory + "/" + path.substr(cut + 1);
                HeapFree(GetProcessHeap(), 0, unixDirectory);
            }
        }
    }
    // CREATE_ALWAYS truncates an existing file of this exact name.
    HANDLE file = CreateFileA(target.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    bool whole =
        WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) && written == bytes.size();
    if (!CloseHandle(file) || !whole)
        return false;
    // The check reads through the native path, so it fails if that path resolves to some other
    // file.
    return ReadsBack(path, bytes);
}

void RemoveTree(const std::string& path)
{
    if (path.empty())
        return;
    DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return;
    // The read-only attribute is cleared first; otherwise DeleteFileA and RemoveDirectoryA refuse
    // the entry.
    SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    if (!(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        DeleteFileA(path.c_str());
        return;
    }
    WIN32_FIND_DATAA entry;
    HANDLE search = FindFirstFileA((path + "\\*").c_str(), &entry);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            std::string name = entry.cFileName;
            if (name != "." && name != "..")
                RemoveTree(path + "\\" + name);
        } while (FindNextFileA(search, &entry));
        FindClose(search);
    }
    RemoveDirectoryA(path.c_str());
}
#else
bool TempDir::WriteExact(const std::string& name, const std::string& bytes) const
{
    Write(name, bytes);
    return ReadsBack(Path(name), bytes);
}

void RemoveTree(const std::string& path)
{
    struct stat status;
    // lstat is used so that a symbolic link is unlinked itself and is never followed into its
    // target.
    if (path.empty() || lstat(path.c_str(), &status) != 0)
        return;
    if (!S_ISDIR(status.st_mode)) {
        unlink(path.c_str());
        return;
    }
    // Read, write and search rights are restored so that a read-only directory can be listed and
    // its entries removed before rmdir.
    chmod(path.c_str(), 0755);
    if (DIR* dir = opendir(path.c_str())) {
        while (dirent* entry = readdir(dir)) {
            std::string name = entry->d_name;
            if (name != "." && name != "..")
                RemoveTree(path + "/" + name);
        }
        closedir(dir);
    }
    rmdir(path.c_str());
}
#endif
