/*
 * Turns directory entries into listing text and reads selections back. BuildListing filters, caps
 * and sorts entries into parallel long lines, short lines and real names, with a Total header in
 * the long lines only. SplitListLine parses a long line back into mode and name, and SelectedEntry
 * swaps in the entry's real name, lowered only when that spelling reaches the same file.
 */
#include "listing.h"

#include <algorithm>
#include <cctype>
#include <cinttypes>
#include <cstdio>
#include <cstring>

std::string ModeString(const DirEntry& entry)
{
    // Type, read, write, then one attribute column shared by archive, hidden and system; when
    // several are set the later test wins, so system shows over hidden over archive.
    std::string mode = "-r----";
    if (entry.directory)
        mode[0] = 'd';
    if (!entry.readOnly)
        mode[2] = 'w';
    if (entry.archive)
        mode[3] = 'a';
    if (entry.hidden)
        mode[3] = 'h';
    if (entry.system)
        mode[3] = 's';
    return mode;
}

std::string LongLine(const DirEntry& entry, const struct tm* local)
{
    std::string mode = ModeString(entry);
    std::string name = LowerName(entry.name);
    // The size is unsigned and 64-bit: the field widens for sizes of ten
    // digits rather than wrapping to a negative number.
    char head[64];
    std::snprintf(head, sizeof head, "%s  %9" PRIu64 "    ", mode.c_str(), entry.size);
    char when[64];
    // When the time could not be converted, the two NULL words keep the same count of
    // blank-separated fields, so SplitListLine still finds the name after the fourth field.
    if (local)
        std::snprintf(when,
                      sizeof when,
                      "%02d/%02d/%04d %02d:%02d",
                      local->tm_mday,
                      local->tm_mon + 1,
                      local->tm_year + 1900,
                      local->tm_hour,
                      local->tm_min);
    else
        std::snprintf(when, sizeof when, "%-10s %-5s", "NULL", "NULL");
    return std::string(head) + when + "    " + name;
}

std::string LongLine(const DirEntry& entry)
{
    time_t when = static_cast<time_t>(entry.writeTime);
    struct tm local;
#ifdef _WIN32
    bool converted = localtime_s(&local, &when) == 0;
#else
    bool converted = localtime_r(&when, &local) != nullptr;
#endif
    return LongLine(entry, converted ? &local : nullptr);
}

std::string ShortLine(const DirEntry& entry)
{
    std::string name = LowerName(entry.name);
    return entry.directory ? name + "/" : name;
}

