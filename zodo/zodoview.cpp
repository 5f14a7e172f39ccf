/*
 * Draws the document's lines from m_pTopLine down, rendering each into m_lineText through
 * RenderLine with the current toggles and tab length, and splitting lines wider than the window
 * into rows. ScrollLines moves the window's pixels and repaints only the uncovered strip by
 * narrowing m_nPaintBandTop and m_nPaintBandBottom around UpdateWindow. The private virtuals
 * override CPagedView's for row height, row scrolling, jumps and the thumb. For printing,
 * OnPrepareDC sets m_pPrintPosition to each page's first line and OnPrint prints from there; in
 * print mode the program quits after the job or a cancelled print dialog.
 */
#include "zodoview.h"

#include <climits>
#include <cstring>
#include <ctime>

#include "gotodlg.h"
#include "layout.h"
#include "render.h"
#include "resource.h"
#include "settings.h"

IMPLEMENT_DYNCREATE(CZodoView, CPagedView)

BEGIN_MESSAGE_MAP(CZodoView, CPagedView)
    ON_WM_CREATE()
    ON_MESSAGE(WM_VSCROLL, OnVScroll)
    ON_PAGED_VIEW_COMMANDS()
    ON_COMMAND(ID_GOTO_LINE, OnGoTo)
    ON_COMMAND(ID_TOGGLE_LINE_NUMBERS, OnToggleLineNumbers)
    ON_COMMAND(ID_TOGGLE_HEX, OnToggleHexadecimal)
    ON_UPDATE_COMMAND_UI(ID_TOGGLE_LINE_NUMBERS, OnUpdateToggleLineNumbers)
    ON_UPDATE_COMMAND_UI(ID_TOGGLE_HEX, OnUpdateToggleHexadecimal)
    ON_COMMAND(ID_FILE_PRINT, CView::OnFilePrint)
    ON_COMMAND(ID_FILE_PRINT_PREVIEW, CView::OnFilePrintPreview)

    // Search and help
    ON_COMMAND(ID_SEARCH_FORWARD, OnSearchForward)
    ON_COMMAND(ID_SEARCH_BACKWARD, OnSearchBackward)
    ON_COMMAND(ID_REPEAT_SEARCH, OnRepeatSearch)
    ON_COMMAND(ID_HELP_CONTENTS, OnHelpContents)

    // Marks, row selection and copy
    ON_COMMAND(ID_SET_MARK, OnSetMark)
    ON_COMMAND(ID_SKIP_TO_MARK, OnSkipToMark)
    ON_COMMAND(ID_SHOW_MARKS, OnShowMarks)
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_COMMAND(ID_EDIT_COPY, OnEditCopy)

    // Display settings and the editor
    ON_COMMAND(ID_SET_FONT, OnSetFont)
    ON_COMMAND(ID_SET_PRINTER_FONT, OnSetPrinterFont)
    ON_COMMAND(ID_SET_TAB_STOPS, OnSetTabs)
    ON_COMMAND(ID_SET_MARGIN, OnSetPrinterMargin)
    ON_COMMAND(ID_SAVE_OPTIONS, OnSaveOptions)
    ON_COMMAND(ID_INVOKE_EDITOR, OnInvokeEditor)
    ON_COMMAND(ID_SET_EDITOR, OnSetEditor)

END_MESSAGE_MAP()

CZodoView::CZodoView()
    : m_bLineNumbers(0),
      m_bHexadecimal(0),
      m_bLineScrollModel(0),
      m_pTopLine(nullptr),
      m_pLastDrawnLine(nullptr),
      m_nPaintBandTop(0),
      m_nPaintBandBottom(INT_MAX),
      m_pPrintPosition(nullptr)
{
    // With zeroed metrics RowHeight gives 1 until real metrics are taken.
    std::memset(&m_tm, 0, sizeof m_tm);
    std::memset(&m_printTm, 0, sizeof m_printTm);
    ::SetRectEmpty(&m_selectionBand);
    // A null entry means that letter's mark is unset.
    for (auto& mark : m_marks)
        mark = nullptr;
    // The fonts come from the global settings as they stand when the view is made.
    m_displayFont.CreateFontIndirect(&g_displayFont);
    m_printerFont.CreateFontIndirect(&g_printerFont);
}

CZodoView::~CZodoView()
{
    m_displayFont.DeleteObject();
    m_printerFont.DeleteObject();
}

