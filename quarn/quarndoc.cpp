/*
 * Creates a search document: shows the search dialog, preset with the current directory and masks
 * from the command line, copies its choices into the document, then searches from the current
 * directory under a wait cursor. Cancelling the dialog makes document creation fail.
 */
#include "quarndoc.h"

#include <direct.h>

#include "currentdir.h"
#include "quarndlg.h"
#include "toolapp.h"

IMPLEMENT_DYNCREATE(CQuarnDoc, COutputDoc)

BOOL CQuarnDoc::OnNewDocument()
{
    if (!CDocument::OnNewDocument())
        return FALSE;
    ResetResults();

    CQuarnDlg dlg;
    dlg.m_directory = CurrentDirectory();
    dlg.m_fileMasks = MaskPreset(g_cmdLine);
    if (dlg.DoModal() != IDOK)
        return FALSE;

    // The directory list may have moved the current directory; the search
    // starts wherever it is now.
    CString directory = CurrentDirectoryLower();
    SetTitle(directory);

    m_fileMasks = dlg.m_fileMasks;
    m_patternsText = dlg.m_patternsText;
    m_ignoreCase = dlg.m_ignoreCase;
    m_lineNumbers = dlg.m_lineNumbers;
    m_descend = dlg.m_descend;
    m_unmatched = dlg.m_unmatched;
    m_directory = dlg.m_directory;

    SplitPatterns();

    BeginWaitCursor();
    int result = RunSearch(directory);
    EndWaitCursor();
    // Any nonzero search result counts as success and keeps the document.
    return result ? TRUE : FALSE;
}

const CString& CQuarnDoc::GetOutputText() const
{
    return m_resultText;
}
