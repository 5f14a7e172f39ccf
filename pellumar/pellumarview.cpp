/*
 * Shows the current directory in one of two list boxes: a long listing under a header control
 * whose column widths come from the fixed font's character width, or a multi-column short list.
 * ListDirectory fills both lists from BuildListing using the pattern, show mode and sort key, then
 * opens a change notification on the shown directory. When either list gains focus, that handle is
 * polled and the directory is relisted if it fired. A double-click or a document update runs the
 * selected entry: a directory is entered, and a file is launched through its association, as a
 * program, or through the run dialog.
 */
#include "pellumarview.h"

#include <commctrl.h>
#include <windows.h>

#include <new>
#include <string>

#include "dialogs.h"
#include "launch.h"
#include "listcopy.h"
#include "listing.h"
#include "registry.h"
#include "toolapp.h"

IMPLEMENT_DYNCREATE(CPellumarView, CFormView)

BEGIN_MESSAGE_MAP(CPellumarView, CFormView)
    ON_WM_SIZE()
    ON_WM_CONTEXTMENU()
    ON_LBN_SETFOCUS(IDC_LONG_LIST, OnListSetFocus)
    ON_LBN_SETFOCUS(IDC_SHORT_LIST, OnShortListSetFocus)
    ON_LBN_DBLCLK(IDC_LONG_LIST, RunSelectedEntry)
    ON_LBN_DBLCLK(IDC_SHORT_LIST, OnShortListDblClk)
    ON_COMMAND(ID_VIEW_SHOW_ALL, OnViewShowAll)
    ON_COMMAND(ID_VIEW_SHOW_DIRS, OnViewShowDirs)
    ON_COMMAND(ID_VIEW_SHOW_FILES, OnViewShowFiles)
    ON_COMMAND(ID_VIEW_SORT_NAME, OnViewSortByName)
    ON_COMMAND(ID_VIEW_SORT_SIZE, OnViewSortBySize)
    ON_COMMAND(ID_VIEW_SORT_TIME, OnViewSortByTime)
    ON_COMMAND(ID_VIEW_LONG_LISTING, OnViewLongListing)
    ON_COMMAND(ID_VIEW_PATTERN, OnViewPattern)
    ON_UPDATE_COMMAND_UI(ID_VIEW_SHOW_ALL, OnUpdateViewShowAll)
    ON_UPDATE_COMMAND_UI(ID_VIEW_SHOW_DIRS, OnUpdateViewShowDirs)
    ON_UPDATE_COMMAND_UI(ID_VIEW_SHOW_FILES, OnUpdateViewShowFiles)
    ON_UPDATE_COMMAND_UI(ID_VIEW_SORT_NAME, OnUpdateViewSortByName)
    ON_UPDATE_COMMAND_UI(ID_VIEW_SORT_SIZE, OnUpdateViewSortBySize)
    ON_UPDATE_COMMAND_UI(ID_VIEW_SORT_TIME, OnUpdateViewSortByTime)
    ON_UPDATE_COMMAND_UI(ID_VIEW_LONG_LISTING, OnUpdateViewLongListing)
    ON_COMMAND(ID_EDIT_COPY_ALL, OnEditCopyAll)
    ON_COMMAND(ID_HELP_CONTENTS, OnHelpContents)
END_MESSAGE_MAP()

namespace {

// The filter of the change watch: names, attributes and sizes; neither new
// directories nor bare time stamps.
const DWORD kWatchedChanges = FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_ATTRIBUTES | FILE_NOTIFY_CHANGE_SIZE;

// A header column of the long listing; its character count is multiplied by the fixed font's
// lfWidth in OnInitialUpdate and SetColumnWidths.
struct Column {
    const char* text;
    int characters;   // 0: what remains of the width
    int format;
};
// OnInitialUpdate and SetColumnWidths both loop over exactly four entries, so a column added here
// must also be added to their bounds.
const Column kColumns[4] = {
    {"Mode", 7, HDF_CENTER},
    {"Size", 10, HDF_CENTER},
    {"Modified", 18, HDF_CENTER},
    {" Name", 0, HDF_LEFT},
};

}

