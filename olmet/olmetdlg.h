// olmet's own dialogs: the search pattern with its options (103) and the
// byte offset to go to (101). The mark dialogs and the Search dialog's
// fields are shared with the pager (shared/markdlg.h,
// shared/viewersearchdlg.h).
#ifndef OLMET_OLMETDLG_H
#define OLMET_OLMETDLG_H

#include "afxwin.h"
#include "hexrows.h"
#include "resource.h"
#include "viewersearchdlg.h"

// The pattern takes at most 40 characters.
class CSearchDlg : public CViewerSearchDlg {
public:
    explicit CSearchDlg(CWnd* pParent = nullptr) : CViewerSearchDlg(olmet::kPatternMax, pParent) {}
};

class COffsetDlg : public CDialog {
public:
    explicit COffsetDlg(CWnd* pParent = nullptr);

    // The top row's offset when the dialog opens, which past 2 GB is more
    // than a long holds; 0 to 9999999 after OK.
    olmet::Offset m_offset;

protected:
    virtual void DoDataExchange(CDataExchange* pDX);
};

#endif
