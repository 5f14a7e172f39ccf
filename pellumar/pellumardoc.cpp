/*
 * Carries out the shell's File and Utilities commands against the process's current directory.
 * Each command opens a dialog, acts through the core's copy, delete, launch, drive and listing
 * helpers, and then asks the view to list again. m_cwd holds the directory as read back from the
 * process and also serves as the document title, so ReadCurrentDirectory has to follow anything
 * that moves the process. The load path, editor and shell are read from winfile.ini when a new
 * document opens. Launcher ids are caught in OnCmdMsg before normal routing, so they need no
 * entries in the message map.
 */
#include "pellumardoc.h"

#include <direct.h>
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "dialogs.h"
#include "drive.h"
#include "filecopy.h"
#include "launch.h"
#include "listing.h"
#include "currentdir.h"
#include "pellumarview.h"
#include "resource.h"

IMPLEMENT_DYNCREATE(CPellumarDoc, CDocument)

BEGIN_MESSAGE_MAP(CPellumarDoc, CDocument)
    ON_COMMAND(ID_FILE_CHANGE_DIR, OnFileChangeDir)
    ON_COMMAND(ID_FILE_MAKE_DIR, OnFileMakeDir)
    ON_COMMAND(ID_FILE_REMOVE_DIR, OnFileRemoveDir)
    ON_COMMAND(ID_FILE_COPY, OnFileCopy)
    ON_COMMAND(ID_FILE_DELETE, OnFileDelete)
    ON_COMMAND(ID_FILE_RENAME, OnFileRename)
    ON_COMMAND(ID_FILE_DETAILS, OnFileDetails)
    ON_COMMAND(ID_FILE_REFRESH, OnFileRefresh)
    ON_COMMAND(ID_FILE_RUN_COMMAND, OnFileRunCommand)
    ON_COMMAND(ID_FILE_EDITOR, OnFileEditor)
    ON_COMMAND(ID_FILE_SHELL, OnFileShell)
    ON_COMMAND(ID_FILE_SETUP, OnFileSetup)
    ON_COMMAND(ID_UTILITIES_CAL, OnUtilitiesCal)
END_MESSAGE_MAP()

namespace {

// A [Tamrel] setting of winfile.ini, read whole however long it is.
CString ProfileString(const char* key, const char* fallback)
{
    // GetPrivateProfileString returns size minus one when it has to cut the value. A spare byte
    // therefore proves the value is whole: with 260 bytes, a result of 259 may be cut, so the read
    // is tried again with 520.
    std::vector<char> buffer(260);
    for (;;) {
        DWORD got = GetPrivateProfileStringA(
            "Tamrel", key, fallback, buffer.data(), static_cast<DWORD>(buffer.size()), "winfile.ini");
        if (got + 1 < buffer.size())
            return CString(buffer.data());
        buffer.resize(buffer.size() * 2);
    }
}

// The file commands' messages and questions as message boxes.
class MessageBoxUi : public FileCommandUi {
public:
    void Message(const std::string& text) override { AfxMessageBox(text.c_str()); }
    Answer Ask(const std::string& prompt) override
    {
        switch (AfxMessageBox(prompt.c_str(), MB_YESNOCANCEL)) {
        case IDYES:
            return kAnswerYes;
        case IDNO:
            return kAnswerNo;
        // Cancel, closing the box, or any other result counts as cancel.
        default:
            return kAnswerCancel;
        }
    }
};

CString Formatted(const char* format, const CString& text)
{
    CString message = format;
    // Only the first %s is replaced, and the text goes in as it is, so a % inside a name is never
    // read as a format; a format without %s comes back unchanged.
    int at = message.Find("%s");
    return at < 0 ? message : message.Left(at) + text + message.Mid(at + 2);
}

}

BOOL CPellumarDoc::OnNewDocument()
{
    if (!CDocument::OnNewDocument())
        return FALSE;
    ReadCurrentDirectory();
    m_loadPath = ProfileString("LoadPath", "");
    m_editor = ProfileString("Editor", "notepad.exe");
    m_shell = ProfileString("Shell", "command.com");
    if (m_loadPath.IsEmpty()) {
        // The program's own directory, without a trailing backslash.
        CString helpPath = AfxGetApp()->m_pszHelpFilePath;
        // For example, c:\tools\x.hlp gives c:\tools. A help path with no backslash is used whole.
        int cut = helpPath.ReverseFind('\\');
        m_loadPath = cut >= 0 ? helpPath.Left(cut) : helpPath;
    }
    return TRUE;
}