int CZodoView::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CView::OnCreate(lpCreateStruct) == -1)
        return -1;
    // A key or command may reach the view before its first paint; it needs
    // the row height then already.
    TakeDisplayMetrics();
    return 0;
}

void CZodoView::TakeDisplayMetrics()
{
    CClientDC dc(this);
    // The old font goes back so the client DC is released as it was received.
    CFont* old = dc.SelectObject(&m_displayFont);
    dc.GetTextMetrics(&m_tm);
    if (old)
        dc.SelectObject(old);
}

int CZodoView::ClientWidth() const
{
    CRect rc;
    GetClientRect(&rc);
    return rc.Width();
}

void CZodoView::RenderLine(const zodo::LineRecord* pLine)
{
    const CZodoDoc* doc = GetDocument();
    const char* bytes = doc->m_pText + pLine->offset;
    zodo::RenderOptions options;
    options.lineNumbers = m_bLineNumbers != 0;
    options.hexadecimal = m_bHexadecimal != 0;
    options.tabLength = g_tabLength;
    // The line's length is bounded by the end of the document's text.
    zodo::RenderLine(bytes, doc->GetLineLength(bytes), pLine->lineNumber, pLine->offset, options, m_lineText);
}

void CZodoView::OnInitialUpdate()
{
    CView::OnInitialUpdate();
    CZodoDoc* doc = GetDocument();
    m_pTopLine = m_pLastDrawnLine = doc->m_pFirstLine;
    ShowScrollBar(SB_VERT, TRUE);
    EnableScrollBar(SB_VERT, ESB_ENABLE_BOTH);
    // A document with no last line is treated as one line long.
    long last = doc->m_pLastLine ? doc->m_pLastLine->lineNumber : 1;
    // In the line model the thumb position is the top line number from 1 to last; otherwise a 0 to
    // 100 scale is used, which ScrollPosition and LineAtThumb convert.
    m_bLineScrollModel = zodo::UsesLineModel(last) ? 1 : 0;
    if (m_bLineScrollModel)
        SetScrollRange(SB_VERT, 1, static_cast<int>(last), FALSE);
    else
        SetScrollRange(SB_VERT, 0, 100, FALSE);
}

void CZodoView::OnDraw(CDC* pDC)
{
    // Each drawn line, even one cut off at the bottom, updates this; a jump to kAfterDrawn then
    // makes that line the new top.
    m_pLastDrawnLine = m_pTopLine;
    // The inverted selection would otherwise survive in part, so the whole window is invalidated
    // and drawn again without it.
    if (!::IsRectEmpty(&m_selectionBand)) {
        // Any repaint while rows are selected drops the selection.
        ::SetRectEmpty(&m_selectionBand);
        Invalidate(TRUE);
        return;
    }
    CFont* oldFont = pDC->SelectObject(&m_displayFont);
    // Metrics are refreshed on every paint so RowHeight follows the current display font.
    pDC->GetTextMetrics(&m_tm);
    // A colour of zero leaves the DC's own text colour.
    if (g_textColor != 0)
        pDC->SetTextColor(g_textColor);
    pDC->SetBkMode(TRANSPARENT);

    const int width = ClientWidth();
    const int height = ClientHeight();
    const int row = RowHeight();
    const int charWidth = m_tm.tmExternalLeading + m_tm.tmAveCharWidth;
    int y = 0;
    for (zodo::LineRecord* line = m_pTopLine; line && y < height; line = line->next) {
        RenderLine(line);
        const int length = static_cast<int>(m_lineText.size());
        CSize extent = pDC->GetTextExtent(m_lineText.c_str(), length);
        // A wide line prints perRow characters per row: with 250 characters and perRow 100 the
        // rows hold 0 to 99, 100 to 199 and 200 to 249. Rows that WrapRows counts beyond the text
        // still advance y. Wrapped rows ignore the paint band.
        if (extent.cx > width) {
            const int perRow = zodo::CharsPerRow(width, charWidth);
            const int rows = zodo::WrapRows(extent.cx, width);
            for (int r = 0; r < rows; ++r) {
                long start = static_cast<long>(r) * perRow;
                if (start < length) {
                    int count = length - start < perRow ? static_cast<int>(length - start) : perRow;
                    pDC->TextOut(0, y, m_lineText.c_str() + start, count);
                }
                y += row;
            }
        } else {
            // Outside the band the pixels moved by ScrollWindow are kept, so only the uncovered
            // strip is drawn.
            if (y >= m_nPaintBandTop && y < m_nPaintBandBottom)
                pDC->TextOut(0, y, m_lineText.c_str(), length);
            y += row;
        }
        m_pLastDrawnLine = line;
    }
    if (oldFont)
        pDC->SelectObject(oldFont);
    else
        pDC->SelectStockObject(SYSTEM_FONT);

    if (m_pTopLine) {
        // A set top line implies the document has a last line.
        long last = GetDocument()->m_pLastLine->lineNumber;
        SetScrollPos(SB_VERT, zodo::ScrollPosition(m_pTopLine->lineNumber, last, m_bLineScrollModel != 0), TRUE);
    }
}

