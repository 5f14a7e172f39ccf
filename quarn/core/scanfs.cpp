/*
 * Lists the current directory once and reads files whole: with native Windows calls under _WIN32,
 * and with the C runtime and POSIX calls elsewhere. ListCurrentDirectory gathers each entry except
 * "." and "..", with its 8.3 alias on Windows. ListingAnswersMask decides which masks
 * ListedNameMatches can answer from that list: on Windows "*", "*.*" and "*.ext", elsewhere any
 * mask without a directory separator. WholeFileReader owns one open file, and Open closes any
 * earlier one first.
 */
#include "scanfs.h"

#include <cctype>
#include <cstring>

#include "crtnames.h"

#ifdef _WIN32
#include <windows.h>
#endif

#ifdef _WIN32

namespace {

// "*.ext" with a plain extension: the name, or its 8.3 alias, ends in
// ".ext" in any case.
bool EndsWithExtension(const char* name, const char* dotExtension, size_t length)
{
    size_t nameLength = std::strlen(name);
    // Case-blind comparison of the tail, e.g. "Main.CPP" matches ".cpp" with length 4.
    return nameLength >= length && _strnicmp(name + nameLength - length, dotExtension, length) == 0;
}

bool IsPlainExtensionMask(const char* mask)
{
    if (mask[0] != '*' || mask[1] != '.' || mask[2] == 0)
        return false;
    for (const char* p = mask + 2; *p; ++p) {
        // Wildcards, further dots and reserved characters leave the mask to the platform listing,
        // e.g. "*.tar.gz" or "*.c*".
        if (std::strchr("*?.<>\"\\/:", *p))
            return false;
    }
    return true;
}

}   // namespace

void ListCurrentDirectory(std::vector<ListedName>& entries)
{
    entries.clear();
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA("*.*", &found);
    if (search == INVALID_HANDLE_VALUE)
        return;
    do {
        if (std::strcmp(found.cFileName, ".") == 0 || std::strcmp(found.cFileName, "..") == 0)
            continue;
        ListedName entry;
        // Both arrays match the sizes of WIN32_FIND_DATAA's cFileName and cAlternateFileName, so
        // the whole array is copied.
        std::memcpy(entry.name, found.cFileName, sizeof entry.name);
        std::memcpy(entry.shortName, found.cAlternateFileName, sizeof entry.shortName);
        entry.directory = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        entries.push_back(entry);
    } while (FindNextFileA(search, &found));
    FindClose(search);
}

bool ListingAnswersMask(const char* mask)
{
    return std::strcmp(mask, "*") == 0 || std::strcmp(mask, "*.*") == 0 || IsPlainExtensionMask(mask);
}

bool ListedNameMatches(const char* mask, const ListedName& entry)
{
    // The only other masks accepted are "*" and "*.*", and they hold every entry.
    if (!IsPlainExtensionMask(mask))
        return true;   // "*" or "*.*"
    const char* dotExtension = mask + 1;
    size_t length = std::strlen(dotExtension);
    return EndsWithExtension(entry.name, dotExtension, length) ||
           (entry.shortName[0] && EndsWithExtension(entry.shortName, dotExtension, length));
}

bool WholeFileReader::Open(const char* name)
{
    Close();
    // Sharing for writing lets other programs keep the file open for writing while it is read.
    HANDLE handle = CreateFileA(name,
                                GENERIC_READ,
                                FILE_SHARE_READ | FILE_SHARE_WRITE,
                                nullptr,
                                OPEN_EXISTING,
                                FILE_FLAG_SEQUENTIAL_SCAN,
                                nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return false;
    m_handle = handle;
    return true;
}

size_t WholeFileReader::Read(char* into, size_t size)
{
    size_t total = 0;
    while (total < size) {
        // ReadFile takes a DWORD count, so it reads at most 1 GiB per call: 1.5 GiB comes in a 1
        // GiB read and then a 0.5 GiB read.
        DWORD chunk = size - total > 0x40000000u ? 0x40000000u : static_cast<DWORD>(size - total);
        DWORD got = 0;
        if (!ReadFile(static_cast<HANDLE>(m_handle), into + total, chunk, &got, nullptr) || got == 0)
            break;
        total += got;
        // A short chunk is taken as the end of the file.
        if (got < chunk)
            break;
    }
    return total;
}

void WholeFileReader::Adopt(WholeFileReader& other)
{
    Close();
    m_handle = other.m_handle;
    // Clearing other's handle keeps its Close and destructor from closing the adopted file.
    other.m_handle = nullptr;
}

void WholeFileReader::Close()
{
    if (m_handle) {
        CloseHandle(static_cast<HANDLE>(m_handle));
        m_handle = nullptr;
    }
}

#else

void ListCurrentDirectory(std::vector<ListedName>& entries)
{
    entries.clear();
    _finddata_t found;
    intptr_t search = _findfirst("*.*", &found);
    if (search == -1)
        return;
    do {
        if (std::strcmp(found.name, ".") == 0 || std::strcmp(found.name, "..") == 0)
            continue;
        ListedName entry;
        std::memcpy(entry.name, found.name, sizeof entry.name);
        // There are no 8.3 aliases here.
        entry.shortName[0] = 0;
        entry.directory = (found.attrib & _A_SUBDIR) != 0;
        entries.push_back(entry);
    } while (_findnext(search, &found) == 0);
    _findclose(search);
}

bool ListingAnswersMask(const char* mask)
{
    // A mask with a directory in it lists that directory instead.
    return !std::strpbrk(mask, "/\\");
}

bool ListedNameMatches(const char* mask, const ListedName& entry)
{
    return WildcardMatches(mask, entry.name);
}

bool WholeFileReader::Open(const char* name)
{
    Close();
    m_fd = open(name, O_RDONLY);
    if (m_fd < 0)
        return false;
    struct stat status;
    // open can succeed on a directory, so fstat refuses one.
    if (fstat(m_fd, &status) != 0 || S_ISDIR(status.st_mode)) {
        Close();
        return false;
    }
    return true;
}

size_t WholeFileReader::Read(char* into, size_t size)
{
    size_t total = 0;
    while (total < size) {
        // Keeps reading after partial reads, stopping only at the end of the file (0) or an error
        // (-1).
        ssize_t got = read(m_fd, into + total, size - total);
        if (got <= 0)
            break;
        total += static_cast<size_t>(got);
    }
    return total;
}

void WholeFileReader::Adopt(WholeFileReader& other)
{
    Close();
    m_fd = other.m_fd;
    other.m_fd = -1;
}

void WholeFileReader::Close()
{
    if (m_fd >= 0) {
        close(m_fd);
        m_fd = -1;
    }
}

#endif
