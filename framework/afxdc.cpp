/*
 * Wraps GDI device contexts and fonts, with a per-wrapper flag for whether it owns its handle, so
 * that only owned handles are ever deleted. Attach and Detach move ownership in and out, while
 * FromHandle hands out kept wrappers that never own. CClientDC and CPaintDC get their DC in the
 * constructor, give it back in the destructor and clear m_hDC, so the base destructor's DeleteDC
 * leaves it alone.
 */
#include "afxwin.h"

CDC::~CDC()
{
    DeleteDC();
}

BOOL CDC::Attach(HDC hDC)
{
    // true makes the DC owned, so DeleteDC and the destructor delete it; a null handle, or a
    // wrapper already holding one, fails.
    return AfxAttachHandle(m_hDC, m_bOwned, hDC, true);
}

CDC* CDC::FromHandle(HDC hDC)
{
    return AfxKeptWrapper(hDC, &CDC::m_hDC);
}

HDC CDC::Detach()
{
    return AfxDetachHandle(m_hDC, m_bOwned);
}

BOOL CDC::DeleteDC()
{
    BOOL ok = FALSE;
    if (m_hDC && m_bOwned)
        ok = ::DeleteDC(m_hDC);
    // A non-owning wrapper keeps its handle here, so a FromHandle wrapper still refers to its DC
    // after DeleteDC.
    if (m_bOwned)
        m_hDC = nullptr;
    m_bOwned = false;
    return ok;
}

CFont* CDC::SelectObject(CFont* pFont)
{
    HFONT hFont = pFont ? pFont->m_hObject : nullptr;
    if (m_bPrinting)
        hFont = AfxLegiblePrinterFont(m_hDC, hFont);
    HGDIOBJ old = ::SelectObject(m_hDC, static_cast<HGDIOBJ>(hFont));
    // The previous font comes back as a kept, non-owning wrapper, so the caller must not delete
    // it.
    return old ? CFont::FromHandle(static_cast<HFONT>(old)) : nullptr;
}

CSize CDC::GetTextExtent(const char* lpszString, int nCount) const
{
    SIZE size = {0, 0};
    ::GetTextExtentPoint32A(m_hDC, lpszString, nCount, &size);
    return CSize(size);
}

CSize CDC::GetTabbedTextExtent(const char* lpszString, int nCount) const
{
    DWORD extent = ::GetTabbedTextExtentA(m_hDC, lpszString, nCount, 0, nullptr);
    return CSize(LOWORD(extent), HIWORD(extent));
}

BOOL CDC::TextOut(int x, int y, const char* lpszString, int nCount)
{
    return ::TextOutA(m_hDC, x, y, lpszString, nCount);
}

CSize CDC::TabbedTextOut(int x, int y, const char* lpszString, int nCount, int nTabOrigin)
{
    LONG extent = ::TabbedTextOutA(m_hDC, x, y, lpszString, nCount, 0, nullptr, nTabOrigin);
    return CSize(LOWORD(extent), HIWORD(extent));
}

void CDC::FillSolidRect(const RECT& rect, COLORREF color)
{
    // ETO_OPAQUE with no text paints the rectangle in the background colour; the old colour is
    // restored afterwards.
    COLORREF old = ::SetBkColor(m_hDC, color);
    ::ExtTextOutA(m_hDC, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
    ::SetBkColor(m_hDC, old);
}

CClientDC::CClientDC(CWnd* pWnd) : m_hWnd(pWnd ? pWnd->m_hWnd : nullptr)
{
    // A null window gives GetDC(nullptr), a DC for the whole screen.
    m_hDC = ::GetDC(m_hWnd);
}

CClientDC::~CClientDC()
{
    if (m_hDC)
        ::ReleaseDC(m_hWnd, m_hDC);
    m_hDC = nullptr;
}

CPaintDC::CPaintDC(CWnd* pWnd) : m_hWnd(pWnd->m_hWnd)
{
    m_hDC = BeginPaint(m_hWnd, &m_ps);
}

CPaintDC::~CPaintDC()
{
    EndPaint(m_hWnd, &m_ps);
    m_hDC = nullptr;
}

CFont::~CFont()
{
    if (m_bOwned)
        DeleteObject();
}

BOOL CFont::CreateFontIndirect(const LOGFONTA* lpLogFont)
{
    // Any owned font goes first, even when creation then fails, which leaves the object empty.
    DeleteObject();
    m_hObject = ::CreateFontIndirectA(lpLogFont);
    m_bOwned = m_hObject != nullptr;
    return m_bOwned;
}

BOOL CFont::CreatePointFont(int nPointSize, const char* lpszFaceName, CDC* pDC)
{
    HDC hScreen = nullptr;
    HDC hDC = pDC ? pDC->m_hDC : nullptr;
    if (!hDC)
        hDC = hScreen = ::GetDC(nullptr);
    LOGFONTA lf = {};
    // A negative height asks for the character height without the internal
    // leading, which is what a point size means.
    lf.lfHeight = -MulDiv(nPointSize, ::GetDeviceCaps(hDC, LOGPIXELSY), 720);
    lf.lfCharSet = DEFAULT_CHARSET;
    if (lpszFaceName)
        lstrcpynA(lf.lfFaceName, lpszFaceName, LF_FACESIZE);
    if (hScreen)
        ::ReleaseDC(nullptr, hScreen);
    return CreateFontIndirect(&lf);
}

BOOL CFont::Attach(HFONT hFont)
{
    if (!hFont)
        return FALSE;
    // Attaching the handle already held must not delete it before taking it again.
    if (hFont != m_hObject)
        DeleteObject();
    m_hObject = hFont;
    m_bOwned = true;
    return TRUE;
}

HFONT CFont::Detach()
{
    return AfxDetachHandle(m_hObject, m_bOwned);
}

BOOL CFont::DeleteObject()
{
    BOOL ok = FALSE;
    if (m_hObject && m_bOwned)
        ok = ::DeleteObject(static_cast<HGDIOBJ>(m_hObject));
    m_hObject = nullptr;
    m_bOwned = false;
    return ok;
}

int CFont::GetLogFont(LOGFONTA* pLogFont) const
{
    return ::GetObjectA(m_hObject, sizeof(LOGFONTA), pLogFont);
}

CFont* CFont::FromHandle(HFONT hFont)
{
    return AfxKeptWrapper(hFont, &CFont::m_hObject);
}
