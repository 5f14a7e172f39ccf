#include "samefile.h"

#ifdef _WIN32
#include <windows.h>
#endif

#include <cstdlib>
#include <cstring>

#include "filesys.h"

const char kOutputIsInputMessage[] = "output file would overwrite input file";

#ifndef _WIN32
// Elsewhere one file is one device and inode, whatever its names.
bool SameFile(const char* a, const char* b)
{
    filesys::FileId idA;
    filesys::FileId idB;
    if (!filesys::Identify(a, &idA) || !filesys::Identify(b, &idB))
        return std::strcmp(a, b) == 0;
    return filesys::SameFile(idA, idB);
}
#else

namespace {
// The full path of name with every existing part in its long form; false
// when the name cannot be made into a path at all.
bool CanonicalPath(const char* name, char* path, DWORD size)
{
    char full[MAX_PATH];
    DWORD n = GetFullPathNameA(name, sizeof full, full, nullptr);
    if (n == 0 || n >= sizeof full)
        return false;
    DWORD m = GetLongPathNameA(full, path, size);
    if (m == 0 || m >= size) {
        // The file does not exist yet: its directory may still be written
        // with short names, so resolve that part alone.
        char* slash = std::strrchr(full, '\\');
        if (!slash)
            return false;
        *slash = 0;
        char dir[MAX_PATH];
        DWORD d = GetLongPathNameA(full[0] ? full : "\\", dir, sizeof dir);
        if (d == 0 || d >= sizeof dir) {
            *slash = '\\';
            std::strcpy(path, full);
            return true;
        }
        size_t dirLength = std::strlen(dir);
        if (dirLength > 0 && dir[dirLength - 1] == '\\')
            dir[--dirLength] = 0;
        if (dirLength + 1 + std::strlen(slash + 1) + 1 > size)
            return false;
        std::strcpy(path, dir);
        std::strcat(path, "\\");
        std::strcat(path, slash + 1);
    }
    return true;
}
}

bool SameFile(const char* a, const char* b)
{
    char pathA[MAX_PATH];
    char pathB[MAX_PATH];
    bool haveA = CanonicalPath(a, pathA, sizeof pathA);
    bool haveB = CanonicalPath(b, pathB, sizeof pathB);
    if (haveA && haveB ? _stricmp(pathA, pathB) == 0 : _stricmp(a, b) == 0)
        return true;
    // Links and other second names of one file.
    filesys::FileId idA;
    filesys::FileId idB;
    return filesys::Identify(a, &idA) && filesys::Identify(b, &idB) && filesys::SameFile(idA, idB);
}
#endif
