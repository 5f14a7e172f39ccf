/*
 * Shows the document's bytes as formatted rows starting at m_topRow, which every scroll, jump,
 * search, mark and go-to command changes. OnDraw paints from that row, records the last row it
 * drew and sets the scroll thumb. Row formatting, scroll arithmetic, searching and page counting
 * come from the olmet helpers. The virtual overrides answer the paged base class. ScrollRows
 * narrows painting to the newly exposed strip through m_bandTop and m_bandBottom for one
 * synchronous repaint. Printing calls OnPrepareDC and then OnPrint for each page, and the two
 * share m_printRow.
 */
#include "olmetview.h"

#include <climits>
#include <cstdio>
#include <ctime>
#include <string>

#include "markdlg.h"
#include "message.h"
#include "olmet.h"
#include "olmetdlg.h"
#include "olmetdoc.h"
#include "regex.h"
#include "resource.h"
#include "toolapp.h"

using olmet::Offset;

namespace {

// The search lasts for the program's run: the last pattern with its
// options, and the direction Repeat goes.
olmet::SearchState g_search;
// Set by the last Search Forward or Search Backward command; it starts true, so a Repeat before
// any search goes forward.
bool g_searchForward = true;

// The main window takes its place from the pager's settings once, for the
// first file shown; later files leave it where the user put it.
bool g_firstUpdate = true;

// Keys that are missing read as 0, so an absent file or section counts as "no saved place".
void PlaceMainWindowFromPagerSettings()
{
    const char* ini = "zodo.ini";
    int left = static_cast<int>(::GetPrivateProfileIntA("Position", "left", 0, ini));
    int top = static_cast<int>(::GetPrivateProfileIntA("Position", "top", 0, ini));
    int right = static_cast<int>(::GetPrivateProfileIntA("Position", "right", 0, ini));
    int bottom = static_cast<int>(::GetPrivateProfileIntA("Position", "bottom", 0, ini));
    if (left == 0 && top == 0 && right == 0 && bottom == 0)
        return;
    // FALSE skips the repaint, because OnInitialUpdate invalidates the view right after.
    if (CWnd* main = AfxGetMainWnd())
        main->MoveWindow(left, top, right - left, bottom - top, FALSE);
}

}   // namespace

IMPLEMENT_DYNCREATE(COlmetView, CPagedView)

BEGIN_MESSAGE_MAP(COlmetView, CPagedView)
    ON_WM_VSCROLL()
    ON_COMMAND(ID_FILE_PRINT, CView::OnFilePrint)
    ON_COMMAND(ID_FILE_PRINT_PREVIEW, CView::OnFilePrintPreview)
    ON_COMMAND(ID_SEARCH_FORWARD, OnSearchForward)
    ON_COMMAND(ID_SEARCH_BACKWARD, OnSearchBackward)
    ON_COMMAND(ID_REPEAT_SEARCH, OnRepeatSearch)
    ON_COMMAND(ID_SET_MARK, OnSetMark)
    ON_COMMAND(ID_SKIP_TO_MARK, OnSkipToMark)
    ON_COMMAND(ID_SHOW_MARKS, OnShowMarks)
    ON_COMMAND(ID_GOTO_OFFSET, OnGoToOffset)
    ON_PAGED_VIEW_COMMANDS()
    ON_COMMAND(ID_HELP_CONTENTS, OnHelpContents)
END_MESSAGE_MAP()

COlmetView::COlmetView()
    : m_model{true, 0},
      m_topRow(0),
      m_lastRow(0),
      m_tm(),
      m_bandTop(0),
      m_bandBottom(INT_MAX),
      m_printStartRow(-1),
      m_printRow(-1),
      m_printRowsPerPage(1),
      m_printTm()
{
    // The display font draws and measures the rows; the printer font goes to PreparePrintPage.
    m_displayFont.CreateFontIndirect(&g_displayFont);
    m_printerFont.CreateFontIndirect(&g_printerFont);
    // -1 marks an unset mark: Skip to Mark ignores it, and Clear All restores it.
    for (Offset& mark : m_marks)
        mark = -1;
}

COlmetView::~COlmetView() {}

