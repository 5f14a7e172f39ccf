// The input file list: blank-separated wildcard specifications expanded into
// the names of the matching files, each in the directory its word names.
#ifndef TAMREL_FILELIST_H
#define TAMREL_FILELIST_H

#include "afxstr.h"

const int kMaxFileNames = 1024;

// Heap copies owned by the list: the directory part of the word as it was
// written, then the file's name lower-cased. This is the name the tools
// show; they open RealFileName.
extern char* g_fileNames[1024];
extern int g_fileCount;

// The name by which slot index of the list opens its file, wherever the
// current directory is: the directory part of the word, then the name as
// the file system spells it. On a drive where letter case makes names
// differ (README beside readme) the lowered name may be another file's.
const char* RealFileName(int index);

// Replaces the list with the files that spec names: words in their order,
// the names of one word sorted, directories left out, at most 1024 names.
// Returns 1 when the list holds a name, else 0 after telling the user.
// A word longer than 259 characters names no file.
int ExpandFileList(const char* spec);

// qsort comparator over two slots of g_fileNames: without regard to case,
// then names that differ only in case in the byte order of their real
// names, so that a directory always lists alike.
int CompareFileNames(const void* a, const void* b);

// The name of the file a tool was started on, which its dialog offers: the
// text after the command line's last backslash, lower-cased; empty when it
// holds no backslash (a bare name presets nothing).
CString NameFromCommandLine(const char* cmdLine);

// The file a tool was started on, as a path that still names it: the
// command line with its name lower-cased and its directory as given; empty
// when it holds no backslash or ends in one.
CString PathFromCommandLine(const char* cmdLine);

#endif
