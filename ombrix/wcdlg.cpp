/*
 * Binds the word-count dialog's controls to its fields and runs the count routines with itself as
 * the steps object; the three check boxes become a WcOptions on each call to Run or CountFile, so
 * both use the same choice.
 */
#include "wcdlg.h"

BEGIN_MESSAGE_MAP(CWcDlg, CUtilityDlg)
    ON_LBN_DBLCLK(IDC_WC_DIRLIST, OnDblclkDirList)
END_MESSAGE_MAP()

CWcDlg::CWcDlg() : CUtilityDlg(kUtilityWc), m_countBytes(FALSE), m_countLines(FALSE), m_countWords(FALSE)
{
    UsePicker(m_dirList, DirListStyle{false, false}, m_directory);
}

void CWcDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_WC_DIRLIST, m_dirList);
    DDX_Check(pDX, IDC_WC_BYTES, m_countBytes);
    DDX_Text(pDX, IDC_WC_DIRECTORY, m_directory);
    DDX_Text(pDX, IDC_WC_FILENAMES, m_filenames);
    DDX_Check(pDX, IDC_WC_LINES, m_countLines);
    DDX_Check(pDX, IDC_WC_WORDS, m_countWords);
}

const char* CWcDlg::MissingInput() const
{
    return m_filenames.IsEmpty() ? "No input file specified" : nullptr;
}

WcOptions CWcDlg::Options() const
{
    WcOptions options;
    // BOOL holds FALSE or any other value, so comparing with FALSE turns every checked state into
    // true.
    options.countLines = m_countLines != FALSE;
    options.countWords = m_countWords != FALSE;
    options.countBytes = m_countBytes != FALSE;
    return options;
}

void CWcDlg::Run()
{
    WcRun(m_directory, m_filenames, Options(), this);
}

void CWcDlg::CountFile(WcTotals& totals)
{
    WcCountFiles(m_filenames, Options(), totals);
}