COlmetDoc* COlmetView::GetDocument() const
{
    return static_cast<COlmetDoc*>(m_pDocument);
}

const unsigned char* COlmetView::Data() const
{
    return GetDocument() ? GetDocument()->Data() : nullptr;
}

// 0 when there is no document or no data, so the scroll model and row tests treat the view as an
// empty file.
Offset COlmetView::Size() const
{
    return GetDocument() && GetDocument()->Data() ? GetDocument()->Size() : 0;
}

// Each newly opened document starts at row 0 with a scroll model chosen for its size.
void COlmetView::OnInitialUpdate()
{
    CView::OnInitialUpdate();
    if (g_firstUpdate) {
        g_firstUpdate = false;
        PlaceMainWindowFromPagerSettings();
    }
    m_topRow = 0;
    m_lastRow = 0;
    ShowScrollBar(SB_VERT, TRUE);
    EnableScrollBar(SB_VERT, ESB_ENABLE_BOTH);
    // ScrollPosForTop and TopForThumb convert between rows and thumb positions through this model,
    // so the range must be set from it.
    m_model = olmet::ChooseScrollModel(Size());
    SetScrollRange(SB_VERT, 0, m_model.rangeMax, FALSE);
    Invalidate(TRUE);
}

// Draws from m_topRow until the client height is filled or the data runs out.
void COlmetView::OnDraw(CDC* pDC)
{
    const unsigned char* data = Data();
    const Offset size = Size();
    CRect client;
    GetClientRect(&client);
    const int width = client.Width();
    const int height = client.Height();

    CFont* oldFont = pDC->SelectObject(&m_displayFont);
    pDC->GetTextMetrics(&m_tm);
    pDC->SetBkMode(TRANSPARENT);
    // The same formula as Geometry, so scrolling measures rows exactly as they are drawn.
    const olmet::RowGeometry geometry = {m_tm.tmExternalLeading + m_tm.tmAveCharWidth, m_tm.tmHeight, width};

    Offset row = m_topRow;
    m_lastRow = m_topRow;
    char text[olmet::kRowBufferSize];
    for (int y = 0; y < height && data;) {
        if (!olmet::RowHoldsData(row, size))
            break;
        int length = olmet::FormatRow(data, size, row, text);
        int extent = pDC->GetTextExtent(text, length).cx;
        int pieces = geometry.Pieces(extent);
        if (pieces > 1) {
            // A row wider than the window goes on in further display rows,
            // whatever strip is being painted.
            int chars = geometry.CharsPerPiece();
            // With 80 characters and 30 per piece, three pieces print 30, 30 and 20; a piece that
            // starts past the text only moves y down.
            for (int piece = 0; piece < pieces; ++piece) {
                int start = piece * chars;
                if (start < length)
                    pDC->TextOut(0, y, text + start, length - start < chars ? length - start : chars);
                y += m_tm.tmHeight;
            }
        } else {
            // The band is 0 to INT_MAX except during ScrollRows's UpdateWindow, so a normal paint
            // draws every row.
            if (y >= m_bandTop && y < m_bandBottom)
                pDC->TextOut(0, y, text, length);
            y += m_tm.tmHeight;
        }
        // The last row that began inside the client, even if it is cut off; kAfterDrawn jumps to
        // it.
        m_lastRow = row;
        ++row;
        // A font with no height would never advance y, and the loop would not end.
        if (m_tm.tmHeight <= 0)
            break;
    }
    if (oldFont)
        pDC->SelectObject(oldFont);
    else
        pDC->SelectStockObject(SYSTEM_FONT);

    // The thumb follows the top row after every paint, including paints after keyboard jumps.
    SetScrollPos(SB_VERT, olmet::ScrollPosForTop(m_model, size, m_topRow), TRUE);
}

// Measures through a client DC because scrolling happens outside WM_PAINT, then restores the DC's
// font.
olmet::RowGeometry COlmetView::Geometry(int* clientHeight)
{
    CRect client;
    GetClientRect(&client);
    *clientHeight = client.Height();
    CClientDC dc(this);
    CFont* oldFont = dc.SelectObject(&m_displayFont);
    TEXTMETRICA tm;
    dc.GetTextMetrics(&tm);
    if (oldFont)
        dc.SelectObject(oldFont);
    olmet::RowGeometry geometry = {tm.tmExternalLeading + tm.tmAveCharWidth, tm.tmHeight, client.Width()};
    return geometry;
}

