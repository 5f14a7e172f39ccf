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
    DWORD n = GetTempPathA(sizeof base, base);
    if (n == 0 || n >= sizeof base)
        throw std::runtime_error("no temporary directory");
    char full[MAX_PATH];
    DWORD length = GetLongPathNameA(base, full, sizeof full);
    std::string root = length > 0 && length < sizeof full ? std::string(full, length) : std::string(base, n);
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
    static unsigned counter = 0;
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
    for (size_t at = m_path.size() + 1; at <= path.size(); ++at) {
        if (at == path.size() || IsSeparator(path[at]))
            MakeOne(path.substr(0, at));
    }
    return path;
}

void TempDir::Write(const std::string& name, const std::string& bytes) const
{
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

#ifdef _WIN32
void RemoveTree(const std::string& path)
{
    if (path.empty())
        return;
    DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return;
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
void RemoveTree(const std::string& path)
{
    struct stat status;
    if (path.empty() || lstat(path.c_str(), &status) != 0)
        return;
    if (!S_ISDIR(status.st_mode)) {
        unlink(path.c_str());
        return;
    }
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
