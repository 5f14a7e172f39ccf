// Save Options' writing of the profile, through the system's profile calls.
#include "options.h"

#include <windows.h>

#include "fileout.h"

namespace zodo {

bool ReplaceProfileEntries(const std::string& profile, const std::vector<ProfileEntry>& entries)
{
    char temp[MAX_PATH];
    FILE* made = CreateReplacement(profile.c_str(), temp);
    if (!made)
        return false;
    bool ok = CloseStream(made);
    if (ok && ::GetFileAttributesA(profile.c_str()) != INVALID_FILE_ATTRIBUTES)
        ok = ::CopyFileA(profile.c_str(), temp, FALSE) != FALSE;
    // A read-only profile would come back writable from its copy.
    if (ok)
        ok = ::SetFileAttributesA(temp, FILE_ATTRIBUTE_NORMAL) != FALSE;
    for (size_t i = 0; ok && i < entries.size(); ++i)
        ok = ::WritePrivateProfileStringA(
                 entries[i].section.c_str(), entries[i].key.c_str(), entries[i].value.c_str(), temp) != FALSE;
    if (ok)
        ok = ReplaceWithFile(temp, profile.c_str());
    if (!ok)
        ::DeleteFileA(temp);
    return ok;
}

}   // namespace zodo