void COlmetView::ScrollRows(bool forward, int pixels)
{
    const unsigned char* data = Data();
    if (!data)
        return;
    int height = 0;
    olmet::RowGeometry geometry = Geometry(&height);
    olmet::ScrollStep step = olmet::ScrollByPixels(data, Size(), m_topRow, forward, pixels, geometry);
    // Already at an end, so nothing is scrolled or repainted.
    if (step.top == m_topRow)
        return;
    m_topRow = step.top;
    // Moving forward shifts the pixels up (negative dy), which exposes a strip at the bottom.
    ScrollWindow(0, forward ? -step.moved : step.moved);
    olmet::PaintBand band = olmet::ExposedBand(forward, step.moved, height, geometry.rowHeight);
    m_bandTop = band.top;
    m_bandBottom = band.bottom;
    // The band must still be set while UpdateWindow paints; resetting it afterwards lets later
    // paints draw the whole client.
    UpdateWindow();
    m_bandTop = 0;
    m_bandBottom = INT_MAX;
}

// No range check: callers pass rows that hold data, or 0.
void COlmetView::Jump(Offset top)
{
    m_topRow = top;
    Invalidate(TRUE);
}

void COlmetView::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    // Messages from a scroll-bar control go to the framework; the window's own bar codes go to the
    // paged base class.
    if (pScrollBar) {
        CView::OnVScroll(nSBCode, nPos, pScrollBar);
        return;
    }
    ScrollBarRequest(static_cast<int>(nSBCode), static_cast<int>(nPos));
}

bool COlmetView::CanScrollRow(bool forward)
{
    if (forward)
        return olmet::RowHoldsData(m_topRow + 1, Size());
    // Backward is possible anywhere but row 0.
    return m_topRow != 0;
}

int COlmetView::RowHeight()
{
    int height = 0;
    return Geometry(&height).rowHeight;
}

void COlmetView::JumpToPlace(Place place)
{
    if (place == kAfterDrawn) {
        Jump(m_lastRow);
    } else if (place == kFirst) {
        Jump(0);
    } else {
        Offset rows = olmet::RowCount(Size());
        // An empty file has no rows, so it stays at row 0.
        Jump(rows > 0 ? rows - 1 : 0);
    }
}

void COlmetView::JumpToThumb(int pos)
{
    Jump(olmet::TopForThumb(m_model, Size(), pos));
}

void COlmetView::Search(bool forward, bool repeat)
{
    const unsigned char* data = Data();
    const Offset size = Size();
    Offset start = olmet::SearchStartRow(m_topRow, size, forward);
    // A negative start means there is no row left in that direction.
    if (start < 0 || !data) {
        AfxMessageBox(forward ? "At end-of-file" : "At start-of-file");
        return;
    }
    if (!repeat || g_search.pattern.empty()) {
        CSearchDlg dlg(this);
        if (!dlg.Ask(g_search.pattern, g_search.anchorStart, g_search.anchorEnd, g_search.ignoreCase))
            return;
    }
    char code[REGEX_CODE_SIZE];
    // Compiled on every search, since the dialog may have changed the pattern or its options.
    if (!olmet::CompileSearch(g_search, code, sizeof code)) {
        AfxMessageBox("Invalid search pattern\n\nConsult help");
        return;
    }
    Offset found;
    bool gaveUp = false;
    {
        // The wait cursor covers only the search, so the messages below show the normal cursor.
        CWaitCursor wait;
        found = olmet::FindRow(data, size, start, forward, code, g_search.ignoreCase, &gaveUp);
    }
    if (gaveUp) {
        // The rows are the viewer's lines, counted from 1; the view stays.
        AfxMessageBox(TooComplexMessage(found + 1, GetDocument()->GetPathName()).c_str());
        return;
    }
    // The view stays where it was.
    if (found < 0) {
        AfxMessageBox("Search string not found");
        return;
    }
    Jump(found);
}

