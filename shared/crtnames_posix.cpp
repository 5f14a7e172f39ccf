// The stand-in for the runtime's directory search, for systems other than
// Windows (the Windows build does not compile this file).
#include "crtnames.h"

#include <dirent.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {
// A search handle is a pointer to one of these cast to intptr_t; found holds every matching entry,
// read when the search starts, and next is the index of the entry _findnext hands out next, until
// _findclose deletes it.
struct Search {
    std::vector<_finddata_t> found;
    size_t next = 0;
};
}

// A relative path is joined to the current directory with one slash, with no "." or ".." resolved;
// with a null buffer, size becomes the exact length needed and the caller frees the result; null
// when the path and its NUL do not fit.
char* _fullpath(char* buffer, const char* path, size_t size)
{
    std::string full;
    if (path[0] == '/') {
        full = path;
    } else {
        char here[4096];
        if (!getcwd(here, sizeof here))
            return nullptr;
        full = std::string(here) + "/" + path;
    }
    if (!buffer) {
        buffer = static_cast<char*>(std::malloc(full.size() + 1));
        size = full.size() + 1;
        if (!buffer)
            return nullptr;
    }
    if (full.size() + 1 > size)
        return nullptr;
    std::memcpy(buffer, full.c_str(), full.size() + 1);
    return buffer;
}

intptr_t _findfirst(const char* spec, _finddata_t* data)
{
    std::string text(spec);
    size_t slash = text.find_last_of("/\\");
    std::string directory = slash == std::string::npos ? "." : text.substr(0, slash + 1);
    std::string pattern = slash == std::string::npos ? text : text.substr(slash + 1);
    DIR* dir = opendir(directory.c_str());
    if (!dir)
        return -1;
    Search* search = new Search;
    while (dirent* entry = readdir(dir)) {
        // A name of 260 bytes or more would leave no room in name for its NUL, so it is skipped.
        if (!WildcardMatches(pattern.c_str(), entry->d_name) || std::strlen(entry->d_name) >= 260)
            continue;
        struct stat status;
        std::string path = directory + "/" + entry->d_name;
        if (stat(path.c_str(), &status) != 0)
            continue;
        _finddata_t item = {};
        item.attrib = S_ISDIR(status.st_mode) ? _A_SUBDIR : _A_NORMAL;
        // Read-only follows the owner's write bit alone.
        if (!(status.st_mode & S_IWUSR))
            item.attrib |= _A_RDONLY;
        // All three times carry the modification time.
        item.time_create = item.time_access = item.time_write = status.st_mtime;
        item.size = static_cast<unsigned long>(status.st_size);
        std::strcpy(item.name, entry->d_name);
        search->found.push_back(item);
    }
    closedir(dir);
    // Nothing matched: the Search is freed here, since no handle goes back to close it.
    if (search->found.empty()) {
        delete search;
        return -1;
    }
    intptr_t handle = reinterpret_cast<intptr_t>(search);
    // The first entry lands in data now, so the caller's first _findnext yields the second.
    _findnext(handle, data);
    return handle;
}

int _findnext(intptr_t handle, _finddata_t* data)
{
    Search* search = reinterpret_cast<Search*>(handle);
    // -1 once every entry has been handed out; the handle still needs _findclose.
    if (search->next >= search->found.size())
        return -1;
    *data = search->found[search->next++];
    return 0;
}

int _findclose(intptr_t handle)
{
    delete reinterpret_cast<Search*>(handle);
    return 0;
}
