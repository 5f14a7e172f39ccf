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

    g_cmdLine = NameFromCommandLine(g_cmdLine);
    dlg.m_inputFiles = g_cmdLine;

    dlg.DoModal();
    return FALSE;
}
