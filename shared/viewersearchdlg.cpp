/*
 * Runs the Search dialog as a modal round trip. Ask copies the caller's pattern and options into
 * the members, DoDataExchange moves them to and from the controls, and they are copied back to the
 * caller only on OK.
 */
#include "viewersearchdlg.h"

CViewerSearchDlg::CViewerSearchDlg(int maxPattern, CWnd* pParent)
    : CDialog(IDD_SEARCH, pParent), m_anchorStart(0), m_anchorEnd(0), m_ignoreCase(0), m_maxPattern(maxPattern)
{
}

bool CViewerSearchDlg::Ask(std::string& pattern, bool& anchorStart, bool& anchorEnd, bool& ignoreCase)
{
    m_pattern = pattern.c_str();
    m_anchorStart = anchorStart;
    m_anchorEnd = anchorEnd;
    m_ignoreCase = ignoreCase;
    // Cancel returns before the copy back, so the caller's arguments keep the last search.
    if (DoModal() != IDOK)
        return false;
    pattern = static_cast<const char*>(m_pattern);
    anchorStart = m_anchorStart != 0;
    anchorEnd = m_anchorEnd != 0;
    ignoreCase = m_ignoreCase != 0;
    return true;
}

void CViewerSearchDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_SEARCH_PATTERN, m_pattern);
    // When the controls are filled, this limits the edit to m_maxPattern characters. When they are
    // read back, a longer text fails validation and OK does not close the dialog.
    DDV_MaxChars(pDX, m_pattern, m_maxPattern);
    DDX_Check(pDX, IDC_SEARCH_ANCHOR_START, m_anchorStart);
    DDX_Check(pDX, IDC_SEARCH_ANCHOR_END, m_anchorEnd);
    DDX_Check(pDX, IDC_SEARCH_IGNORE_CASE, m_ignoreCase);
}
