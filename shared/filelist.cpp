#include "filelist.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "message.h"
#include "names.h"
#include "crtnames.h"

char* g_fileNames[1024];
int g_fileCount = 0;

namespace {
const size_t kMaxWordLength = 259;

void ClearFileList()
{
    for (int i = 0; i < g_fileCount; ++i) {
        std::free(g_fileNames[i]);
        g_fileNames[i] = nullptr;
    }
    g_fileCount = 0;
}

// The directory, then the name lower-cased; behind its NUL, in the same
// block, the directory and the name as spelled, which RealFileName gives.
// One block a slot keeps the two together through the sort.
char* JoinLowered(const char* directory, size_t directoryLength, const char* name)
{
    size_t length = directoryLength + std::strlen(name) + 1;
    char* copy = static_cast<char*>(std::malloc(2 * length));
    if (!copy)
        return nullptr;
    std::memcpy(copy, directory, directoryLength);
    std::memcpy(copy + directoryLength, name, length - directoryLength);
    std::memcpy(copy + length, copy, length);
    LowerBytes(copy + directoryLength, length - 1 - directoryLength);
    return copy;
}

const char* RealName(const char* listed)
{
    return listed + std::strlen(listed) + 1;
}

// Adds the files that one word matches. False only when memory ran out.
bool AddMatches(const char* word)
{
    // The search gives bare names; each goes back into the directory the
    // word named, so that no file of the same name elsewhere (the current
    // directory's) is taken for it.
    size_t directoryLength = static_cast<size_t>(FileNamePart(word) - word);
    struct _finddata_t entry;
    intptr_t search = _findfirst(word, &entry);
    if (search == -1)
        return true;
    do {
        if (g_fileCount >= kMaxFileNames)
            break;
        if (entry.attrib & _A_SUBDIR)
            continue;
        char* name = JoinLowered(word, directoryLength, entry.name);
        if (!name) {
            _findclose(search);
            ToolMessage("Out of memory");
            return false;
        }
        g_fileNames[g_fileCount++] = name;
    } while (_findnext(search, &entry) == 0);
    _findclose(search);
    return true;
}
}

CString NameFromCommandLine(const char* cmdLine)
{
    CString line(cmdLine);
    int backslash = line.ReverseFind('\\');
    if (backslash < 0)
        return CString();
    CString name = line.Mid(backslash + 1);
    name.MakeLower();
    return name;
}

CString PathFromCommandLine(const char* cmdLine)
{
    CString line(cmdLine);
    int backslash = line.ReverseFind('\\');
    if (backslash < 0 || backslash + 1 == line.GetLength())
        return CString();
    return line.Left(backslash + 1) + NameFromCommandLine(line);
}

const char* RealFileName(int index)
{
    return RealName(g_fileNames[index]);
}

int CompareFileNames(const void* a, const void* b)
{
    const char* first = *static_cast<char* const*>(a);
    const char* second = *static_cast<char* const*>(b);
    int order = _stricmp(first, second);
    return order != 0 ? order : std::strcmp(RealName(first), RealName(second));
}

int ExpandFileList(const char* spec)
{
    ClearFileList();
    const char* text = spec ? spec : "";
    BlankWords words(text, std::strlen(text));
    const char* start = nullptr;
    size_t length = 0;
    while (words.Next(&start, &length)) {
        int first = g_fileCount;
        // A word too long for a path cannot name a file; it is passed over
        // rather than cut to a name it does not mean.
        if (length <= kMaxWordLength) {
            char word[kMaxWordLength + 1];
            std::memcpy(word, start, length);
            word[length] = 0;
            if (!AddMatches(word))
                return 0;
        }
        if (g_fileCount - first > 1)
            std::qsort(
                &g_fileNames[first], static_cast<size_t>(g_fileCount - first), sizeof g_fileNames[0], CompareFileNames);
    }
    if (g_fileCount == 0) {
        ToolMessage("Cant open specified input file");
        return 0;
    }
    return 1;
}
