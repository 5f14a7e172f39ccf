// Word count: lines, words and bytes of every file a set of wildcard
// specifications selects, one result line per file and a totals line.
#ifndef OMBRIX_WC_H
#define OMBRIX_WC_H

struct WcOptions {
    bool countLines;
    bool countWords;
    bool countBytes;
};

struct WcTotals {
    long lines;
    long words;
    long bytes;
};

// Expands filenames in the current directory, counts every file, appends
// its result line and adds all three counts to totals.
void WcCountFiles(const char* filenames, const WcOptions& options, WcTotals& totals);

// The step of a run that the dialog takes in its own name (CWcDlg): the
// counting of every file into the totals.
class WcSteps {
public:
    virtual void CountFile(WcTotals& totals) = 0;

protected:
    ~WcSteps() = default;
};

// A whole run into the output text: spill files go to directory; ends with
// the totals line and lower-cases the text. The files are counted through
// steps when given, else here.
bool WcRun(const char* directory, const char* filenames, const WcOptions& options, WcSteps* steps = nullptr);

#endif
