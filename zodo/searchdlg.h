// The "Search" dialog: the regular expression (at most 40 characters), the
// anchors and case option, and whether the original or the rendered text
// is searched.
#ifndef ZODO_SEARCHDLG_H
#define ZODO_SEARCHDLG_H

#include "afxwin.h"
#include "viewersearchdlg.h"

// The fields it shares with the hex viewer's are CViewerSearchDlg's
// (m_pattern the expression).
class CSearchDlg : public CViewerSearchDlg {
public:
    explicit CSearchDlg(CWnd* pParent = nullptr);

    int m_using;   // 0 the original text, 1 the rendered text

protected:
    virtual void DoDataExchange(CDataExchange* pDX);
};

#endif