void COlmetView::OnSearchForward()
{
    g_searchForward = true;
    Search(true, false);
}

void COlmetView::OnSearchBackward()
{
    g_searchForward = false;
    Search(false, false);
}

void COlmetView::OnRepeatSearch()
{
    Search(g_searchForward, true);
}

int COlmetView::AskMark(const char* caption)
{
    CMarkDlg dlg(caption, this);
    if (dlg.DoModal() != IDOK)
        return -1;
    int index = olmet::MarkIndex(dlg.m_letter);
    // A letter outside a-z gives -1 after the message, just as Cancel does.
    if (index < 0)
        AfxMessageBox("Marks must be in the range a-z");
    return index;
}

void COlmetView::OnSetMark()
{
    int index = AskMark("Set Mark");
    // A mark records the row at the top of the view.
    if (index >= 0)
        m_marks[index] = m_topRow;
}

void COlmetView::OnSkipToMark()
{
    int index = AskMark("Skip to Mark");
    if (index >= 0 && m_marks[index] >= 0)
        Jump(m_marks[index]);
}

void COlmetView::OnShowMarks()
{
    CShowMarksDlg dlg(this);
    dlg.m_list = olmet::MarksText(m_marks).c_str();
    // The Clear All button ends the dialog with its own id.
    if (dlg.DoModal() == IDC_CLEAR_ALL) {
        for (Offset& mark : m_marks)
            mark = -1;
    }
}

void COlmetView::OnGoToOffset()
{
    COffsetDlg dlg(this);
    // Prefilled with the byte offset of the top row.
    dlg.m_offset = m_topRow * olmet::kRowBytes;
    if (dlg.DoModal() != IDOK)
        return;
    // With 16-byte rows, offset 100 jumps to row 6, which starts at byte 96; an offset at or past
    // the size is refused.
    if (dlg.m_offset < Size())
        Jump(dlg.m_offset / olmet::kRowBytes);
    else
        AfxMessageBox("Offset greater than file size limit");
}

void COlmetView::OnHelpContents()
{
    ShowHelpContents(this);
}

BOOL COlmetView::OnPreparePrinting(CPrintInfo* pInfo)
{
    return DoPreparePrinting(pInfo);
}

void COlmetView::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo)
{
    CView::OnPrepareDC(pDC, pInfo);
    // A null pInfo means painting the screen, which keeps the view's own state.
    if (!pInfo)
        return;   // painting the window
    m_printRowsPerPage = PreparePrintPage(pDC, pInfo, &m_printerFont, &m_printTm);
    Offset first = olmet::FirstRowOfPage(static_cast<int>(pInfo->m_nCurPage), m_printRowsPerPage, Size());
    m_printStartRow = first;
    m_printRow = first;
    // FirstRowOfPage gives a negative row past the last page, and that ends the print job.
    pInfo->m_bContinuePrinting = first >= 0;
}

// m_printRow continues from the row OnPrepareDC set for this page.
void COlmetView::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    if (m_printRow < 0 || !Data())
        return;
    const int width = pInfo->m_rectDraw.Width();

    std::string header =
        PrintHeader(std::time(nullptr), GetDocument()->Path().c_str(), static_cast<int>(pInfo->m_nCurPage));
    pDC->TextOut(0, 0, header.c_str(), static_cast<int>(header.size()));

    // As many rows as the page holds (at least one, however tall the
    // font), each cut before the character that would pass the right edge.
    auto widthOf = [pDC](char c) { return static_cast<int>(pDC->GetTextExtent(&c, 1).cx); };
    // Rows start two lines down, below the header line and a blank line.
    int y = 2 * m_printTm.tmHeight;
    for (int i = 0; i < m_printRowsPerPage && olmet::RowHoldsData(m_printRow, Size()); ++i) {
        std::string text = olmet::FormatRow(Data(), Size(), m_printRow);
        pDC->TextOut(0, y, text.c_str(), FittingChars(text, 0, width, widthOf));
        y += m_printTm.tmHeight;
        ++m_printRow;
    }
}
