/*
 * Binds the archiver's dialogs to their controls through MFC data exchange and handles their few
 * buttons. Read and Write share one Browse handler: it takes the typed directory into the member,
 * checks it with EnterDirectory, and writes a chosen directory back into the field. Read's Create
 * Dir makes a new directory and, when it can be entered, makes it the target. Archive Information
 * shows its byte count through a display-only exchange routine, and the progress windows are
 * created modeless by their constructor and destroyed with the object.
 */
#include "dialogs.h"

#include <direct.h>

#include <cstdio>

#include "names.h"
#include "picker.h"
#include "resource.h"

namespace {

// One message, shared by Browse and Create Dir, for any directory field that EnterDirectory
// refuses.
const char kCantAccess[] = "Cant access specified directory";

}   // namespace

// The Browse button of Read and Write: the dialog's directory field is
// entered and offered in the Browse dialog; OK takes the directory chosen
// there. Cancel leaves the field, but the current directory stays where
// the walk left it.
static void BrowseDirectoryInto(CDialog& dialog, CString& field)
{
    // The controls are read into the members first, so the field holds what the user typed rather
    // than the last value exchanged.
    dialog.UpdateData(TRUE);
    if (!EnterDirectory(field)) {
        AfxMessageBox(kCantAccess);
        return;
    }
    CBrowseDirDlg dlg;
    dlg.m_currentDir = field;
    // The Browse dialog starts at the field's directory; on OK its m_currentDir becomes the field,
    // and UpdateData(FALSE) puts it back on screen.
    if (dlg.DoModal() == IDOK) {
        field = dlg.m_currentDir;
        dialog.UpdateData(FALSE);
    }
}

// ---------------------------------------------------------------- Read Archive

BEGIN_MESSAGE_MAP(CReadArchiveDlg, CDialog)
    ON_BN_CLICKED(IDC_BROWSE, OnBrowse)
    ON_BN_CLICKED(IDC_CREATE_DIR, OnCreateDir)
END_MESSAGE_MAP()

CReadArchiveDlg::CReadArchiveDlg()
    : CDialog(IDD_READ_ARCHIVE), m_ignoreOlder(0), m_noOverwrite(0), m_rename(0), m_extractChoice(-1), m_restoreTimes(0)
{
}

void CReadArchiveDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_DIRECTORY, m_target);
    DDX_Check(pDX, IDC_IGNORE_OLDER, m_ignoreOlder);
    DDX_Check(pDX, IDC_NO_OVERWRITE, m_noOverwrite);
    DDX_Check(pDX, IDC_RENAME, m_rename);
    // Each DDX_Radio names the first button of its group; the int is the index of the checked
    // button, and the constructor's -1 leaves none checked until a caller sets one.
    DDX_Radio(pDX, IDC_ALL_FILES, m_extractChoice);
    DDX_Check(pDX, IDC_RESTORE_TIMES, m_restoreTimes);
}

void CReadArchiveDlg::OnBrowse()
{
    BrowseDirectoryInto(*this, m_target);
}

void CReadArchiveDlg::OnCreateDir()
{
    UpdateData(TRUE);
    if (!EnterDirectory(m_target)) {
        AfxMessageBox(kCantAccess);
        return;
    }
    CMakeDirDlg dlg;
    if (dlg.DoModal() != IDOK)
        return;
    // _mkdir takes the name as typed, so a relative name is made under the current directory.
    if (_mkdir(dlg.m_name) != 0) {
        AfxMessageBox("Cant create directory - sorry");
        return;
    }
    // The new directory becomes the target only when it can be entered; failing that, the field
    // keeps its old value and no message is shown.
    if (SetCurrentDirectoryA(dlg.m_name)) {
        // The field shows the current directory after the change, not the name as typed.
        m_target = CurrentDirectory();
        UpdateData(FALSE);
    }
}

// ---------------------------------------------------------------- Write Archive

BEGIN_MESSAGE_MAP(CWriteArchiveDlg, CDialog)
    ON_BN_CLICKED(IDC_BROWSE, OnBrowse)
END_MESSAGE_MAP()

CWriteArchiveDlg::CWriteArchiveDlg() : CDialog(IDD_WRITE_ARCHIVE), m_action(-1), m_format(-1), m_descend(0) {}

void CWriteArchiveDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Radio(pDX, IDC_CREATE, m_action);
    DDX_Text(pDX, IDC_FILES, m_files);
    DDX_Radio(pDX, IDC_CPIO, m_format);
    DDX_Check(pDX, IDC_DESCEND, m_descend);
    DDX_Text(pDX, IDC_DIRECTORY, m_source);
}

void CWriteArchiveDlg::OnBrowse()
{
    BrowseDirectoryInto(*this, m_source);
}

// ---------------------------------------------------------------- Archive Information

namespace {

// A byte count in a field, in all its 64 bits; the field only shows it.
void DDX_Size(CDataExchange* pDX, int nIDC, long long& value)
{
    // PrepareEditCtrl runs in both directions, so MFC knows which control an exchange belongs to.
    HWND field = pDX->PrepareEditCtrl(nIDC);
    // When saving, value is left untouched: the field's text is never read back, so editing it
    // cannot change the size.
    if (pDX->m_bSaveAndValidate)
        return;
    char text[32];
    // %lld prints the whole 64-bit count, so 3000000000 shows as 3000000000, a value an int could
    // not hold.
    snprintf(text, sizeof text, "%lld", value);
    SetWindowTextA(field, text);
}

}   // namespace

CArchiveInfoDlg::CArchiveInfoDlg() : CDialog(IDD_ARCHIVE_INFO), m_size(0), m_members(0) {}

void CArchiveInfoDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Size(pDX, IDC_INFO_SIZE, m_size);
    DDX_Text(pDX, IDC_INFO_FORMAT, m_format);
    DDX_Text(pDX, IDC_INFO_MEMBERS, m_members);
    DDX_Text(pDX, IDC_INFO_UPDATED, m_updated);
    DDX_Text(pDX, IDC_INFO_NAME, m_name);
}

// ---------------------------------------------------------------- Browse

BEGIN_MESSAGE_MAP(CBrowseDirDlg, CPickerDlg)
    ON_LBN_DBLCLK(IDC_DIR_LIST, OnDblclkDirList)
END_MESSAGE_MAP()

CBrowseDirDlg::CBrowseDirDlg() : CPickerDlg(IDD_BROWSE_DIR)
{
    // Set up in the constructor, so it is in place before DoModal creates the window.
    UsePicker(m_dirList, DirListStyle{false, true}, m_currentDir);
}

void CBrowseDirDlg::DoDataExchange(CDataExchange* pDX)
{
    // The base exchange called is CDialog's, not CPickerDlg's.
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_DIR_LIST, m_dirList);
    DDX_Text(pDX, IDC_CURRENT_DIR, m_currentDir);
}


// ---------------------------------------------------------------- Make Directory, Rename

CMakeDirDlg::CMakeDirDlg() : CDialog(IDD_MAKE_DIR) {}

void CMakeDirDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_NEW_DIR, m_name);
}

CRenameDlg::CRenameDlg() : CDialog(IDD_RENAME) {}

void CRenameDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_RENAME_FROM, m_from);
    DDX_Text(pDX, IDC_RENAME_TO, m_to);
}

// ---------------------------------------------------------------- Reading...., Writing....

CProgressDlg::CProgressDlg(UINT nIDTemplate, CWnd* pParent) : CDialog(nIDTemplate, pParent)
{
    // The window is created modeless here, so the object is ready as soon as it is constructed;
    // ShowName("") then makes it visible with an empty name.
    Create(nIDTemplate, pParent);
    ShowName("");
}

CProgressDlg::~CProgressDlg()
{
    // A failed Create leaves m_hWnd null, and then there is nothing to destroy.
    if (m_hWnd)
        DestroyWindow();
}

void CProgressDlg::ShowName(const char* name)
{
    // Without a window every call does nothing, so callers need not check.
    if (!m_hWnd)
        return;
    ShowWindow(SW_SHOW);
    SetDlgItemText(IDC_PROGRESS_NAME, name);
    // UpdateWindow paints at once instead of leaving the paint in the queue.
    UpdateWindow();
}

// The two progress windows differ only in their template.
CReadingDlg::CReadingDlg(CWnd* pParent) : CProgressDlg(IDD_READING, pParent) {}

CWritingDlg::CWritingDlg(CWnd* pParent) : CProgressDlg(IDD_WRITING, pParent) {}
