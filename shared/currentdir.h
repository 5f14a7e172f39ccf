// The process's current drive and directory: reading it, and making another
// current. The tools work relative to it, and the directory lists of their
// dialogs move it (picker.h).
#ifndef TAMREL_CURRENTDIR_H
#define TAMREL_CURRENTDIR_H

#include "afxstr.h"

// The current directory as the system gives it (letter case kept), or empty
// when it cannot be read. No length of its own limits it.
CString CurrentDirectory();

// How a path names the drive that is made current before its directory.
enum class DriveInPath {
    // A letter and a colon ("c:..."): that drive is made current, and then
    // the whole path; a drive that cannot be made current is left to the
    // directory change to fail. Any other path changes the directory only.
    kLetterColon,
    // Any colon: the first character names the drive (upper-cased, A is 1),
    // which must become current, and the directory is the text after the
    // first colon. diff enters the directories it compares this way.
    kUpToColon,
};

// Makes path the current directory, changing the drive first as drive says.
// False when the drive or the directory cannot be entered; a drive changed
// before the directory failed stays changed.
bool EnterDirectory(const char* path, DriveInPath drive = DriveInPath::kLetterColon);

#endif
