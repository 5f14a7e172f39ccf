/*
 * Implements the control wrappers whose work takes more than one step: reading an edit selection
 * into out-parameters, sizing a buffer before reading a list-box line, selecting a range of lines,
 * and registering the common controls before a header is created.
 */
#include "afxwin.h"

void CEdit::GetSel(int& nStartChar, int& nEndChar) const
{
    DWORD start = 0;
    DWORD end = 0;
    // EM_GETSEL writes the start and end positions into the two DWORDs whose addresses it is
    // given.
    SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    nStartChar = static_cast<int>(start);
    nEndChar = static_cast<int>(end);
}

void CEdit::SetSel(int nStartChar, int nEndChar, BOOL bNoScroll)
{
    SendMessage(EM_SETSEL, static_cast<WPARAM>(nStartChar), static_cast<LPARAM>(nEndChar));
    // Unless bNoScroll is set, the caret is scrolled into view after the selection is set.
    if (!bNoScroll)
        SendMessage(EM_SCROLLCARET);
}

void CListBox::GetText(int nIndex, CString& rString) const
{
    int length = GetTextLen(nIndex);
    // An index that does not exist gives LB_ERR, so the string is emptied instead of a buffer
    // being made.
    if (length == LB_ERR) {
        rString.Empty();
        return;
    }
    char* buffer = rString.GetBuffer(length);
    SendMessage(LB_GETTEXT, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(buffer));
    // ReleaseBuffer without a length takes the length up to the NUL that LB_GETTEXT wrote.
    rString.ReleaseBuffer();
}

int CListBox::AddString(const char* lpszItem)
{
    return static_cast<int>(SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(lpszItem)));
}

int CListBox::FindStringExact(int nIndexStart, const char* lpszFind) const
{
    return static_cast<int>(
        SendMessage(LB_FINDSTRINGEXACT, static_cast<WPARAM>(nIndexStart), reinterpret_cast<LPARAM>(lpszFind)));
}

int CListBox::Dir(UINT attr, const char* lpszWildCard)
{
    return static_cast<int>(SendMessage(LB_DIR, attr, reinterpret_cast<LPARAM>(lpszWildCard)));
}

int CListBox::FindString(int nStartAfter, const char* lpszItem) const
{
    return static_cast<int>(
        SendMessage(LB_FINDSTRING, static_cast<WPARAM>(nStartAfter), reinterpret_cast<LPARAM>(lpszItem)));
}

int CListBox::SelItemRange(BOOL bSelect, int nFirstItem, int nLastItem)
{
    // The message takes the range in one word each, so longer lists go line
    // by line.
    if (nFirstItem >= 0 && nLastItem >= nFirstItem && nLastItem <= 0xFFFF)
        return static_cast<int>(
            SendMessage(LB_SELITEMRANGE, static_cast<WPARAM>(bSelect), MAKELPARAM(nFirstItem, nLastItem)));
    // Reached for a negative start, a reversed range or an end past 0xFFFF. A reversed range runs
    // no lines and returns 0, and the first line that fails stops the loop with LB_ERR.
    for (int i = nFirstItem; i <= nLastItem; ++i) {
        if (SetSel(i, bSelect) == LB_ERR)
            return LB_ERR;
    }
    return 0;
}

BOOL CHeaderCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    static bool registered = false;
    // The flag is shared by every header, and registration is tried again on each Create until one
    // attempt succeeds.
    if (!registered) {
        INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_WIN95_CLASSES};
        registered = InitCommonControlsEx(&icc) != FALSE;
    }
    return CWnd::Create(WC_HEADERA, nullptr, dwStyle, rect, pParentWnd, nID);
}
