// The Search dialog of the pager and the hex viewer: the regular expression
// and its options (anchors, case), and the round trip that shows the last
// search in it and takes the user's changes back. Ids in searchres.h.
#ifndef TAMREL_VIEWERSEARCHDLG_H
#define TAMREL_VIEWERSEARCHDLG_H

#include <string>

#include "afxwin.h"
#include "searchres.h"

class CViewerSearchDlg : public CDialog {
public:
    // The field takes at most maxPattern characters.
    explicit CViewerSearchDlg(int maxPattern, CWnd* pParent = nullptr);

    // Shows the dialog preset with these fields of the last search; OK
    // writes the user's back into them, Cancel (false) leaves them.
    bool Ask(std::string& pattern, bool& anchorStart, bool& anchorEnd, bool& ignoreCase);

    CString m_pattern;
    int m_anchorStart;
    int m_anchorEnd;
    int m_ignoreCase;

protected:
    virtual void DoDataExchange(CDataExchange* pDX);

private:
    int m_maxPattern;
};

#endif
