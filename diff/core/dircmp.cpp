#include "dircmp.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "currentdir.h"
#include "message.h"
#include "names.h"
#include "crtnames.h"

std::vector<_finddata_t> g_dirEntries[2];
size_t g_dirEntryCount[2];
size_t g_dirIndex[2];

namespace {
const size_t kCompareBlock = 64 * 1024;

// Decimal text of a byte position or line number; files past 2 GB keep
// their true figures.
CString Decimal(long long value)
{
    char text[24];
    char* p = text + sizeof text - 1;
    *p = 0;
    unsigned long long magnitude =
        value < 0 ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    do {
        *--p = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude);
    if (value < 0)
        *--p = '-';
    return CString(p);
}

void ReportCantOpen(const char* name)
{
    CString message("cant open ");
    message += name;
    ToolMessage(message);
}

// Reads as much of block as the file still holds; short only at its end.
size_t ReadBlock(FILE* file, char* block)
{
    size_t total = 0;
    while (total < kCompareBlock) {
        size_t got = std::fread(block + total, 1, kCompareBlock - total, file);
        if (got == 0)
            break;
        total += got;
    }
    return total;
}

size_t CountLineFeeds(const char* text, size_t length)
{
    size_t count = 0;
    const char* end = text + length;
    for (const char* p = text; p < end;) {
        const char* hit = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
        if (!hit)
            break;
        ++count;
        p = hit + 1;
    }
    return count;
}

// The full path of name as the current directory resolves it.
CString AbsoluteName(const char* name)
{
    char* full = _fullpath(nullptr, name, 0);
    if (!full)
        return CString(name);
    CString result(full);
    std::free(full);
    return result.IsEmpty() ? CString(name) : result;
}

// The order of the tables: the names upper-cased, byte by byte.
int CompareFolded(const char* a, const char* b)
{
    for (;; ++a, ++b) {
        int ca = static_cast<unsigned char>(UpperLetter(*a));
        int cb = static_cast<unsigned char>(UpperLetter(*b));
        if (ca != cb || ca == 0)
            return ca - cb;
    }
}

// Fills table f with the plain files of the current directory, sorted.
void ReadDirectoryTable(int f)
{
    std::vector<_finddata_t>& table = g_dirEntries[f];
    table.clear();
    _finddata_t entry;
    intptr_t handle = _findfirst("*.*", &entry);
    if (handle != -1) {
        do {
            if (entry.attrib & _A_SUBDIR)
                continue;
            table.push_back(entry);
        } while (_findnext(handle, &entry) == 0);
        _findclose(handle);
    }
    g_dirEntryCount[f] = table.size();
    if (!table.empty())
        std::qsort(table.data(), table.size(), sizeof(_finddata_t), CompareDirEntryNames);
}

bool Exhausted(int f)
{
    return g_dirIndex[f] >= g_dirEntryCount[f];
}

const char* CurrentName(int f)
{
    return g_dirEntries[f][g_dirIndex[f]].name;
}

void AppendOnlyIn(CString& result, const char* dir, const char* name)
{
    CString lowered(name);
    lowered.MakeLower();
    result += "Only in ";
    result += dir;
    result += ": ";
    result += lowered;
    result += "\r\n";
}

// Lists the names of table f that sort before the other table's current
// name (all that are left when the other table is exhausted).
void ListOnlyIn(CString& result, int f, const char* dir)
{
    int other = 1 - f;
    while (!Exhausted(f)) {
        if (!Exhausted(other) && !(CompareFolded(CurrentName(f), CurrentName(other)) < 0))
            return;
        AppendOnlyIn(result, dir, CurrentName(f));
        ++g_dirIndex[f];
    }
}

// Compares the file named name0 in dirs[0] with name1 in dirs[1]: opened by
// the names the directories hold, shown lower-cased.
void ComparePair(CString& result, const CString dirs[2], const char* name0, const char* name1)
{
    CString path0 = dirs[0] + "\\" + name0;
    CString path1 = dirs[1] + "\\" + name1;
    CString shown0 = path0;
    CString shown1 = path1;
    shown0.MakeLower();
    shown1.MakeLower();
    // A file that cannot be opened has been reported; the others are still
    // compared.
    CompareFilesInto(result, path0, path1, shown0, shown1);
}

// The names at both tables' positions are equal but for letter case, and
// so are the names after them up to the ends of the two runs. Each name of
// the first run is compared with its exact namesake; the names left without
// one pair in their order, as on a drive that ignores case; the rest are
// "Only in" lines. Both positions move past their runs.
void CompareNamesakes(CString& result, const CString dirs[2])
{
    size_t begin[2], end[2];
    for (int f = 0; f < 2; ++f) {
        begin[f] = end[f] = g_dirIndex[f];
        while (end[f] < g_dirEntryCount[f] &&
               CompareFolded(g_dirEntries[f][end[f]].name, g_dirEntries[f][begin[f]].name) == 0)
            ++end[f];
    }
    const size_t none = static_cast<size_t>(-1);
    std::vector<size_t> partner(end[0] - begin[0], none);
    std::vector<bool> taken(end[1] - begin[1], false);
    for (size_t i = begin[0]; i < end[0]; ++i)
        for (size_t j = begin[1]; j < end[1]; ++j)
            if (!taken[j - begin[1]] && std::strcmp(g_dirEntries[0][i].name, g_dirEntries[1][j].name) == 0) {
                partner[i - begin[0]] = j;
                taken[j - begin[1]] = true;
                break;
            }
    size_t next = begin[1];
    for (size_t i = begin[0]; i < end[0]; ++i) {
        if (partner[i - begin[0]] != none)
            continue;
        while (next < end[1] && taken[next - begin[1]])
            ++next;
        if (next == end[1])
            break;
        partner[i - begin[0]] = next;
        taken[next - begin[1]] = true;
    }
    for (size_t i = begin[0]; i < end[0]; ++i) {
        size_t j = partner[i - begin[0]];
        if (j != none)
            ComparePair(result, dirs, g_dirEntries[0][i].name, g_dirEntries[1][j].name);
        else
            AppendOnlyIn(result, dirs[0], g_dirEntries[0][i].name);
    }
    for (size_t j = begin[1]; j < end[1]; ++j)
        if (!taken[j - begin[1]])
            AppendOnlyIn(result, dirs[1], g_dirEntries[1][j].name);
    g_dirIndex[0] = end[0];
    g_dirIndex[1] = end[1];
}
}