// Starts with no change watch, every entry shown, sorted by name, pattern "*.*", the long listing
// visible and the run dialog not forced.
CPellumarView::CPellumarView()
    : CFormView(IDD_PELLUMAR_FORM),
      m_changeHandle(INVALID_HANDLE_VALUE),
      m_showMode(kShowAll),
      m_sortKey(kSortByName),
      m_pattern("*.*"),
      m_forceRunDialog(0),
      m_longListing(1)
{
    // Zero until OnInitialUpdate fills it; Layout and ListDirectory size everything from lfWidth
    // and lfHeight, so they give zero sizes if they run before that.
    ZeroMemory(&m_fixedFont, sizeof m_fixedFont);
}

CPellumarView::~CPellumarView()
{
    // Closes the last watch that ListDirectory opened.
    if (m_changeHandle != INVALID_HANDLE_VALUE)
        FindCloseChangeNotification(m_changeHandle);
}

void CPellumarView::DoDataExchange(CDataExchange* pDX)
{
    CFormView::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SHORT_LIST, m_shortList);
    DDX_Control(pDX, IDC_LONG_LIST, m_longList);
}

// The font metrics come first because the header height and every column width derive from them;
// the header follows, then the layout, and the first listing comes last.
void CPellumarView::OnInitialUpdate()
{
    CFormView::OnInitialUpdate();
    CRect client;
    GetClientRect(&client);
    HGDIOBJ fixed = GetStockObject(ANSI_FIXED_FONT);
    GetObjectA(fixed, sizeof m_fixedFont, &m_fixedFont);
    if (m_fixedFont.lfWidth <= 0 || m_fixedFont.lfHeight <= 0) {
        // Some systems describe the stock font without its cell size; the
        // font's own metrics give it. Every column width depends on it.
        HDC dc = ::GetDC(m_hWnd);
        HGDIOBJ old = SelectObject(dc, fixed);
        TEXTMETRICA metrics = {};
        GetTextMetricsA(dc, &metrics);
        SelectObject(dc, old);
        ::ReleaseDC(m_hWnd, dc);
        // These fallbacks apply only when the text metrics give nothing either.
        if (m_fixedFont.lfWidth <= 0)
            m_fixedFont.lfWidth = metrics.tmAveCharWidth > 0 ? metrics.tmAveCharWidth : 8;
        if (m_fixedFont.lfHeight <= 0)
            m_fixedFont.lfHeight = metrics.tmHeight > 0 ? metrics.tmHeight : 16;
    }
    m_longList.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(fixed), TRUE);
    m_shortList.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(fixed), TRUE);
    // The guard creates the header once even if the initial update runs again.
    if (!m_header.GetSafeHwnd()) {
        // One font line plus two pixels, e.g. a 16-pixel font gives an 18-pixel header.
        CRect headerRect(0, 0, client.Width(), m_fixedFont.lfHeight + 2);
        if (!m_header.Create(WS_CHILD | WS_VISIBLE | CCS_TOP | CCS_NORESIZE | HDS_HORZ, headerRect, this, IDC_HEADER)) {
            AfxMessageBox("Can't create header control");
            // Returning here skips Layout and ListDirectory, so the lists stay empty.
            return;
        }
        m_header.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(fixed), TRUE);
        for (int i = 0; i < 4; ++i) {
            HDITEMA item = {};
            item.mask = HDI_TEXT | HDI_WIDTH | HDI_FORMAT;
            item.pszText = const_cast<char*>(kColumns[i].text);
            // With 8-pixel characters the columns start at 56, 80, 144 and 0 pixels; Layout's
            // SetColumnWidths then gives Name the rest.
            item.cxy = kColumns[i].characters * m_fixedFont.lfWidth;
            item.fmt = kColumns[i].format | HDF_STRING;
            m_header.InsertItem(i, &item);
        }
    }
    // Hidden because m_longListing starts at 1.
    m_shortList.ShowWindow(SW_HIDE);
    Layout(client.Width(), client.Height());
    ListDirectory();
}

// Fixed columns take characters times lfWidth, and the zero-width column takes the width minus
// what earlier columns used, clamped at 0. With width 400 and 8-pixel characters, Name gets 400 -
// 280 = 120; at width 250 it gets 0. This works only while that column is last.
void CPellumarView::SetColumnWidths(int width)
{
    int used = 0;
    for (int i = 0; i < 4; ++i) {
        HDITEMA item = {};
        item.mask = HDI_WIDTH;
        item.cxy = kColumns[i].characters ? kColumns[i].characters * m_fixedFont.lfWidth : width - used;
        if (item.cxy < 0)
            item.cxy = 0;
        used += item.cxy;
        m_header.SetItem(i, &item);
    }
}