void CZodoView::ScrollLines(BOOL bForward, int nPixels)
{
    const int width = ClientWidth();
    const int height = ClientHeight();
    // The inverted band is restored before ScrollWindow, which would otherwise move the inverted
    // pixels along with the text.
    if (!::IsRectEmpty(&m_selectionBand)) {
        CClientDC dc(this);
        dc.InvertRect(&m_selectionBand);
        ::SetRectEmpty(&m_selectionBand);
    }
    if (!m_pTopLine)
        return;
    zodo::RowMetrics metrics;
    metrics.rowHeight = RowHeight();
    metrics.charWidth = m_tm.tmExternalLeading + m_tm.tmAveCharWidth;
    metrics.clientWidth = width;
    // ScrollWalk starts from the top line and gets each line's rendered length through the lambda
    // to count its rows. The lambda overwrites m_lineText. ScrollWalk returns the pixels to
    // scroll.
    int scrolled = zodo::ScrollWalk(m_pTopLine, bForward != 0, nPixels, metrics, [this](const zodo::LineRecord* line) {
        RenderLine(line);
        return static_cast<int>(m_lineText.size());
    });
    // Nothing moves at either end of the document.
    if (scrolled <= 0)
        return;
    ScrollWindow(0, bForward ? -scrolled : scrolled);
    if (bForward) {
        // Forward scrolling uncovers the bottom of the window, from ForwardBandTop to the height;
        // backward scrolling uncovers the top, from 0 to the scrolled pixels.
        m_nPaintBandTop = zodo::ForwardBandTop(height, scrolled, metrics.rowHeight);
        m_nPaintBandBottom = height;
    } else {
        m_nPaintBandTop = 0;
        m_nPaintBandBottom = scrolled;
    }
    UpdateWindow();
    // The full band is restored so that later paints draw every line.
    m_nPaintBandTop = 0;
    m_nPaintBandBottom = INT_MAX;
}

void CZodoView::JumpTo(zodo::LineRecord* pLine)
{
    if (!pLine)
        return;
    m_pTopLine = pLine;
    ::SetRectEmpty(&m_selectionBand);
    Invalidate(TRUE);
}

bool CZodoView::CanScrollRow(bool forward)
{
    // A row scroll is possible only when the top line has a neighbour in that direction.
    return m_pTopLine && (forward ? m_pTopLine->next : m_pTopLine->previous);
}

void CZodoView::JumpToPlace(Place place)
{
    if (place == kAfterDrawn)
        JumpTo(m_pLastDrawnLine);
    else
        JumpTo(place == kFirst ? GetDocument()->m_pFirstLine : GetDocument()->m_pLastLine);
}

void CZodoView::JumpToThumb(int pos)
{
    CZodoDoc* doc = GetDocument();
    // Assumes the document has a last line.
    long last = doc->m_pLastLine->lineNumber;
    JumpTo(doc->Index().Line(zodo::LineAtThumb(pos, last, m_bLineScrollModel != 0)));
}

void CZodoView::OnGoTo()
{
    CGoToDlg dlg(this);
    dlg.m_line = m_pTopLine ? m_pTopLine->lineNumber : 1;
    if (dlg.DoModal() != IDOK)
        return;
    CZodoDoc* doc = GetDocument();
    // Numbers past the last line are refused with a message, as is any number when the document
    // has no lines.
    if (!doc->m_pLastLine || dlg.m_line > doc->m_pLastLine->lineNumber) {
        AfxMessageBox("Specified line number out-of-range");
        return;
    }
    JumpTo(doc->Index().Line(dlg.m_line));
}

