// The view's search commands and Help Contents.
#include "message.h"
#include "regex.h"
#include "resource.h"
#include "search.h"
#include "searchdlg.h"
#include "settings.h"
#include "toolapp.h"
#include "zodoview.h"

namespace {

// The last search, for every window of the program; Repeat uses it again.
zodo::SearchOptions g_lastSearch;

}   // namespace

// Starts from the line after (or before) the top line, not the top line itself; Repeat skips the
// dialog only once an expression is stored.
void CZodoView::Search(BOOL bForward, BOOL bRepeat)
{
    zodo::LineRecord* first = zodo::SearchStartLine(m_pTopLine, bForward != 0);
    if (!first) {
        AfxMessageBox(bForward ? "At end-of-file" : "At start-of-file");
        return;
    }
    if (g_lastSearch.expression.empty() || !bRepeat) {
        CSearchDlg dlg(this);
        dlg.m_using = g_lastSearch.renderedText ? 1 : 0;
        if (!dlg.Ask(
                g_lastSearch.expression, g_lastSearch.anchorStart, g_lastSearch.anchorEnd, g_lastSearch.ignoreCase))
            return;
        // Radio index 0 means the line's own bytes and 1 the rendered text; it is stored only
        // after the dialog is accepted.
        g_lastSearch.renderedText = dlg.m_using == 1;
    }

    // Rendering follows this view's line-number and hex modes and the global tab length.
    zodo::RenderOptions render;
    render.lineNumbers = m_bLineNumbers != 0;
    render.hexadecimal = m_bHexadecimal != 0;
    render.tabLength = g_tabLength;
    zodo::LineRecord* found = nullptr;
    BeginWaitCursor();
    // SearchLines compiles first, then walks; its default Scan walk fully matches only lines that
    // can hold the required literal.
    zodo::SearchOutcome outcome =
        zodo::SearchLines(GetDocument()->Index(), first, bForward != 0, g_lastSearch, render, &found);
    EndWaitCursor();
    if (outcome == zodo::SearchOutcome::InvalidPattern) {
        AfxMessageBox("Invalid search pattern\n\nConsult help");
        return;
    }
    if (outcome == zodo::SearchOutcome::TooComplex) {
        // The view stays where it is: that line is neither found nor passed.
        AfxMessageBox(TooComplexMessage(found->lineNumber, GetDocument()->GetPathName()).c_str());
        return;
    }
    if (!found) {
        AfxMessageBox("Search string not found");
        return;
    }
    JumpTo(found);
}

void CZodoView::OnSearchForward()
{
    // The direction is kept globally, so Repeat goes the way of the last explicit search.
    g_searchForward = 1;
    Search(TRUE, FALSE);
}

void CZodoView::OnSearchBackward()
{
    g_searchForward = 0;
    Search(FALSE, FALSE);
}

void CZodoView::OnRepeatSearch()
{
    // Repeat reuses the stored expression and options without asking.
    Search(g_searchForward, TRUE);
}

void CZodoView::OnHelpContents()
{
    ShowHelpContents(this);
}
