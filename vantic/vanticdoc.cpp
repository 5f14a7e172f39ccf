#include "vanticdoc.h"

#include <direct.h>

#include "currentdir.h"
#include "engine.h"
#include "filelist.h"
#include "toolapp.h"
#include "vanticdlg.h"

IMPLEMENT_DYNCREATE(CVanticDoc, CDocument)

BOOL CVanticDoc::OnNewDocument()
{
    CVanticDlg dlg;
    if (!CDocument::OnNewDocument())
        return FALSE;

    dlg.m_currentDir = CurrentDirectory();
    dlg.m_currentDir.MakeLower();

    // The file keeps its directory: a launcher's full path, or a relative
    // one, edits that file and not a namesake in the current directory.
    g_cmdLine = PathFromCommandLine(g_cmdLine);
    dlg.m_inputFiles = g_cmdLine;

    dlg.DoModal();
    return FALSE;
}
