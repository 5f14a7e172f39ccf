/*
 * Loads a file through the line index m_index and, on success, copies the index's first and last
 * line records, text pointer and text size into members that the views read directly. Each load
 * failure is reported in a message box and refuses the open. Closing clears those copies before
 * the index, and Save As writes through the index to a chosen path.
 */
#include "zododoc.h"

#include "names.h"

IMPLEMENT_DYNCREATE(CZodoDoc, CDocument)

BEGIN_MESSAGE_MAP(CZodoDoc, CDocument)
    ON_COMMAND(ID_FILE_SAVE_AS, OnFileSaveAs)
END_MESSAGE_MAP()

CZodoDoc::CZodoDoc() : m_pFirstLine(nullptr), m_pLastLine(nullptr), m_pText(nullptr), m_lTextSize(0) {}

CZodoDoc::~CZodoDoc() {}

BOOL CZodoDoc::OnNewDocument()
{
    return CDocument::OnNewDocument();
}

BOOL CZodoDoc::OnOpenDocument(const char* lpszPathName)
{
    // The path is appended to m_strPath, and the views reuse it later as the print header's file
    // name.
    m_strPath += LowerName(lpszPathName).c_str();
    SetTitle(m_strPath);

    zodo::LoadStatus status;
    {
        CWaitCursor wait;
        // The wait cursor covers only the load; it is gone before any message box shows.
        status = m_index.Load(lpszPathName);
    }
    switch (status) {
    case zodo::LoadStatus::Loaded:
        break;
    case zodo::LoadStatus::CantOpen: {
        CString message;
        message.Format("cant open %s", lpszPathName);
        AfxMessageBox(message);
        return FALSE;
    }
    case zodo::LoadStatus::ZeroLength:
        AfxMessageBox("Zero length file!");
        return FALSE;
    case zodo::LoadStatus::OutOfMemory:
        AfxMessageBox("Out of memory");
        return FALSE;
    case zodo::LoadStatus::CantLock:
        AfxMessageBox("Cant lock global memory - get help");
        return FALSE;
    }
    // These are taken from the index only after a successful load, so a refused open leaves them
    // null and zero.
    m_pFirstLine = m_index.FirstLine();
    m_pLastLine = m_index.LastLine();
    m_pText = m_index.Text();
    m_lTextSize = m_index.TextSize();
    return TRUE;
}

void CZodoDoc::OnCloseDocument()
{
    // Cleared before the index is cleared, since all four come from it.
    m_pFirstLine = m_pLastLine = nullptr;
    m_pText = nullptr;
    m_lTextSize = 0;
    m_index.Clear();
    CDocument::OnCloseDocument();
}

int CZodoDoc::GetLineLength(const char* p) const
{
    // The end of the whole text bounds the scan, so a last line with no terminator stops at the
    // file's end.
    return zodo::LineLength(p, m_pText + m_lTextSize);
}

void CZodoDoc::OnFileSaveAs()
{
    CFileDialog dlg(FALSE, nullptr, "*.*", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, nullptr);
    if (dlg.DoModal() != IDOK)
        return;
    CString path = dlg.GetPathName();
    BOOL saved;
    std::string message;
    {
        CWaitCursor wait;
        saved = m_index.SaveAs(path, &message);
    }
    // Nothing half written stays behind: the old file, if any, is intact.
    if (!saved)
        AfxMessageBox(message.c_str());
}