void CPellumarDoc::ReadCurrentDirectory()
{
    m_cwd = platform::CurrentDirectory().c_str();
    // The window caption therefore always shows the directory as the process reports it.
    SetTitle(m_cwd);
}

CPellumarView* CPellumarDoc::GetView() const
{
    // Only the first view is used; with no view the result is null, and every caller checks for
    // that.
    return GetViewCount() > 0 ? static_cast<CPellumarView*>(CDocument::GetView(0)) : nullptr;
}

void CPellumarDoc::Relist()
{
    if (CPellumarView* view = GetView())
        view->ListDirectory();
}

BOOL CPellumarDoc::GetSelectedFile(CString& path)
{
    CPellumarView* view = GetView();
    CString line;
    std::string realName;
    // The view supplies the shown line and the name as the file system spells it. SelectedFilePath
    // then turns down directories, the total line, and lines it cannot read.
    if (!view || !view->GetSelectedLine(line, realName))
        return FALSE;
    std::string full;
    if (!SelectedFilePath(std::string(m_cwd), std::string(line), realName, full))
        return FALSE;
    path = full.c_str();
    return TRUE;
}

void CPellumarDoc::ToShortName(CString& path)
{
    std::string text(path);
    ::ToShortName(text);
    path = text.c_str();
}

void CPellumarDoc::Start(const CString& commandLine)
{
    // WinExec reports failure with a value below 32.
    if (WinExec(commandLine, SW_SHOW) < 32)
        AfxMessageBox("Error: WinExec failed");
}

BOOL CPellumarDoc::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (nCode == CN_COMMAND && FindLauncher(static_cast<int>(nID))) {
        // When pHandlerInfo is given, the framework only asks who handles the id (for example, to
        // enable the menu item), so the document claims it without running anything.
        if (pHandlerInfo) {
            pHandlerInfo->pTarget = this;
            return TRUE;
        }
        RunLauncher(static_cast<int>(nID));
        return TRUE;
    }
    return CDocument::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CPellumarDoc::RunLauncher(int id)
{
    // OnCmdMsg calls this only for an id that FindLauncher knows, so launcher is not null there.
    const Launcher* launcher = FindLauncher(id);
    CString selected;
    // The result is ignored: with no plain file selected, selected stays empty and the launcher is
    // given an empty name.
    GetSelectedFile(selected);
    std::string file = FileForLauncher(std::string(selected), launcher->form, platform::ShortAlias, platform::SameFile);
    Start(LauncherCommandLine(std::string(m_loadPath), *launcher, file).c_str());
}

void CPellumarDoc::OnFileEditor()
{
    CString selected;
    if (!GetSelectedFile(selected))
        selected.Empty();
    // With a directory or nothing selected, the editor starts with an empty file name.
    Start(EditorCommandLine(std::string(m_editor), std::string(selected)).c_str());
}

void CPellumarDoc::OnFileShell()
{
    Start(m_shell);
}

void CPellumarDoc::OnFileSetup()
{
    Start(SetupCommandLine(std::string(m_loadPath)).c_str());
}

void CPellumarDoc::OnUtilitiesCal()
{
    CCalDlg dialog;
    dialog.DoModal();
}

void CPellumarDoc::OnFileChangeDir()
{
    CChangeDirDlg dialog;
    dialog.m_dir = m_cwd;
    if (dialog.DoModal() == IDOK)
        m_cwd = dialog.m_dir;
    // Also after Cancel: the dialog's list may have moved the process, and
    // the shell goes back to the directory it shows. Only a drive-letter
    // path sets a drive; a UNC path carries its own.
    EnterDirectory(m_cwd);
    // Read back from the process, so m_cwd and the title show where EnterDirectory actually got to
    // rather than what was typed.
    ReadCurrentDirectory();
    Relist();
}

void CPellumarDoc::OnFileMakeDir()
{
    CDirNameDlg dialog("Make Directory");
    dialog.m_currentDir = m_cwd;
    if (dialog.DoModal() != IDOK)
        return;
    // A relative name is resolved against the process's current directory.
    if (_mkdir(dialog.m_dirName) != 0) {
        AfxMessageBox(Formatted("Cant create %s", dialog.m_dirName));
        return;
    }
    Relist();
}

