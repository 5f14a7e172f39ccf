/*
 * Wraps the system's Open and Save As dialogs. The constructor fills an OPENFILENAMEA whose file
 * buffer, filter and default extension point into the object's own members, so the object must
 * outlive DoModal. DoModal runs the dialog, which fills the buffer in place for GetPathName and
 * GetFileName to read.
 */
#include "afxwin.h"
#include "afxcomdlg.h"

#include <cstring>

CFileDialog::CFileDialog(BOOL bOpenFileDialog, const char* lpszDefExt, const char* lpszFileName, DWORD dwFlags,
                         const char* lpszFilter, CWnd* pParentWnd)
    : m_bOpenFileDialog(bOpenFileDialog), m_pParentWnd(pParentWnd)
{
    std::memset(&m_ofn, 0, sizeof(m_ofn));
    m_szFileName[0] = 0;
    if (lpszFileName)
        lstrcpynA(m_szFileName, lpszFileName, MAX_PATH);
    m_ofn.lStructSize = sizeof(m_ofn);
    m_ofn.lpstrFile = m_szFileName;
    m_ofn.nMaxFile = MAX_PATH;
    // OFN_EXPLORER is added to whatever flags the caller passes.
    m_ofn.Flags = dwFlags | OFN_EXPLORER;
    if (lpszDefExt) {
        m_strDefExt = lpszDefExt;
        m_ofn.lpstrDefExt = m_strDefExt;
    }
    if (lpszFilter) {
        // The system wants the parts NUL-separated and the list ended by two NULs.
        m_strFilter = lpszFilter;
        // The added '|' becomes the list's second terminating NUL, so "Text|*.txt" ends up as
        // Text, NUL, *.txt, NUL, then the string's own NUL.
        m_strFilter += '|';
        char* buffer = m_strFilter.GetBuffer(m_strFilter.GetLength());
        for (char* p = buffer; *p; ++p) {
            if (*p == '|')
                *p = 0;
        }
        m_strFilter.ReleaseBuffer(m_strFilter.GetLength());
        m_ofn.lpstrFilter = m_strFilter;
    }
}

INT_PTR CFileDialog::DoModal()
{
    m_ofn.hwndOwner = AfxGetDialogOwner(m_pParentWnd);
    m_ofn.hInstance = AfxGetInstanceHandle();
    BOOL ok = m_bOpenFileDialog ? AfxGetOpenFileName(&m_ofn) : AfxGetSaveFileName(&m_ofn);
    return ok ? IDOK : IDCANCEL;
}

CString CFileDialog::GetFileName() const
{
    CString path = m_szFileName;
    // With no backslash, ReverseFind gives -1 and Mid(0) returns the whole path.
    return path.Mid(path.ReverseFind('\\') + 1);
}
