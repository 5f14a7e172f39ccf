/*
 * Walks message-map chains from a target's most derived table up to the CCmdTarget root, to
 * dispatch commands by id range and code and to find window-message entries. A process-wide count,
 * shared by Begin/EndWaitCursor and CWaitCursor, keeps nested waits showing one wait cursor.
 * CCmdUI drives menu items by position, and its DoUpdate asks a target's update handler before
 * falling back on whether any command handler exists.
 */
#include "afxwin.h"

// The root of every map chain: CCmdTarget handles nothing itself.
const AFX_MSGMAP* CCmdTarget::GetThisMessageMap()
{
    static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, nullptr}};
    // The null base-map getter ends every chain walk in OnCmdMsg and FindMessageEntry.
    static const AFX_MSGMAP messageMap = {nullptr, &entries[0]};
    return &messageMap;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const
{
    return GetThisMessageMap();
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    for (const AFX_MSGMAP* map = GetMessageMap(); map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* entry = map->lpEntries; entry->pfnDispatch; ++entry) {
            // The first match, searching from the most derived map, wins, so a derived handler
            // hides a base one for the same id and code.
            if (entry->nMessage != WM_COMMAND || entry->nCode != nCode || nID < entry->nID || nID > entry->nLastID)
                continue;
            // A non-null pHandlerInfo only asks whether a handler exists: this object is recorded
            // and no handler is called.
            if (pHandlerInfo) {
                pHandlerInfo->pTarget = this;
                return TRUE;
            }
            entry->pfnDispatch(this, nID, reinterpret_cast<LPARAM>(pExtra));
            return TRUE;
        }
    }
    return FALSE;
}

const AFX_MSGMAP_ENTRY* CCmdTarget::FindMessageEntry(UINT message) const
{
    for (const AFX_MSGMAP* map = GetMessageMap(); map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* entry = map->lpEntries; entry->pfnDispatch; ++entry) {
            // Command entries never match here, so asking for WM_COMMAND yields null; commands go
            // through OnCmdMsg instead.
            if (entry->nMessage == message && message != WM_COMMAND)
                return entry;
        }
    }
    return nullptr;
}

void CCmdTarget::BeginWaitCursor()
{
    AfxDoWaitCursor(1);
}
void CCmdTarget::EndWaitCursor()
{
    AfxDoWaitCursor(-1);
}
namespace {
int g_waitCount = 0;
HCURSOR g_cursorBeforeWait = nullptr;
}

void AfxDoWaitCursor(int nCode)
{
    HCURSOR wait = LoadCursor(nullptr, IDC_WAIT);
    if (nCode > 0) {
        HCURSOR previous = SetCursor(wait);
        // Only the outermost begin saves the previous cursor, so the last end restores the one
        // shown before the first begin.
        if (g_waitCount++ == 0)
            g_cursorBeforeWait = previous;
    } else if (nCode < 0) {
        // An end without a begin is ignored, keeping the count from going negative.
        if (g_waitCount == 0)
            return;
        if (--g_waitCount == 0)
            SetCursor(g_cursorBeforeWait ? g_cursorBeforeWait : LoadCursor(nullptr, IDC_ARROW));
    } else if (g_waitCount > 0) {
        // Code 0 shows the wait cursor again only while some wait is open.
        SetCursor(wait);
    }
}

CWaitCursor::CWaitCursor()
{
    AfxDoWaitCursor(1);
}
CWaitCursor::~CWaitCursor()
{
    AfxDoWaitCursor(-1);
}
void CWaitCursor::Restore()
{
    AfxDoWaitCursor(0);
}

CCmdUI::CCmdUI()
    : m_nID(0), m_nIndex(0), m_hMenu(nullptr), m_pOther(nullptr), m_bEnabled(TRUE), m_bEnableChanged(FALSE), m_nCheck(0)
{
}

void CCmdUI::Enable(BOOL bOn)
{
    m_bEnabled = bOn;
    m_bEnableChanged = TRUE;
    if (m_hMenu)
        EnableMenuItem(m_hMenu, m_nIndex, MF_BYPOSITION | (bOn ? MF_ENABLED : (MF_DISABLED | MF_GRAYED)));
}

void CCmdUI::SetCheck(int nCheck)
{
    m_nCheck = nCheck;
    if (m_hMenu)
        CheckMenuItem(m_hMenu, m_nIndex, MF_BYPOSITION | (nCheck ? MF_CHECKED : MF_UNCHECKED));
}

void CCmdUI::SetText(const char* lpszText)
{
    if (!m_hMenu)
        return;
    MENUITEMINFOA info = {};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_STRING;
    info.dwTypeData = const_cast<char*>(lpszText);
    SetMenuItemInfoA(m_hMenu, m_nIndex, TRUE, &info);
}

void CCmdUI::DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHandler)
{
    m_bEnableChanged = FALSE;
    // When an update handler exists, it alone decides the item's state.
    if (pTarget->OnCmdMsg(m_nID, CN_UPDATE_COMMAND_UI, this, nullptr))
        return;
    if (bDisableIfNoHandler) {
        AFX_CMDHANDLERINFO info = {nullptr};
        // The probe calls no handler; Enable gets TRUE only when some target on the route has a
        // CN_COMMAND entry for the id.
        Enable(pTarget->OnCmdMsg(m_nID, CN_COMMAND, this, &info));
    }
}
