/*
 * Picks a utility by the command line's leading flag, strips that flag to leave the file argument,
 * and builds WC's file-name preset from that argument.
 */
#include "dispatch.h"

#include <direct.h>

#include <cstring>

#include "currentdir.h"
#include "filelist.h"
#include "names.h"

// UtilityFromCommandLine compares only the second character of each flag.
const UtilityInfo g_utilityTable[kUtilityCount] = {
    {"-c", "Csplit for Windows", 1001, false},
    {"-d", "Du for Windows", 1002, true},
    {"-f", "File for Windows", 1003, true},
    {"-p", "Split for Windows", 1005, false},
    {"-s", "Strings for Windows", 1006, true},
    {"-t", "Tail for Windows", 1007, true},
    {"-w", "WC for Windows", 1008, true},
};

int UtilityFromCommandLine(const char* cmdLine)
{
    // A bare "-" or a line without a leading dash selects no utility.
    if (!cmdLine || cmdLine[0] != '-' || cmdLine[1] == 0)
        return -1;
    // "-cx" matches "-c", because only the letter after the dash is compared.
    for (int i = 0; i < kUtilityCount; ++i)
        if (cmdLine[1] == g_utilityTable[i].flag[1])
            return i;
    return -1;
}

CString CurrentDirectoryLower()
{
    CString lowered = CurrentDirectory();
    lowered.MakeLower();
    return lowered;
}

CString ArgumentFromCommandLine(const char* cmdLine)
{
    const char* text = cmdLine ? cmdLine : "";
    // The flag word and the blanks after it are skipped; a line with no leading dash is taken
    // whole as the path.
    if (*text == '-') {
        while (*text && *text != ' ')
            ++text;
        while (*text == ' ')
            ++text;
    }
    return PathFromCommandLine(text);
}

CString WcFilenamesPreset(const char* argument)
{
    // A dot in the directory is no extension of the file.
    CString text(FileNamePart(argument ? argument : ""));
    // "notes.TXT" gives "*.txt" and "a.tar.gz" gives "*.gz"; a name with no dot gives "*.*".
    int dot = text.ReverseFind('.');
    if (dot < 0)
        return CString("*.*");
    CString preset = "*." + text.Mid(dot + 1);
    preset.MakeLower();
    return preset;
}
