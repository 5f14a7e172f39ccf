/*
 * Shared OK, Browse and Help handling for the utility dialogs; the template and the Help topic are
 * both looked up by the utility given to the constructor.
 */
#include "utilitydlg.h"

#include "utilitydialogs.h"

BEGIN_MESSAGE_MAP(CUtilityDlg, CPickerDlg)
    ON_BN_CLICKED(ID_HELP_BUTTON, OnHelp)
END_MESSAGE_MAP()

CUtilityDlg::CUtilityDlg(Utility utility, CString* browseField)
    : CPickerDlg(kUtilityDialog[utility]), m_utility(utility), m_browseField(browseField)
{
}

void CUtilityDlg::OnOK()
{
    // UpdateData reports its own errors; on failure the dialog stays open and nothing runs.
    if (!UpdateData(TRUE))
        return;
    if (const char* message = MissingInput()) {
        AfxMessageBox(message);
        return;
    }
    BeginWaitCursor();
    Run();
    EndWaitCursor();
    EndDialog(IDOK);
}

void CUtilityDlg::OnBrowse()
{
    if (m_browseField)
        BrowseIntoField(*this, *m_browseField);
}

void CUtilityDlg::OnHelp()
{
    ::WinHelp(m_hWnd, AfxGetApp()->m_pszHelpFilePath, HELP_CONTEXT, g_utilityTable[m_utility].helpContext);
}