int CompareDirEntryNames(const void* a, const void* b)
{
    const char* nameA = static_cast<const _finddata_t*>(a)->name;
    const char* nameB = static_cast<const _finddata_t*>(b)->name;
    int order = CompareFolded(nameA, nameB);
    return order != 0 ? order : std::strcmp(nameA, nameB);
}

bool CompareFilesInto(CString& result, const char* name0, const char* name1, const char* shown0, const char* shown1)
{
    if (!shown0)
        shown0 = name0;
    if (!shown1)
        shown1 = name1;
    FILE* file0 = std::fopen(name0, "rb");
    if (!file0) {
        ReportCantOpen(shown0);
        return false;
    }
    FILE* file1 = std::fopen(name1, "rb");
    if (!file1) {
        std::fclose(file0);
        ReportCantOpen(shown1);
        return false;
    }

    std::vector<char> blocks(2 * kCompareBlock);
    char* block0 = blocks.data();
    char* block1 = block0 + kCompareBlock;
    long long position = 1;   // of the first byte of the blocks
    long long line = 1;
    CString verdict;   // empty while the files agree
    for (;;) {
        size_t got0 = ReadBlock(file0, block0);
        size_t got1 = ReadBlock(file1, block1);
        size_t common = got0 < got1 ? got0 : got1;
        if (std::memcmp(block0, block1, common) != 0) {
            size_t at = 0;
            while (block0[at] == block1[at])
                ++at;
            line += static_cast<long long>(CountLineFeeds(block0, at));
            verdict = CString(" differ: char ") + Decimal(position + static_cast<long long>(at)) + ", line " +
                      Decimal(line) + "\r\n";
            break;
        }
        if (got0 != got1) {
            verdict = CString(" differ: EOF in ") + (got0 < got1 ? shown0 : shown1) + "\r\n";
            break;
        }
        if (got0 < kCompareBlock)
            break;
        line += static_cast<long long>(CountLineFeeds(block0, common));
        position += static_cast<long long>(common);
    }
    std::fclose(file0);
    std::fclose(file1);

    result += "Files: ";
    result += shown0;
    result += " and ";
    result += shown1;
    result += verdict.IsEmpty() ? CString(" are the same\r\n") : verdict;
    return true;
}

bool CompareDirectoriesInto(CString& result, const char* dir0, const char* dir1)
{
    // Both names are resolved from where the comparison starts: entering the
    // first directory must not change what a relative second name means.
    CString dirs[2] = {AbsoluteName(dir0), AbsoluteName(dir1)};
    for (int f = 0; f < 2; ++f) {
        if (!EnterDirectory(dirs[f], DriveInPath::kUpToColon)) {
            CString message("cant access ");
            message += dirs[f];
            ToolMessage(message);
            return false;
        }
        ReadDirectoryTable(f);
    }

    g_dirIndex[0] = g_dirIndex[1] = 0;
    while (!Exhausted(0) || !Exhausted(1)) {
        if (Exhausted(0)) {
            ListOnlyIn(result, 1, dirs[1]);
            break;
        }
        if (Exhausted(1)) {
            ListOnlyIn(result, 0, dirs[0]);
            break;
        }
        int order = CompareFolded(CurrentName(0), CurrentName(1));
        if (order == 0) {
            CompareNamesakes(result, dirs);
        } else if (order < 0) {
            ListOnlyIn(result, 0, dirs[0]);
        } else {
            ListOnlyIn(result, 1, dirs[1]);
        }
    }
    return true;
}