int CompareNamesNoCase(const std::string& a, const std::string& b)
{
    size_t length = std::min(a.size(), b.size());
    for (size_t i = 0; i < length; ++i) {
        // Both sides are lowered and compared as unsigned bytes, so Abc and abd differ at the
        // third byte; when one name is a prefix of the other, the shorter sorts first.
        int ca = static_cast<unsigned char>(LowerLetter(a[i]));
        int cb = static_cast<unsigned char>(LowerLetter(b[i]));
        if (ca != cb)
            return ca - cb;
    }
    return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

int CompareDirEntries(const DirEntry& a, const DirEntry& b, int sortKey)
{
    switch (sortKey) {
    case kSortByName:
        return CompareNamesNoCase(a.name, b.name);
    // Larger sizes and later write times come first; ties fall back to the name without case.
    case kSortBySize:
        if (a.size != b.size)
            return a.size > b.size ? -1 : 1;
        return CompareNamesNoCase(a.name, b.name);
    case kSortByTime:
        if (a.writeTime != b.writeTime)
            return a.writeTime > b.writeTime ? -1 : 1;
        return CompareNamesNoCase(a.name, b.name);
    // An unknown key calls every pair equal, so the stable sort leaves entries in the search's
    // order.
    default:
        return 0;
    }
}

Listing BuildListing(std::vector<DirEntry> entries, int showMode, int sortKey)
{
    Listing listing;
    std::vector<DirEntry> kept;
    for (DirEntry& entry : entries) {
        if (kept.size() >= kMaxListedEntries)
            break;
        if (showMode == kShowDirectories && !entry.directory)
            continue;
        if (showMode == kShowFiles && entry.directory)
            continue;
        kept.push_back(std::move(entry));
    }
    listing.longLines.push_back("Total " + std::to_string(kept.size()));
    bool knownKey = sortKey == kSortByName || sortKey == kSortBySize || sortKey == kSortByTime;
    std::stable_sort(kept.begin(), kept.end(), [sortKey, knownKey](const DirEntry& a, const DirEntry& b) {
        int order = CompareDirEntries(a, b, sortKey);
        // For known keys, names equal without case are then ordered by exact bytes, so README
        // lists before readme.
        if (order == 0 && knownKey)
            return a.name < b.name;
        return order < 0;
    });
    for (const DirEntry& entry : kept) {
        listing.longLines.push_back(LongLine(entry));
        listing.shortLines.push_back(ShortLine(entry));
        listing.names.push_back(entry.name);
        listing.longestShort = std::max(listing.longestShort, listing.shortLines.back().size());
    }
    return listing;
}

Listing BuildListing(const std::string& pattern, int showMode, int sortKey)
{
    std::vector<DirEntry> entries;
    // The filter is applied to what the search delivers, so the search
    // itself is not cut at 1024: the limit counts the entries shown.
    platform::FindEntries(pattern, entries, SIZE_MAX);
    return BuildListing(std::move(entries), showMode, sortKey);
}

int SelectedLongLine(bool longMode, int longSelection, int shortSelection)
{
    if (longMode)
        return longSelection >= 0 ? longSelection : -1;
    return shortSelection >= 0 ? shortSelection + 1 : -1;
}

bool SplitListLine(const std::string& line, std::string& mode, std::string& name)
{
    size_t pos = 0;
    auto skipBlanks = [&]() {
        while (pos < line.size() && std::isspace(static_cast<unsigned char>(line[pos])))
            ++pos;
    };
    auto word = [&]() {
        size_t start = pos;
        while (pos < line.size() && !std::isspace(static_cast<unsigned char>(line[pos])))
            ++pos;
        return line.substr(start, pos - start);
    };
    // The first word is the mode; the next three (size, date and time, or size and two NULL words)
    // are skipped, and the rest up to a newline is the name, blanks included.
    skipBlanks();
    std::string first = word();
    if (first.empty())
        return false;
    for (int skipped = 0; skipped < 3; ++skipped) {
        skipBlanks();
        if (word().empty())
            return false;
    }
    skipBlanks();
    size_t end = line.find('\n', pos);
    std::string rest = line.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
    if (rest.empty())
        return false;
    mode = first;
    name = rest;
    return true;
}

std::string JoinPath(const std::string& directory, const std::string& name)
{
    if (directory.empty())
        return name;
    char last = directory.back();
    if (last == '\\' || last == '/')
        return directory + name;
    return directory + "\\" + name;
}

std::string ActingName(const std::string& cwd, const std::string& realName)
{
    std::string lowered = LowerName(realName);
    if (lowered == realName)
        return realName;
    std::string directory = cwd;
    if (!directory.empty() && directory.back() != '\\' && directory.back() != '/')
        directory += platform::Separator();
    // Only a lowered name shown to reach the entry itself stands for it; a
    // name that cannot be looked at keeps its own spelling, which is never
    // another file's.
    return platform::SameFile(directory + lowered, directory + realName) ? lowered : realName;
}

bool SelectedEntry(const std::string& cwd, const std::string& line, const std::string& realName, std::string& mode,
                   std::string& name)
{
    std::string shown;
    if (!SplitListLine(line, mode, shown) || realName.empty())
        return false;
    // The shown name only validates the line; realName from the listing's names decides, since the
    // shown one has been lowered.
    name = ActingName(cwd, realName);
    return true;
}

bool SelectedFilePath(const std::string& cwd, const std::string& line, const std::string& realName, std::string& path)
{
    std::string mode, name;
    // Only a mode starting with '-' is a plain file, so directories give false; SplitListLine
    // guarantees a nonempty mode, so mode[0] exists.
    if (!SelectedEntry(cwd, line, realName, mode, name) || mode[0] != '-')
        return false;
    path = JoinPath(cwd, name);
    return true;
}