void CPellumarView::Layout(int width, int height)
{
    int headerHeight = m_fixedFont.lfHeight;
    if (m_header.GetSafeHwnd()) {
        m_header.MoveWindow(0, 0, width, headerHeight + 2);
        SetColumnWidths(width);
    }
    m_shortList.MoveWindow(0, 0, width, height);
    // The long list overlaps the header's last pixel and leaves 3 pixels at the bottom. The short
    // list takes the whole client area because the header is hidden with it.
    m_longList.MoveWindow(0, headerHeight + 1, width, height - headerHeight - 3);
}

void CPellumarView::OnSize(UINT nType, int cx, int cy)
{
    CFormView::OnSize(nType, cx, cy);
    // Skips minimizing and any size message that arrives before DoDataExchange has attached the
    // list boxes.
    if (m_longList.GetSafeHwnd() && (nType == SIZE_RESTORED || nType == SIZE_MAXIMIZED || nType == SIZE_MAXSHOW))
        Layout(cx, cy);
}

void CPellumarView::ListDirectory()
{
    m_longList.ResetContent();
    m_shortList.ResetContent();
    m_names.clear();
    int charWidth = m_fixedFont.lfWidth;
    // Fourteen characters is the starting width of 12 plus 2; it only grows below.
    m_shortList.SendMessage(LB_SETCOLUMNWIDTH, static_cast<WPARAM>(14 * charWidth));
    Listing listing;
    try {
        // Only bad_alloc is caught. The early return leaves both lists empty and keeps the
        // previous change handle open.
        listing = BuildListing(std::string(m_pattern), m_showMode, m_sortKey);
    } catch (const std::bad_alloc&) {
        AfxMessageBox("Out of Memory");
        return;
    }
    m_names = listing.names;
    m_longList.AddString(listing.longLines[0].c_str());
    // A wider entry sets the column to its length plus 2 characters, e.g. a 20-character name at 8
    // pixels gives 176.
    size_t widest = 12;
    for (size_t i = 0; i < listing.shortLines.size(); ++i) {
        int added = m_longList.AddString(listing.longLines[i + 1].c_str());
        // The break keeps short entry i beside long line i + 1. Beyond it, m_names holds names
        // that no list shows.
        if (added == LB_ERR || added == LB_ERRSPACE) {
            AfxMessageBox("Too many files!\r\nOutput truncated");
            break;
        }
        const std::string& entry = listing.shortLines[i];
        if (entry.size() > widest) {
            widest = entry.size();
            m_shortList.SendMessage(LB_SETCOLUMNWIDTH, static_cast<WPARAM>((widest + 2) * charWidth));
        }
        m_shortList.AddString(entry.c_str());
    }
    // Every listing watches the directory it shows, also one that found
    // nothing, so a file made there later still brings a refresh.
    if (m_changeHandle != INVALID_HANDLE_VALUE)
        FindCloseChangeNotification(m_changeHandle);
    m_watchDir = platform::CurrentDirectory().c_str();
    // The watch covers this directory only, not its subtree. On failure the handle is
    // INVALID_HANDLE_VALUE and RefreshIfChanged does nothing until the next listing.
    m_changeHandle = FindFirstChangeNotificationA(m_watchDir, FALSE, kWatchedChanges);
}

void CPellumarView::RefreshIfChanged()
{
    if (m_changeHandle == INVALID_HANDLE_VALUE)
        return;
    // A zero-timeout poll. Any result but a timeout, a failure included, relists, and
    // ListDirectory then replaces the handle, so it never needs FindNextChangeNotification.
    if (WaitForSingleObject(m_changeHandle, 0) != WAIT_TIMEOUT)
        ListDirectory();
}

void CPellumarView::OnListSetFocus()
{
    RefreshIfChanged();
}

void CPellumarView::OnShortListSetFocus()
{
    RefreshIfChanged();
}

BOOL CPellumarView::GetSelectedLine(CString& line, std::string& realName) const
{
    // SelectedLongLine turns whichever list is showing into a long-line index; -1 or an index past
    // the list means no selection.
    int index = SelectedLongLine(m_longListing != 0, m_longList.GetCurSel(), m_shortList.GetCurSel());
    if (index < 0 || index >= m_longList.GetCount())
        return FALSE;
    m_longList.GetText(index, line);
    // Index 0 is the total line, and an index past m_names also yields an empty name.
    realName = index >= 1 && static_cast<size_t>(index) <= m_names.size() ? m_names[index - 1] : std::string();
    return TRUE;
}