void CPellumarDoc::OnFileRemoveDir()
{
    CDirNameDlg dialog("Remove Directory");
    dialog.m_currentDir = m_cwd;
    CPellumarView* view = GetView();
    std::string mode, name;
    // The field is filled in only when a directory ('d' first in the mode string) is selected;
    // otherwise it opens blank.
    if (view && view->GetSelectedEntry(mode, name) && mode[0] == 'd')
        dialog.m_dirName = name.c_str();
    if (dialog.DoModal() != IDOK)
        return;
    if (_rmdir(dialog.m_dirName) != 0) {
        AfxMessageBox(Formatted("Cant remove %s", dialog.m_dirName));
        return;
    }
    Relist();
}

void CPellumarDoc::OnFileCopy()
{
    CFromToDlg dialog("Copy File(s)");
    CString selected;
    if (GetSelectedFile(selected)) {
        // Copy and Delete pass the path through ToShortName before only its NamePart goes into the
        // field; Rename skips that step.
        ToShortName(selected);
        dialog.m_from = NamePart(std::string(selected)).c_str();
    }
    if (dialog.DoModal() != IDOK)
        return;
    {
        // The block ends the wait cursor before Relist rebuilds the listing.
        CWaitCursor wait;
        MessageBoxUi ui;
        CopyFiles(std::string(dialog.m_from), std::string(dialog.m_to), ui);
    }
    Relist();
}

void CPellumarDoc::OnFileDelete()
{
    CDeleteDlg dialog;
    CString selected;
    if (GetSelectedFile(selected)) {
        ToShortName(selected);
        dialog.m_files = NamePart(std::string(selected)).c_str();
    }
    // Confirmation is on each time the dialog opens.
    dialog.m_confirm = 1;
    if (dialog.DoModal() != IDOK)
        return;
    MessageBoxUi ui;
    // Cancel in the middle leaves the listing as it was, deletions and all,
    // until the next refresh.
    if (DeleteNamedFiles(std::string(dialog.m_files), dialog.m_confirm != 0, ui))
        Relist();
}

void CPellumarDoc::OnFileRename()
{
    CFromToDlg dialog("Rename File or Directory");
    CString selected;
    if (GetSelectedFile(selected))
        dialog.m_from = NamePart(std::string(selected)).c_str();
    if (dialog.DoModal() != IDOK)
        return;
    // Both names are resolved against the process's current directory; any failure gives one
    // message and no relisting.
    if (std::rename(dialog.m_from, dialog.m_to) != 0) {
        AfxMessageBox("Cannot rename " + dialog.m_from);
        return;
    }
    Relist();
}

void CPellumarDoc::OnFileDetails()
{
    CDriveDetailsDlg dialog;
    // Given a null root, both drive queries refer to the drive of the current directory. If the
    // space query fails, all four counts become zero before the figures are computed.
    dialog.m_driveType = DriveTypeText(GetDriveTypeA(nullptr)).c_str();
    dialog.m_currentDir = platform::CurrentDirectory().c_str();
    DWORD sectors = 0, bytes = 0, freeClusters = 0, totalClusters = 0;
    if (!GetDiskFreeSpaceA(nullptr, &sectors, &bytes, &freeClusters, &totalClusters))
        sectors = bytes = freeClusters = totalClusters = 0;
    dialog.m_sectorsPerCluster = sectors;
    dialog.m_bytesPerSector = bytes;
    dialog.m_freeClusters = freeClusters;
    dialog.m_totalClusters = totalClusters;
    DriveFigures figures = ComputeDriveFigures(sectors, bytes, freeClusters, totalClusters);
    dialog.m_totalMegabytes = std::to_string(figures.totalMegabytes).c_str();
    dialog.m_freeMegabytes = std::to_string(figures.freeMegabytes).c_str();
    dialog.m_percentUsed = figures.percentUsed.c_str();
    dialog.DoModal();
}

void CPellumarDoc::OnFileRefresh()
{
    Relist();
}

void CPellumarDoc::OnFileRunCommand()
{
    CPellumarView* view = GetView();
    std::string mode, name;
    // Only a plain file, '-' first in the mode string, gets past this check; a directory, the
    // total line or no selection brings up the message.
    if (!view || !view->GetSelectedEntry(mode, name) || mode[0] != '-') {
        AfxMessageBox("No file selected - sorry");
        return;
    }
    // With no sending view, every view of this document is told to update.
    UpdateAllViews(nullptr);
}
