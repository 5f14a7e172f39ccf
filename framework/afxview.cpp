/*
 * Base view and edit view behaviour: CView joins the document named in its creation context,
 * routes commands to its own map and then the document's, and paints through OnPrepareDC and
 * OnDraw. CEditView makes the window an EDIT control whose own procedure paints it, and shares the
 * handle with m_edit for edit calls. Printing runs in three stages that share m_strPrintText,
 * m_printRows and the row metrics: OnBeginPrinting copies the text and cuts it into page-wide
 * rows, OnPrint draws one page's slice of those rows, and OnEndPrinting frees them, so OnPrint is
 * only meaningful between the other two.
 */
#include "afxwin.h"

BEGIN_MESSAGE_MAP(CView, CWnd)
    ON_WM_PAINT()
END_MESSAGE_MAP()

CView::CView() : m_pDocument(nullptr) {}

// Leaves the document's view list when the view goes away, so the document keeps no pointer to a
// deleted view.
CView::~CView()
{
    if (m_pDocument)
        m_pDocument->RemoveView(this);
}

BOOL CView::PreCreateWindow(CREATESTRUCTA& cs)
{
    cs.dwExStyle |= WS_EX_CLIENTEDGE;
    return CWnd::PreCreateWindow(cs);
}

// The document is joined only once the window exists, so a failed create adds nothing to it.
BOOL CView::Create(const char* lpszClassName, const char* lpszWindowName, DWORD dwStyle, const RECT& rect,
                   CWnd* pParentWnd, UINT nID, CCreateContext* pContext)
{
    if (!CWnd::Create(lpszClassName, lpszWindowName, dwStyle, rect, pParentWnd, nID, pContext))
        return FALSE;
    if (pContext && pContext->m_pCurrentDoc)
        pContext->m_pCurrentDoc->AddView(this);
    return TRUE;
}

void CView::OnInitialUpdate()
{
    // A null sender and hint mean a full refresh, which the base OnUpdate turns into a repaint.
    OnUpdate(nullptr, 0, nullptr);
}

void CView::OnUpdate(CView*, LPARAM, CObject*)
{
    // TRUE erases the background, so the next paint starts from a clean client area.
    Invalidate(TRUE);
}

BOOL CView::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    // Only reached when the view's own map has no handler; without a document the command counts
    // as unhandled.
    return m_pDocument && m_pDocument->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CView::OnPaint()
{
    CPaintDC dc(this);
    // No CPrintInfo here, so the base OnPrepareDC returns at once and only overrides adjust the DC
    // for the screen.
    OnPrepareDC(&dc);
    OnDraw(&dc);
}

void CView::OnPrepareDC(CDC*, CPrintInfo* pInfo)
{
    if (!pInfo)
        return;
    // With a known count, page 4 of 1 to 3 stops the job; with an unknown count only page 1 runs.
    if (pInfo->GetMaxPage() != AFX_PAGE_UNKNOWN)
        pInfo->m_bContinuePrinting =
            pInfo->m_nCurPage >= pInfo->GetMinPage() && pInfo->m_nCurPage <= pInfo->GetMaxPage();
    else
        pInfo->m_bContinuePrinting = pInfo->m_nCurPage == 1;
}

BOOL CView::OnPreparePrinting(CPrintInfo* pInfo)
{
    return DoPreparePrinting(pInfo);
}

void CView::OnBeginPrinting(CDC*, CPrintInfo*) {}

void CView::OnPrint(CDC* pDC, CPrintInfo*)
{
    OnDraw(pDC);
}

void CView::OnEndPrinting(CDC*, CPrintInfo*) {}

void CView::OnEndPrintPreview(CDC* pDC, CPrintInfo* pInfo)
{
    OnEndPrinting(pDC, pInfo);
}

void CView::PostNcDestroy()
{
    // The view deletes itself once its window is gone, so it must have been allocated with new and
    // nothing may use it afterwards.
    delete this;
}

IMPLEMENT_DYNCREATE(CEditView, CView)

BEGIN_MESSAGE_MAP(CEditView, CView)
    ON_WM_PAINT()
    ON_COMMAND(ID_EDIT_COPY, OnEditCopy)
    ON_UPDATE_COMMAND_UI(ID_EDIT_COPY, OnUpdateNeedSel)
END_MESSAGE_MAP()