BOOL CPellumarView::GetSelectedEntry(std::string& mode, std::string& name) const
{
    CString line;
    std::string realName;
    if (!GetSelectedLine(line, realName))
        return FALSE;
    // SelectedEntry parses the line against the document's directory and decides whether it is an
    // entry at all.
    return SelectedEntry(std::string(GetDocument()->m_cwd), std::string(line), realName, mode, name);
}

void CPellumarView::OnShortListDblClk()
{
    RunSelectedEntry();
}

// Any document update runs the selection with the dialog forced open. The flag is cleared
// afterwards so that a double-click on an associated file runs it directly.
void CPellumarView::OnUpdate(CView*, LPARAM, CObject*)
{
    m_forceRunDialog = 1;
    RunSelectedEntry();
    m_forceRunDialog = 0;
}

void CPellumarView::RunSelectedEntry()
{
    CPellumarDoc* doc = GetDocument();
    std::string mode, name;
    if (!GetSelectedEntry(mode, name))
        return;
    // The mode's first character picks the action: 'd' enters a directory, '-' runs a file, and
    // any other kind is ignored.
    if (mode[0] == 'd') {
        // A directory that cannot be entered lists the same one again.
        platform::ChangeDirectory(name);
        // The document rereads the directory before the listing, so m_cwd matches what is shown.
        doc->ReadCurrentDirectory();
        ListDirectory();
        return;
    }
    if (mode[0] != '-')
        return;

    CRunCommandDlg dialog;
    SystemRegistry registry;
    Association association;
    // An association supplies both the command and the file to hand it.
    if (LookupAssociation(registry, name, association)) {
        dialog.m_command = association.command.c_str();
        dialog.m_file = association.file.c_str();
    }
    // With no association, a program name is run by itself, and anything else goes to kRunWithZodo
    // with the file filled in.
    if (!dialog.m_command.IsEmpty()) {
        dialog.m_option = kRunExecute;
    } else if (IsProgramName(name)) {
        dialog.m_option = kRunExecute;
        dialog.m_command = name.c_str();
    } else {
        dialog.m_option = kRunWithZodo;
        dialog.m_file = name.c_str();
    }
    // The dialog appears when there is nothing to run, or when OnUpdate forces it; Cancel runs
    // nothing.
    if (dialog.m_command.IsEmpty() || m_forceRunDialog) {
        // Browse may move the process; the shell stays where it lists.
        std::string before = platform::CurrentDirectory();
        INT_PTR result = dialog.DoModal();
        platform::ChangeDirectory(before);
        if (result != IDOK)
            return;
    }
    // The command line is built from the chosen option, the command, the file, the document's load
    // path and its current directory.
    std::string commandLine = RunCommandLine(dialog.m_option,
                                             std::string(dialog.m_command),
                                             std::string(dialog.m_file),
                                             std::string(doc->m_loadPath),
                                             std::string(doc->m_cwd));
    // WinExec returns a value below 32 on failure.
    if (WinExec(commandLine.c_str(), SW_SHOW) < 32)
        AfxMessageBox("Error: WinExec failed");
}

// The pop-up menu is the first submenu of IDR_POPUP; if loading fails, nothing is shown.
void CPellumarView::PopupMenuAt(int x, int y)
{
    CMenu menu;
    if (!menu.LoadMenu(IDR_POPUP))
        return;
    CMenu* popup = menu.GetSubMenu(0);
    // The commands go to the frame, which routes them back to the view.
    CWnd* owner = this;
    // Climbs while the window has WS_CHILD, which stops at the top-level frame.
    while (owner->GetParent() && (GetWindowLongA(owner->m_hWnd, GWL_STYLE) & WS_CHILD))
        owner = owner->GetParent();
    popup->TrackPopupMenu(TPM_RIGHTBUTTON, x, y, owner);
}

void CPellumarView::OnContextMenu(CWnd*, CPoint point)
{
    // WM_CONTEXTMENU carries (-1, -1) when it comes from the keyboard.
    if (point.x == -1 && point.y == -1) {
        // From the keyboard: the view's corner, as Shift+F10 does.
        CRect client;
        GetClientRect(&client);
        ClientToScreen(&client);
        PopupMenuAt(client.left + 5, client.top + 5);
        return;
    }
    PopupMenuAt(point.x, point.y);
}

