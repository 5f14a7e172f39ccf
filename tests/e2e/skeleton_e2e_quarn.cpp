// quarn's row of the skeleton test: a search with one match.
#include "quarn/resource.h"
#include "skeleton_e2e.h"

using namespace tamrel_auto;

namespace {
// Leaves the launched process in the caller's `process` and returns the results window of a search
// that must find exactly one match.
Window RunToResults(Process& process, const TempDir& directory)
{
    // Written before launch so the search finds one "foo" line.
    directory.Write("a.c", "foo\r\n");
    process = Process::Launch(ProgramPath("quarn.exe"), "", directory.path());
    Window dialog = process.WaitOwnDialog("Quarn for Windows");
    dialog.Child(IDC_FILENAMES).SetText("*.c");
    dialog.Child(IDC_PATTERNS).SetText("foo");
    return AcceptToResults(process, dialog, " - Quarn for Windows");
}
}   // namespace

// Passes RunToResults as the way the skeleton test reaches quarn's results.
ToolUnderTest QuarnUnderTest()
{
    return {"quarn.exe",
            "About Quarn",
            "Quarn for Windows Version 1.5",
            "quarn.out",
            ID_VIEW_FILE,
            ID_FILE_SAVE_AS,
            &RunToResults};
}
