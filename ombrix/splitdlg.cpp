/*
 * Split dialog: Run lower-cases the extension, derives the base name, then splits or joins by
 * m_type. Each goes through the core with the dialog as steps, so part names advance through
 * NextPartName.
 */
#include "splitdlg.h"

BEGIN_MESSAGE_MAP(CSplitDlg, CUtilityDlg)
    ON_BN_CLICKED(IDC_SPLIT_BROWSE, OnBrowse)
END_MESSAGE_MAP()

CSplitDlg::CSplitDlg() : CUtilityDlg(kUtilitySplit, &m_filename), m_type(-1), m_units(-1), m_unitsPerFile(0) {}

void CSplitDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_SPLIT_EXTENSION, m_extension);
    DDX_Text(pDX, IDC_SPLIT_FILENAME, m_filename);
    DDX_Radio(pDX, IDC_SPLIT_SPLIT, m_type);
    DDX_Radio(pDX, IDC_SPLIT_LINES, m_units);
    DDX_Text(pDX, IDC_SPLIT_COUNT, m_unitsPerFile);
}

const char* CSplitDlg::MissingInput() const
{
    if (m_filename.IsEmpty())
        return "No Filename specified!";
    if (m_extension.GetLength() != 3)
        return "Extension must be 3-characters!";
    return nullptr;
}

void CSplitDlg::Run()
{
    m_extension.MakeLower();
    char base[1024];
    SplitBaseName(m_filename, base, sizeof base);
    m_baseName = base;
    // Only kUnsplit joins; 0, or -1 when no button is set, splits.
    if (m_type == kUnsplit)
        UnsplitFile(m_filename);
    else
        SplitFile(m_filename);
}

void CSplitDlg::SplitFile(const char* input)
{
    // Megabytes are counted as 1024 blocks of 1024 bytes, in 64 bits.
    long long perFile = m_unitsPerFile;
    // For example, 5 megabytes reach SplitIntoParts as 5120, with units still kSplitMegabytes.
    if (m_units == kSplitMegabytes)
        perFile *= 1024;
    SplitIntoParts(input, m_baseName, m_extension, m_units, perFile, this);
}

void CSplitDlg::UnsplitFile(const char* output)
{
    SplitJoinParts(output, m_baseName, m_extension, this);
}

bool CSplitDlg::NextPartName(char* name)
{
    // The scope operator calls the free function; without it this would call itself without end.
    return ::NextPartName(name);
}
