// The view of the pager and the hex viewer as their eight moving commands
// see it: a page, half a page or one row either way, the start and the end,
// and the scroll bar's requests, which are the same moves. How far each
// move goes is decided here once; the view says how it scrolls and what it
// shows at the top. Their printed pages are laid out alike too.
#ifndef TAMREL_PAGEDVIEW_H
#define TAMREL_PAGEDVIEW_H

#include "afxwin.h"

// The eight commands' entries in a view's message map, under the ids its
// own resource.h gives them.
#define ON_PAGED_VIEW_COMMANDS()                            \
    ON_COMMAND(ID_PAGE_FORWARD, OnPageForward)              \
    ON_COMMAND(ID_PAGE_BACKWARD, OnPageBackward)            \
    ON_COMMAND(ID_HALF_PAGE_FORWARD, OnHalfPageForward)     \
    ON_COMMAND(ID_HALF_PAGE_BACKWARD, OnHalfPageBackward)   \
    ON_COMMAND(ID_LINE_FORWARD, OnLineForward)              \
    ON_COMMAND(ID_LINE_BACKWARD, OnLineBackward)            \
    ON_COMMAND(ID_START_OF_FILE, OnStartOfFile)             \
    ON_COMMAND(ID_END_OF_FILE, OnEndOfFile)

class CPagedView : public CView {
public:
    // The commands, for each program's message map under its own ids.
    afx_msg void OnPageForward();
    afx_msg void OnPageBackward();
    afx_msg void OnHalfPageForward();
    afx_msg void OnHalfPageBackward();
    afx_msg void OnLineForward();
    afx_msg void OnLineBackward();
    afx_msg void OnStartOfFile();
    afx_msg void OnEndOfFile();

protected:
    // Where a jump puts the top: the first row, the last, or the row after
    // the last one drawn (a page forward).
    enum Place { kFirst, kLast, kAfterDrawn };

    // Scrolls by whole rows until at least `pixels` are used; forward is
    // towards the end.
    virtual void ScrollRows(bool forward, int pixels) = 0;
    // Whether one row's scroll that way has a row to show.
    virtual bool CanScrollRow(bool forward) = 0;
    virtual int RowHeight() = 0;
    virtual void JumpToPlace(Place place) = 0;
    // Shows what the scroll bar's thumb was let go at.
    virtual void JumpToThumb(int pos) = 0;

    int ClientHeight() const;
    // Makes a printer's DC ready for a page: the printer font in device
    // units, its metrics in `tm`, the whole page to draw on. Gives the rows
    // the page holds below its header.
    int PreparePrintPage(CDC* pDC, CPrintInfo* pInfo, CFont* font, TEXTMETRICA* tm);
    // A request of the window's own scroll bar (an SB_ code); the text
    // follows the thumb only when it is let go.
    void ScrollBarRequest(int code, int pos);
};

#endif
