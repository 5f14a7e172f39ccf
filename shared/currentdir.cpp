/*
 * Reads the current directory and enters another, setting the drive first as DriveInPath says.
 */
#include "currentdir.h"

#include <cstdlib>
#include <cstring>

#include "crtnames.h"
#include "names.h"

CString CurrentDirectory()
{
    // The runtime sizes the buffer itself.
    char* directory = _getcwd(nullptr, 0);
    if (!directory)
        return CString();
    CString result(directory);
    std::free(directory);
    return result;
}

bool EnterDirectory(const char* path, DriveInPath drive)
{
    if (drive == DriveInPath::kUpToColon) {
        const char* colon = std::strchr(path, ':');
        if (!colon)
            return _chdir(path) == 0;
        // Drive numbers start at 1 for A: "d:\x" gives 'D' - 'A' + 1 = 4.
        if (_chdrive(static_cast<unsigned char>(UpperLetter(path[0])) - 'A' + 1) != 0)
            return false;
        return _chdir(colon + 1) == 0;
    }
    const char letter = LowerLetter(path[0]);
    if (letter >= 'a' && letter <= 'z' && path[1] == ':')
        _chdrive(letter - 'a' + 1);
    return _chdir(path) == 0;
}
