/*
 * Extends the shared viewer search dialog with a radio pair choosing original or rendered text.
 */
#include "searchdlg.h"

#include "resource.h"
#include "search.h"

CSearchDlg::CSearchDlg(CWnd* pParent) : CViewerSearchDlg(zodo::kSearchExpressionMax, pParent), m_using(0) {}

void CSearchDlg::DoDataExchange(CDataExchange* pDX)
{
    CViewerSearchDlg::DoDataExchange(pDX);
    DDX_Radio(pDX, IDC_SEARCH_ORIGINAL, m_using);
}