BOOL CPellumarView::PreTranslateMessage(MSG* pMsg)
{
    bool shiftF10 = (pMsg->message == WM_KEYDOWN || pMsg->message == WM_SYSKEYDOWN) && pMsg->wParam == VK_F10 &&
                    (GetKeyState(VK_SHIFT) & 0x8000);
    // Both are consumed here, so they never reach the focused list, and the menu always opens 5
    // pixels inside the view's corner.
    if (shiftF10 || pMsg->message == WM_CONTEXTMENU) {
        CRect client;
        GetClientRect(&client);
        ClientToScreen(&client);
        PopupMenuAt(client.left + 5, client.top + 5);
        return TRUE;
    }
    return CFormView::PreTranslateMessage(pMsg);
}

// Each show and sort command changes one field and rebuilds both lists; the update handlers below
// check the item that equals the current value.
void CPellumarView::OnViewShowAll()
{
    m_showMode = kShowAll;
    ListDirectory();
}

void CPellumarView::OnViewShowDirs()
{
    m_showMode = kShowDirectories;
    ListDirectory();
}

void CPellumarView::OnViewShowFiles()
{
    m_showMode = kShowFiles;
    ListDirectory();
}

void CPellumarView::OnViewSortByName()
{
    m_sortKey = kSortByName;
    ListDirectory();
}

void CPellumarView::OnViewSortBySize()
{
    m_sortKey = kSortBySize;
    ListDirectory();
}

void CPellumarView::OnViewSortByTime()
{
    m_sortKey = kSortByTime;
    ListDirectory();
}

void CPellumarView::OnUpdateViewShowAll(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(m_showMode == kShowAll);
}

void CPellumarView::OnUpdateViewShowDirs(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(m_showMode == kShowDirectories);
}

void CPellumarView::OnUpdateViewShowFiles(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(m_showMode == kShowFiles);
}

void CPellumarView::OnUpdateViewSortByName(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(m_sortKey == kSortByName);
}

void CPellumarView::OnUpdateViewSortBySize(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(m_sortKey == kSortBySize);
}

void CPellumarView::OnUpdateViewSortByTime(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(m_sortKey == kSortByTime);
}

void CPellumarView::OnUpdateViewLongListing(CCmdUI* pCmdUI)
{
    // Only 0 or 1, because OnViewLongListing toggles it with !.
    pCmdUI->SetCheck(m_longListing == 1);
}

void CPellumarView::OnViewLongListing()
{
    // No relist is needed because ListDirectory fills both lists every time.
    m_longListing = !m_longListing;
    // What goes is hidden before what comes is shown.
    CWnd& shown = m_longListing ? static_cast<CWnd&>(m_longList) : m_shortList;
    CWnd& hidden = m_longListing ? static_cast<CWnd&>(m_shortList) : m_longList;
    hidden.ShowWindow(SW_HIDE);
    // The header belongs to the long listing alone.
    if (m_header.GetSafeHwnd())
        m_header.ShowWindow(m_longListing ? SW_SHOW : SW_HIDE);
    shown.ShowWindow(SW_SHOW);
}

void CPellumarView::OnViewPattern()
{
    CPatternDlg dialog;
    dialog.m_pattern = m_pattern;
    if (dialog.DoModal() != IDOK)
        return;
    // The pattern is lowercased before it is stored and used for listing.
    dialog.m_pattern.MakeLower();
    m_pattern = dialog.m_pattern;
    ListDirectory();
}

void CPellumarView::OnEditCopyAll()
{
    // Copies whichever list is showing.
    CListBox& shown = m_longListing ? m_longList : m_shortList;
    CopyListBoxToClipboard(m_hWnd, shown.m_hWnd);
}

void CPellumarView::OnHelpContents()
{
    ShowHelpContents(this);
}

// A manual ID is recognised through FindManual instead of the message map.
BOOL CPellumarView::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The Manual menu: one table, one command line each; the help viewer's
    // own failure is not ours to report.
    if (nCode == CN_COMMAND) {
        if (const Manual* manual = FindManual(static_cast<int>(nID))) {
            // A non-null pHandlerInfo is MFC only asking whether a handler exists, as command UI
            // does, so the answer is given without running anything.
            if (pHandlerInfo) {
                pHandlerInfo->pTarget = this;
                return TRUE;
            }
            WinExec(ManualCommandLine(std::string(GetDocument()->m_loadPath), *manual).c_str(), SW_SHOW);
            return TRUE;
        }
    }
    // Every other ID goes through the normal message map.
    return CFormView::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}
