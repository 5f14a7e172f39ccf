// Which utility ombrix runs and what its dialog is preset with, decided from
// the command line and the current directory.
#ifndef OMBRIX_DISPATCH_H
#define OMBRIX_DISPATCH_H

#include "afxstr.h"

// The utilities, in the order of the selection dialog's radio buttons. The
// value is the utility's row of g_utilityTable (and of its dialog template's
// in kUtilityDialog, utilitydialogs.h), its radio position and the value of
// the document's g_utility.
enum Utility {
    kUtilityCsplit,    // context split
    kUtilityDu,        // disk usage
    kUtilityFile,      // file type
    kUtilitySplit,     // split and unsplit
    kUtilityStrings,   // printable strings
    kUtilityTail,      // head and tail
    kUtilityWc,        // word count
    kUtilityCount
};

struct UtilityInfo {
    const char* flag;      // command-line flag that selects it
    const char* caption;   // its dialog's caption
    int helpContext;       // HELP_CONTEXT number of its Help button
    bool hasResults;       // false: it writes files only and leaves no window
};

// One row per Utility, in its order.
extern const UtilityInfo g_utilityTable[kUtilityCount];

// The Utility whose flag starts the line (lower case only), else -1.
int UtilityFromCommandLine(const char* cmdLine);

// The current directory, lower-cased.
CString CurrentDirectoryLower();

// The file the program was started on, for the dialogs that take one: the
// command line less its flag word, with its directory as given and its name
// lower-cased, so that the dialog names that file wherever the program
// starts; empty when no backslash shows a path.
CString ArgumentFromCommandLine(const char* cmdLine);

// Word count's Filenames preset: "*." and the extension of the argument's
// name, lower-cased, or "*.*" when the name has none.
CString WcFilenamesPreset(const char* argument);

#endif
