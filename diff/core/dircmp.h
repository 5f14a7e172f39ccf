// Byte comparison of two files in the manner of the Unix cmp tool, and the
// comparison of two directories' file lists: names found in one directory
// only are listed, names found in both are compared byte by byte. The
// result lines are appended to the text given (the document's result).
#ifndef DIFF_DIRCMP_H
#define DIFF_DIRCMP_H

#include "crtnames.h"

#include <vector>

#include "afxstr.h"

// One table per directory, in the order of the upper-cased names; they grow
// as far as a directory needs. The records keep the names as the file
// system spells them: where letter case makes names differ, README and
// readme are two files, each compared with its own namesake.
extern std::vector<_finddata_t> g_dirEntries[2];
extern size_t g_dirEntryCount[2];
extern size_t g_dirIndex[2];

// Appends "Files: ... are the same", "... differ: char N, line N" or
// "... differ: EOF in ..."; false after "cant open %s". The lines and the
// message show shown0 and shown1 when given, the names opened otherwise.
bool CompareFilesInto(CString& result, const char* name0, const char* name1, const char* shown0 = nullptr,
                      const char* shown1 = nullptr);

// Lists and compares the two directories; false after "cant access %s"
// (nothing appended). Relative names are made absolute from the current
// directory first. Leaves the process in the second directory.
// A file is compared with the file of its own name in the other directory;
// one with no such partner pairs with a name that differs from it only in
// letter case, as on a drive that ignores case (several of them pair in
// byte order of their names); what is left over is "Only in" one directory.
bool CompareDirectoriesInto(CString& result, const char* dir0, const char* dir1);

// By the upper-cased names; names that differ only in letter case by their
// bytes, so that the output's order never depends on the search's.
int CompareDirEntryNames(const void* a, const void* b);

#endif