CEditView::CEditView() : m_hPrinterFont(nullptr), m_nRowsPerPage(1), m_nRowHeight(1) {}

BOOL CEditView::PreCreateWindow(CREATESTRUCTA& cs)
{
    // The window class becomes the system EDIT control; CWnd::PreCreateWindow later keeps a class
    // that is already named.
    cs.lpszClass = "EDIT";
    cs.style |= WS_HSCROLL | WS_VSCROLL | ES_MULTILINE | ES_AUTOHSCROLL | ES_AUTOVSCROLL | ES_NOHIDESEL;
    return CView::PreCreateWindow(cs);
}

BOOL CEditView::Create(const char* lpszClassName, const char* lpszWindowName, DWORD dwStyle, const RECT& rect,
                       CWnd* pParentWnd, UINT nID, CCreateContext* pContext)
{
    if (!CView::Create(lpszClassName, lpszWindowName, dwStyle, rect, pParentWnd, nID, pContext))
        return FALSE;
    // The edit object only borrows the view's handle; it is not put in the permanent map.
    m_edit.m_hWnd = m_hWnd;
    // The default limit would cut long results; zero asks for the largest.
    m_edit.SetLimitText(0);
    return TRUE;
}

void CEditView::OnDraw(CDC*) {}

void CEditView::OnPaint()
{
    // Passes WM_PAINT on to the edit's own procedure, which paints the text; a CPaintDC here would
    // validate the area and leave the edit nothing to draw.
    Default();
}

void CEditView::GetSelectedText(CString& strResult) const
{
    int start = 0;
    int end = 0;
    // The selection offsets index the window text, so start 3 and end 7 give Mid(3, 4); an empty
    // or reversed pair gives an empty string.
    m_edit.GetSel(start, end);
    CString text;
    GetWindowText(text);
    strResult = end > start ? text.Mid(start, end - start) : CString();
}

void CEditView::SetPrinterFont(CFont* pFont)
{
    // Only the handle is kept, so the CFont must stay alive until printing has ended.
    m_hPrinterFont = pFont ? pFont->m_hObject : nullptr;
}

void CEditView::OnEditCopy()
{
    m_edit.Copy();
}

void CEditView::OnUpdateNeedSel(CCmdUI* pCmdUI)
{
    int start = 0;
    int end = 0;
    m_edit.GetSel(start, end);
    // Copy is enabled only while the selection covers at least one character.
    pCmdUI->Enable(start != end);
}

void CEditView::PostNcDestroy()
{
    m_edit.m_hWnd = nullptr;
    CView::PostNcDestroy();
}

HFONT CEditView::PrintFont() const
{
    if (m_hPrinterFont)
        return m_hPrinterFont;
    // WM_GETFONT answers null when the edit uses the system font, which is why SYSTEM_FONT is the
    // last choice.
    HFONT hFont = m_hWnd ? reinterpret_cast<HFONT>(SendMessage(WM_GETFONT)) : nullptr;
    return hFont ? hFont : static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
}

namespace {
bool IsBlank(char ch)
{
    // Only space and tab count as places to wrap.
    return ch == ' ' || ch == '\t';
}

int TextWidth(CDC* pDC, const char* text, int count)
{
    // The plain extent is exact at any size; the tabbed one is 16 bits wide.
    for (int i = 0; i < count; ++i) {
        if (text[i] == '\t')
            return pDC->GetTabbedTextExtent(text, count).cx;
    }
    return pDC->GetTextExtent(text, count).cx;
}

// How many characters of text fit in width: widths only grow with the
// count, so a binary search finds the largest count that fits.
int FitCount(CDC* pDC, const char* text, int count, int width)
{
    if (TextWidth(pDC, text, count) <= width)
        return count;
    int low = 0;        // fits
    int high = count;   // does not
    while (high - low > 1) {
        int mid = low + (high - low) / 2;
        if (TextWidth(pDC, text, mid) <= width)
            low = mid;
        else
            high = mid;
    }
    // low always fits and high never does, so the loop ends on the largest fitting count; for 10
    // characters of which 6 fit, it tries 5, 7, 6 and returns 6, and it returns 0 when not even
    // one character fits.
    return low;
}
}   // namespace

