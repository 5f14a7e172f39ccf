/*
 * Carries out the paged views' eight moves and scroll-bar requests in terms the derived view
 * supplies: each move turns the client height or row height into a pixel distance for ScrollRows,
 * or names a place for JumpToPlace, and single-row moves ask CanScrollRow first. PreparePrintPage
 * readies a printer DC and counts the rows a page holds.
 */
#include "pagedview.h"

#include "viewcore.h"

void CPagedView::OnPageForward()
{
    JumpToPlace(kAfterDrawn);
}

// A page back keeps one row of the page that was shown.
void CPagedView::OnPageBackward()
{
    // With a 400-pixel client and 16-pixel rows this scrolls back 384 pixels, so the old top row
    // ends up at the bottom.
    ScrollRows(false, ClientHeight() - RowHeight());
}

void CPagedView::OnHalfPageForward()
{
    // Integer halving rounds down, so a 401-pixel client moves 200 pixels.
    ScrollRows(true, ClientHeight() / 2);
}

void CPagedView::OnHalfPageBackward()
{
    ScrollRows(false, ClientHeight() / 2);
}

void CPagedView::OnLineForward()
{
    if (CanScrollRow(true))
        ScrollRows(true, RowHeight());
}

void CPagedView::OnLineBackward()
{
    if (CanScrollRow(false))
        ScrollRows(false, RowHeight());
}

void CPagedView::OnStartOfFile()
{
    JumpToPlace(kFirst);
}

void CPagedView::OnEndOfFile()
{
    JumpToPlace(kLast);
}

int CPagedView::ClientHeight() const
{
    CRect client;
    GetClientRect(&client);
    return client.Height();
}

int CPagedView::PreparePrintPage(CDC* pDC, CPrintInfo* pInfo, CFont* font, TEXTMETRICA* tm)
{
    pDC->SelectObject(font);
    pDC->SetMapMode(MM_TEXT);
    pDC->GetTextMetrics(tm);
    CRect page(0, 0, pDC->GetDeviceCaps(HORZRES), pDC->GetDeviceCaps(VERTRES));
    // Under MM_TEXT one logical unit is one device pixel, so the page rectangle keeps the
    // printer's full resolution.
    pDC->DPtoLP(&page);
    pInfo->m_rectDraw = page;
    return RowsPerPage(page.Height(), tm->tmHeight);
}

void CPagedView::ScrollBarRequest(int code, int pos)
{
    switch (code) {
    case SB_LINEUP:
        OnLineBackward();
        break;
    case SB_LINEDOWN:
        OnLineForward();
        break;
    case SB_PAGEUP:
        OnPageBackward();
        break;
    case SB_PAGEDOWN:
        OnPageForward();
        break;
    case SB_THUMBPOSITION:
        JumpToThumb(pos);
        break;
    case SB_THUMBTRACK:
        // Only the thumb moves here, without a redraw; the text waits for SB_THUMBPOSITION when
        // the thumb is let go.
        SetScrollPos(SB_VERT, pos, FALSE);
        break;
    case SB_TOP:
        OnStartOfFile();
        break;
    case SB_BOTTOM:
        OnEndOfFile();
        break;
    // SB_ENDSCROLL and any other code change nothing.
    default:
        break;
    }
}
