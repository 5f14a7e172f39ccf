/*
 * Helpers for the unit tests: a scoped change of the current directory, a recorder that captures
 * tool messages into one process-wide list, whole-file reads and writes in binary and text modes,
 * a sorted file listing, and generators of text with awkward line endings. Every MessageRecorder
 * reads and clears the same g_recorded, which Record fills once a recorder has installed it as the
 * handler.
 */
#include "unit_support.h"

#ifdef _WIN32
#include <direct.h>
#include <windows.h>
#else
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "message.h"
#include "crtnames.h"

namespace {
// The list is shared by every MessageRecorder, and Record appends to it from whichever handler
// call arrives.
std::vector<std::string> g_recorded;

void Record(const char* text)
{
    g_recorded.push_back(text);
}

void WriteFileIn(const char* mode, const std::string& path, const std::string& bytes)
{
    FILE* file = std::fopen(path.c_str(), mode);
    if (!file)
        throw std::runtime_error("cannot write " + path);
    // In "wt" mode on Windows, each '\n' is written as "\r\n"; on POSIX the text and binary modes
    // behave the same.
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
}

bool ReadFileIn(const char* mode, const std::string& path, std::string& bytes)
{
    FILE* file = std::fopen(path.c_str(), mode);
    if (!file)
        return false;
    // The output is cleared only once the file has opened, so a false result leaves the caller's
    // bytes unchanged.
    bytes.clear();
    char buffer[65536];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        bytes.append(buffer, n);
    std::fclose(file);
    return true;
}

std::string ReadWholeFileIn(const char* mode, const std::string& path)
{
    std::string bytes;
    if (!ReadFileIn(mode, path, bytes))
        throw std::runtime_error("cannot read " + path);
    return bytes;
}
}

CurrentDirectory::CurrentDirectory(const std::string& path)
{
    char previous[4096];
    // If the current directory cannot be read, m_previous stays empty and the destructor does not
    // change back.
    if (_getcwd(previous, sizeof previous))
        m_previous = previous;
    if (_chdir(path.c_str()) != 0)
        throw std::runtime_error("cannot change to " + path);
}

CurrentDirectory::~CurrentDirectory()
{
    if (!m_previous.empty())
        _chdir(m_previous.c_str());
}

MessageRecorder::MessageRecorder()
{
    g_recorded.clear();
    SetToolMessageHandler(&Record);
}

MessageRecorder::~MessageRecorder()
{
    // The handler is removed before the list is cleared, so no message recorded after this point
    // can reach it.
    SetToolMessageHandler(nullptr);
    g_recorded.clear();
}

const std::vector<std::string>& MessageRecorder::messages() const
{
    return g_recorded;
}

void MessageRecorder::clear()
{
    g_recorded.clear();
}

void WriteFileBytes(const std::string& path, const std::string& bytes)
{
    WriteFileIn("wb", path, bytes);
}

bool ReadFileBytes(const std::string& path, std::string& bytes)
{
    return ReadFileIn("rb", path, bytes);
}

std::string ReadFileBytes(const std::string& path)
{
    return ReadWholeFileIn("rb", path);
}

void WriteFileText(const std::string& path, const std::string& text)
{
    WriteFileIn("wt", path, text);
}

std::string ReadFileText(const std::string& path)
{
    return ReadWholeFileIn("rt", path);
}

#ifdef _WIN32
bool FileExists(const std::string& path)
{
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

void MakeDirectory(const std::string& path)
{
    if (!CreateDirectoryA(path.c_str(), nullptr))
        throw std::runtime_error("cannot make " + path);
}

std::vector<std::string> FilesIn(const std::string& directory, const std::string& pattern)
{
    std::vector<std::string> names;
    WIN32_FIND_DATAA entry;
    // Windows does the pattern matching inside FindFirstFileA; a directory that is missing or has
    // no match gives an empty list.
    HANDLE search = FindFirstFileA((directory + "\\" + pattern).c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE)
        return names;
    do {
        if (!(entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            names.push_back(entry.cFileName);
    } while (FindNextFileA(search, &entry));
    FindClose(search);
    std::sort(names.begin(), names.end());
    return names;
}

std::string CurrentDirectoryName()
{
    char name[MAX_PATH];
    DWORD n = GetCurrentDirectoryA(sizeof name, name);
    return n > 0 && n < sizeof name ? std::string(name) : std::string();
}

#else
bool FileExists(const std::string& path)
{
    struct stat status;
    return stat(path.c_str(), &status) == 0;
}

void MakeDirectory(const std::string& path)
{
    if (mkdir(path.c_str(), 0755) != 0)
        throw std::runtime_error("cannot make " + path);
}

std::vector<std::string> FilesIn(const std::string& directory, const std::string& pattern)
{
    std::vector<std::string> names;
    if (DIR* dir = opendir(directory.c_str())) {
        while (dirent* entry = readdir(dir)) {
            std::string child = directory + "/" + entry->d_name;
            struct stat status;
            // stat follows symbolic links, so a link to a file is listed and a link to a directory
            // is not. Names are sorted, which makes the order the same across platforms.
            if (stat(child.c_str(), &status) == 0 && !S_ISDIR(status.st_mode) &&
                WildcardMatches(pattern.c_str(), entry->d_name))
                names.push_back(entry->d_name);
        }
        closedir(dir);
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string CurrentDirectoryName()
{
    char name[4096];
    // On failure, or when the path does not fit the buffer, the result is an empty string.
    return getcwd(name, sizeof name) ? std::string(name) : std::string();
}

#endif

std::string Lowered(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string AwkwardText(size_t length, unsigned seed, bool withCtrlZ)
{
    std::string text;
    unsigned state = seed;
    while (text.size() < length) {
        // Each step of the fixed linear recurrence depends only on the seed, so the same seed
        // gives the same text.
        state = state * 1103515245u + 12345u;
        // Of the 64 picks, 8 give a lone '\r', 8 give "\r\n", 4 give '\n', 1 gives a NUL, 1 gives
        // a run of up to 1199 'x', and the rest give a letter; for example, pick 23 gives 'a' + 23
        // % 26, which is 'x'.
        unsigned pick = (state >> 16) % 64;
        if (pick < 8)
            text += '\r';
        else if (pick < 16)
            text += "\r\n";
        else if (pick < 20)
            text += '\n';
        else if (pick < 21)
            text += '\0';
        else if (pick < 22)
            text += std::string((state >> 8) % 1200, 'x');
        else
            text += static_cast<char>('a' + pick % 26);
    }
    // The final piece can overshoot the length, so the text is cut back to exactly length.
    text.resize(length);
    if (withCtrlZ)
        text[length * 3 / 4] = '\x1a';
    return text;
}

std::string CrAtBlockEnd(size_t blockSize, char after)
{
    std::string text;
    while (text.size() < blockSize - 600)
        text += "a line of text\r\n";
    // The text is padded so that '\r' lands on the last byte of the first block, with after as the
    // first byte of the next. For blockSize 4096, 219 lines make 3504 bytes, 591 'q' bring it to
    // 4095, and '\r' sits at index 4095.
    text += std::string(blockSize - 1 - text.size(), 'q');
    text += '\r';
    text += after;
    text += "tail\r\n";
    return text;
}