void CEditView::OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo)
{
    // Printing works on a copy of the text, so edits made during the job do not shift the rows.
    GetWindowText(m_strPrintText);
    m_printRows.clear();
    CFont* oldFont = pDC->SelectObject(CFont::FromHandle(PrintFont()));
    TEXTMETRICA tm = {};
    pDC->GetTextMetrics(&tm);
    // External leading is added so that consecutive rows do not touch.
    m_nRowHeight = tm.tmHeight + tm.tmExternalLeading;
    if (m_nRowHeight <= 0)
        m_nRowHeight = 1;
    // A font taller than the page would leave every page empty, and a job
    // that waits for the text to run out would never end: such a page
    // takes one row, cut by the page's edge.
    m_nRowsPerPage = pInfo->m_rectDraw.Height() / m_nRowHeight;
    if (m_nRowsPerPage <= 0)
        m_nRowsPerPage = 1;
    int width = pInfo->m_rectDraw.Width();

    const char* text = m_strPrintText;
    int length = m_strPrintText.GetLength();
    int pos = 0;
    for (;;) {
        int end = pos;
        // A line ends at CR or LF; the inner loop cuts it into rows.
        while (end < length && text[end] != '\r' && text[end] != '\n')
            ++end;
        int start = pos;
        int count = end - pos;
        if (count == 0)
            m_printRows.push_back({start, 0});
        while (count > 0) {
            int fit = FitCount(pDC, text + start, count, width);
            int cut = fit;
            if (fit < count) {
                // Words stay whole where a blank allows: the row ends after
                // the last blank that fits (or the blank just past the edge).
                if (IsBlank(text[start + fit])) {
                    cut = fit + 1;
                } else {
                    for (int i = fit; i > 0; --i) {
                        if (IsBlank(text[start + i - 1])) {
                            // For "ab cd" with four characters fitting, the character at the edge
                            // is 'd', the search back finds the blank at index 2, and the rows
                            // become "ab " and "cd"; with no blank the cut stays at the edge and
                            // the word is split.
                            cut = i;
                            break;
                        }
                    }
                }
                // A character wider than the page still gets a row of its own.
                if (cut < 1)
                    cut = 1;
            }
            m_printRows.push_back({start, cut});
            start += cut;
            count -= cut;
        }
        if (end >= length)
            break;
        // CR LF counts as one break, a lone CR or LF as one, so "a\n\nb" gives the rows "a", an
        // empty row and "b".
        pos = (text[end] == '\r' && end + 1 < length && text[end + 1] == '\n') ? end + 2 : end + 1;
        // The break that ends the text starts no further line.
        if (pos >= length)
            break;
    }
    pDC->SelectObject(oldFont);

    // Rounds up: 125 rows at 50 per page make 3 pages.
    UINT pages = static_cast<UINT>((m_printRows.size() + static_cast<size_t>(m_nRowsPerPage) - 1) /
                                   static_cast<size_t>(m_nRowsPerPage));
    pInfo->SetMinPage(1);
    pInfo->SetMaxPage(pages < 1 ? 1 : pages);
}

void CEditView::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    size_t first = static_cast<size_t>(pInfo->m_nCurPage - 1) * static_cast<size_t>(m_nRowsPerPage);
    // A page before the first or past the last row draws nothing.
    if (pInfo->m_nCurPage < 1 || first >= m_printRows.size())
        return;
    size_t last = first + static_cast<size_t>(m_nRowsPerPage);
    if (last > m_printRows.size())
        last = m_printRows.size();
    CFont* oldFont = pDC->SelectObject(CFont::FromHandle(PrintFont()));
    // Transparent mode keeps text from painting a background box over the page.
    int oldMode = pDC->SetBkMode(TRANSPARENT);
    const char* text = m_strPrintText;
    int x = pInfo->m_rectDraw.left;
    int y = pInfo->m_rectDraw.top;
    for (size_t i = first; i < last; ++i) {
        const PrintRow& row = m_printRows[i];
        if (row.length > 0)
            pDC->TabbedTextOut(x, y, text + row.start, row.length, x);
        // Empty rows draw nothing but still move down one row, keeping the page's rows aligned.
        y += m_nRowHeight;
    }
    pDC->SetBkMode(oldMode);
    pDC->SelectObject(oldFont);
}

void CEditView::OnEndPrinting(CDC*, CPrintInfo*)
{
    // Drops the layout and the text copy, so the next job starts from fresh text.
    m_printRows.clear();
    m_strPrintText.Empty();
}