void CZodoView::OnToggleLineNumbers()
{
    // Each toggle changes the rendered text, so any selection is dropped and the whole window is
    // repainted.
    m_bLineNumbers = !m_bLineNumbers;
    ::SetRectEmpty(&m_selectionBand);
    Invalidate(TRUE);
}

void CZodoView::OnToggleHexadecimal()
{
    m_bHexadecimal = !m_bHexadecimal;
    ::SetRectEmpty(&m_selectionBand);
    Invalidate(TRUE);
}

void CZodoView::OnUpdateToggleLineNumbers(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(TRUE);
    pCmdUI->SetCheck(m_bLineNumbers);
}

void CZodoView::OnUpdateToggleHexadecimal(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(TRUE);
    pCmdUI->SetCheck(m_bHexadecimal);
}

LRESULT CZodoView::OnVScroll(WPARAM wParam, LPARAM lParam)
{
    // lParam is zero only for the window's own scroll bar, whose 16-bit position is read as
    // signed.
    if (lParam)
        return Default();   // a scroll-bar control's own message
    ScrollBarRequest(LOWORD(wParam), static_cast<short>(HIWORD(wParam)));
    return 0;
}

BOOL CZodoView::OnPreparePrinting(CPrintInfo* pInfo)
{
    BOOL ok = DoPreparePrinting(pInfo);
    // In print mode, cancelling the print dialog ends the program.
    if (!ok && g_printMode)
        ::PostQuitMessage(0);
    return ok;
}

void CZodoView::OnBeginPrinting(CDC*, CPrintInfo*) {}

void CZodoView::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo)
{
    CView::OnPrepareDC(pDC, pInfo);
    // A null pInfo means a screen paint, which needs no page set-up.
    if (!pInfo)
        return;   // painting the window
    // PreparePrintPage gives the number of lines per page and fills m_printTm for OnPrint.
    const int perPage = PreparePrintPage(pDC, pInfo, &m_printerFont, &m_printTm);
    const long long first = FirstRowOfPage(static_cast<int>(pInfo->m_nCurPage), perPage);
    const CZodoDoc* doc = GetDocument();
    if (doc->m_pLastLine && first < doc->m_pLastLine->lineNumber) {
        m_pPrintPosition = doc->Index().Line(static_cast<long>(first) + 1);
        pInfo->m_bContinuePrinting = TRUE;
    } else {
        m_pPrintPosition = nullptr;
        pInfo->m_bContinuePrinting = FALSE;
    }
}

void CZodoView::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    if (!pInfo->m_bContinuePrinting)
        return;
    const int pageWidth = pInfo->m_rectDraw.Width();
    const int pageHeight = pInfo->m_rectDraw.Height();
    const int row = m_printTm.tmHeight > 0 ? m_printTm.tmHeight : 1;
    // The margin counts character widths: a margin of 5 with a zero leading and an average width
    // of 40 puts the text at 200.
    const int x = g_printMargin * (m_printTm.tmExternalLeading + m_printTm.tmAveCharWidth);
    // The last two rows of the page are left blank.
    const int bottom = pageHeight - 2 * row;

    // The header takes the top row; the lines start two rows down.
    std::string header =
        zodo::PrintHeader(std::time(nullptr), GetDocument()->m_strPath, static_cast<int>(pInfo->m_nCurPage));
    pDC->TextOut(x, 0, header.c_str(), static_cast<int>(header.size()));

    auto widthOf = [pDC](char c) { return static_cast<int>(pDC->GetTextExtent(&c, 1).cx); };
    int printed = 0;
    for (int y = 2 * row; y < bottom || printed == 0; y += row) {
        if (!m_pPrintPosition)
            break;
        RenderLine(m_pPrintPosition);
        // A font too tall for even one line below the header still prints one
        // line a page, as the page count assumed.
        if (y + row > bottom && printed > 0)
            break;
        // A printed line is cut at the page width and its rest is not printed.
        int count = zodo::FittingChars(m_lineText, x, pageWidth, widthOf);
        pDC->TextOut(x, y, m_lineText.c_str(), count);
        ++printed;
        // The next page's OnPrepareDC sets the position afresh from its page number.
        m_pPrintPosition = m_pPrintPosition->next;
    }
}

void CZodoView::OnEndPrinting(CDC*, CPrintInfo*)
{
    // In print mode the program exists only to print, so it quits when the job ends.
    if (g_printMode)
        ::PostQuitMessage(0);
}
