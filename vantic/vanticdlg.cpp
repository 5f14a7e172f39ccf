/*
 * Runs a script of edit commands over a set of input files from a dialog whose controls are bound
 * to the member fields by data exchange. OK checks that input files and a script were given, then
 * hands them, the output file and the suppress switch to the engine. The dialog closes only after
 * a run that succeeded outside development mode. Paste From fills the script from a chosen file,
 * Copy To writes it out through a replacement file, and after each file dialog the working
 * directory is set back to m_currentDir.
 */
#include "vanticdlg.h"

#include "currentdir.h"
#include "fileout.h"
#include "picker.h"
#include "toolapp.h"

#include <direct.h>

#include <cctype>
#include <cstdio>

BEGIN_MESSAGE_MAP(CVanticDlg, CPickerDlg)
    ON_BN_CLICKED(IDC_PASTE_FROM, OnPasteFrom)
    ON_BN_CLICKED(IDC_COPY_TO, OnCopyTo)
    ON_LBN_DBLCLK(IDC_DIR_LIST, OnDblclkDirList)
    ON_BN_CLICKED(ID_HELP_BUTTON, OnHelp)
END_MESSAGE_MAP()

namespace {

// Shared by both file dialogs: no read-only check box, and a confirmation before an existing file
// is chosen for saving.
const DWORD kFileDialogFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;

}   // namespace

CVanticDlg::CVanticDlg() : CPickerDlg(IDD_VANTIC), m_suppressOutput(FALSE), m_developmentMode(FALSE)
{
    UsePicker(m_dirList, DirListStyle{true, true}, m_currentDir, &m_inputFiles);
}

void CVanticDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_DIR_LIST, m_dirList);
    DDX_Text(pDX, IDC_CURRENT_DIR, m_currentDir);
    DDX_Text(pDX, IDC_INPUT_FILES, m_inputFiles);
    DDX_Text(pDX, IDC_OUTPUT_FILE, m_outputFile);
    DDX_Text(pDX, IDC_SCRIPT, m_script);
    DDX_Check(pDX, IDC_SUPPRESS_OUTPUT, m_suppressOutput);
    DDX_Check(pDX, IDC_DEVELOPMENT_MODE, m_developmentMode);
}

void CVanticDlg::OnOK()
{
    // False when a control's value failed validation; the dialog stays open.
    if (!UpdateData(TRUE))
        return;
    if (m_inputFiles.IsEmpty()) {
        AfxMessageBox("No input file specified");
        return;
    }
    if (m_script.IsEmpty()) {
        AfxMessageBox("At least one edit command must be specified");
        return;
    }
    BeginWaitCursor();
    int result = EditFiles();
    EndWaitCursor();
    // A failed run, or any run in development mode, leaves every field as it
    // was so that the script can be changed and run again.
    if (result == 0 && !m_developmentMode)
        EndDialog(IDOK);
}

int CVanticDlg::EditFiles()
{
    VanticOptions options;
    options.suppressOutput = m_suppressOutput != FALSE;
    // The engine's true becomes 0 and its false 1, the codes OnOK tests.
    return ::EditFiles(m_inputFiles, m_outputFile, m_script, options) ? 0 : 1;
}

void CVanticDlg::RestoreCurrentDirectory()
{
    if (!m_currentDir.IsEmpty())
        EnterDirectory(m_currentDir);
}

void CVanticDlg::OnPasteFrom()
{
    CFileDialog dlg(TRUE, nullptr, "*.*", kFileDialogFlags, nullptr, this);
    INT_PTR answer = dlg.DoModal();
    // Read before m_script changes, so that the UpdateData(FALSE) below writes back what was typed
    // in the other controls instead of older member values.
    UpdateData(TRUE);
    if (answer == IDOK) {
        FILE* file = std::fopen(dlg.GetPathName(), "rb");
        if (!file) {
            AfxMessageBox("cant open input file");
        } else {
            // Pieces as they come, line ends and all.
            m_script.Empty();
            // Binary mode keeps CR LF pairs as they are, and a line longer than 511 bytes simply
            // arrives in several pieces.
            char piece[512];
            while (std::fgets(piece, sizeof piece, file))
                m_script += piece;
            std::fclose(file);
        }
    }
    RestoreCurrentDirectory();
    UpdateData(FALSE);
}

void CVanticDlg::OnCopyTo()
{
    CFileDialog dlg(FALSE, nullptr, "*.*", kFileDialogFlags, nullptr, this);
    INT_PTR answer = dlg.DoModal();
    // Takes the script as it is shown in its control at this moment.
    UpdateData(TRUE);
    if (answer == IDOK) {
        // The script file takes the chosen name only once it is whole.
        CString path = dlg.GetPathName();
        char temporary[260];
        FILE* file = CreateReplacement(path, temporary);
        if (!file) {
            AfxMessageBox("cant create output file");
        } else {
            bool written =
                WriteBytes(file, static_cast<const char*>(m_script), static_cast<size_t>(m_script.GetLength()));
            ReportReplacement(FinishReplacement(file, temporary, path, written), path);
        }
    }
    RestoreCurrentDirectory();
}

void CVanticDlg::OnHelp()
{
    ShowHelpContents(this);
}
