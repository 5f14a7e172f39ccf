/*
 * Runs print jobs for views and supplies the pieces they use. DoPreparePrinting picks the printer,
 * through the Print dialog or, for preview and direct printing, the current printer. RunPrintJob
 * then drives a CPrintTarget page by page through the view's OnBeginPrinting, OnPrepareDC, OnPrint
 * and OnEndPrinting, while a modeless printing dialog built from an in-memory template shows
 * progress. The dialog's Cancel button, the printer's abort callback and the job loop share one
 * flag, g_bUserAbort, and reach the dialog through g_hPrintingDlg; both are set when a job starts
 * and reset when it ends. CPrinterTarget sends pages to a printer DC, CPageRecorder keeps each
 * page as an enhanced metafile, and CPrintDialog wraps PRINTDLGA and the DEVNAMES and DEVMODE
 * handles it fills.
 */
#include "afxwin.h"
#include "afxcomdlg.h"

#include <cstdio>
#include <vector>

namespace {
// Shown by DoPreparePrinting, OnFilePrint and RunPrintJob; kNoPrinter also when the Print dialog
// fails for lack of any printer.
const char kNoPrinter[] = "No printer is installed.";
const char kPrinterFailed[] = "The printer could not be opened.";
const char kJobFailed[] = "The document could not be printed.";
const char kPrintToFileTitle[] = "Print to File";
// Description and pattern pairs separated by '|', ended by an empty pair.
const char kPrintToFileFilter[] = "Printer Files (*.prn)|*.prn|All Files (*.*)|*.*||";

// The job that runs now (jobs run on the thread of the windows, which runs
// one at a time, and a job runs to its end inside one command): whether the
// user has cancelled it, and the dialog whose Cancel button says so.
BOOL g_bUserAbort = FALSE;
// Null while no job runs; AfxPrintPumpMessages then dispatches every message without
// IsDialogMessage.
HWND g_hPrintingDlg = nullptr;

// A dialog template built in memory: the framework has no resources of its
// own, the programs' .rc files hold only theirs.
class DialogTemplate {
public:
    // Lays out the DLGTEMPLATE header in WORDs: style (with DS_SETFONT, so a point size and face
    // name follow the caption), extended style, the item count at index 4, position 0,0, the size
    // in dialog units, then an empty menu, the default class and the caption.
    DialogTemplate(const char* caption, DWORD style, short cx, short cy)
    {
        AddDword(style | DS_SETFONT);
        AddDword(0);
        m_data.push_back(0);   // item count, set as items are added
        m_data.push_back(0);
        m_data.push_back(0);
        m_data.push_back(static_cast<WORD>(cx));
        m_data.push_back(static_cast<WORD>(cy));
        m_data.push_back(0);   // no menu
        m_data.push_back(0);   // the standard dialog class
        AddString(caption);
        // Point size of the font; it and the face name after it are present only because
        // DS_SETFONT is set.
        m_data.push_back(8);
        AddString("MS Shell Dlg");
    }

    void AddItem(WORD classAtom, const char* text, WORD id, DWORD style, short x, short y, short cx, short cy)
    {
        // Each DLGITEMTEMPLATE must start on a DWORD boundary; counted in WORDs, an odd count
        // needs one pad WORD, so 23 words so far become 24 before the item.
        if (m_data.size() % 2)
            m_data.push_back(0);   // items start on a DWORD
        AddDword(style | WS_CHILD | WS_VISIBLE);
        AddDword(0);
        m_data.push_back(static_cast<WORD>(x));
        m_data.push_back(static_cast<WORD>(y));
        m_data.push_back(static_cast<WORD>(cx));
        m_data.push_back(static_cast<WORD>(cy));
        m_data.push_back(id);
        // 0xFFFF says the next WORD is a predefined class ordinal, not a class name.
        m_data.push_back(0xFFFF);
        m_data.push_back(classAtom);
        AddString(text);
        m_data.push_back(0);   // no creation data
        // Word 4 is the header's item count, after style and extended style of two words each; the
        // five AddItem calls in Create leave it at 5.
        ++m_data[4];
    }

    // Valid only while this object lives and no item is added, since adding may reallocate the
    // vector.
    const void* Get() const { return m_data.data(); }

private:
    void AddDword(DWORD value)
    {
        m_data.push_back(LOWORD(value));
        m_data.push_back(HIWORD(value));
    }
    void AddString(const char* text)
    {
        // With length -1 the count includes the terminating null, so each string ends with a zero
        // WCHAR; if conversion fails a single zero is written, an empty string.
        int count = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
        std::vector<WCHAR> wide(static_cast<size_t>(count > 0 ? count : 1), 0);
        if (count > 0)
            MultiByteToWideChar(CP_ACP, 0, text, -1, wide.data(), count);
        for (WCHAR ch : wide)
            m_data.push_back(static_cast<WORD>(ch));
    }

    std::vector<WORD> m_data;
};

const WORD kButtonAtom = 0x0080;
const WORD kStaticAtom = 0x0082;

// Shown while a job prints: the document, the printer, the page, and a
// Cancel button that stops the job after the page in progress.
class CPrintingDialog : public CDialog {
public:
    CPrintingDialog() : CDialog(0) {}

    BOOL Create(CWnd* pOwner, const char* lpszDocName, const char* lpszPrinter)
    {
        // Modeless: RunPrintJob disables the owner itself and keeps its loop running while this
        // shows. The size is 160 by 88 dialog units.
        DialogTemplate tmpl(AfxGetAppName(), DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_VISIBLE, 160, 88);
        tmpl.AddItem(kStaticAtom, "Printing", static_cast<WORD>(IDC_STATIC), SS_CENTER, 8, 8, 144, 10);
        tmpl.AddItem(kStaticAtom, lpszDocName, AFX_IDC_PRINT_DOCNAME, SS_CENTER | SS_NOPREFIX, 8, 20, 144, 10);
        tmpl.AddItem(kStaticAtom, lpszPrinter, AFX_IDC_PRINT_PRINTER, SS_CENTER | SS_NOPREFIX, 8, 32, 144, 10);
        // Empty until SetPage fills it for the first page drawn.
        tmpl.AddItem(kStaticAtom, "", AFX_IDC_PRINT_PAGENUM, SS_CENTER, 8, 46, 144, 10);
        tmpl.AddItem(kButtonAtom, "Cancel", IDCANCEL, BS_DEFPUSHBUTTON | WS_TABSTOP, 55, 64, 50, 14);
        return CreateIndirect(tmpl.Get(), pOwner);
    }

    void SetPage(UINT nPage)
    {
        char text[32];
        // Ample room: "Page " and at most ten digits of a UINT.
        std::snprintf(text, sizeof(text), "Page %u", nPage);
        SetDlgItemText(AFX_IDC_PRINT_PAGENUM, text);
    }

    virtual void OnCancel()
    {
        // Read by AfxPrintPumpMessages, and through it by the abort callback and the job loop,
        // which stop at their next check.
        g_bUserAbort = TRUE;
        // Once is enough; the job ends after the page in progress.
        if (CWnd* pButton = GetDlgItem(IDCANCEL))
            pButton->EnableWindow(FALSE);
    }
};

// The GDI abort procedure: returning FALSE tells the system to cancel the job, which happens once
// the user has pressed Cancel.
BOOL CALLBACK AfxAbortProc(HDC, int)
{
    return AfxPrintPumpMessages();
}
}   // namespace

BOOL AfxPrintPumpMessages()
{
    MSG msg;
    // Stops taking messages as soon as the user cancels, so the job loop regains control at once;
    // it handles only what is already queued and never waits.
    while (!g_bUserAbort && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            // Not ours to take: the main loop ends once the job has.
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        // The printing dialog's messages go through IsDialogMessage, so Esc, Enter and Tab work on
        // its Cancel button.
        if (!g_hPrintingDlg || !IsDialogMessageA(g_hPrintingDlg, &msg)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
    }
    return !g_bUserAbort;
}

CRect AfxGetPageRect(HDC hDC)
{
    // HORZRES and VERTRES measure the printable area in device pixels, so 0,0 is the corner of
    // that area, not of the paper.
    return CRect(0, 0, GetDeviceCaps(hDC, HORZRES), GetDeviceCaps(hDC, VERTRES));
}

HDC AfxCreateDC(HGLOBAL hDevNames, HGLOBAL hDevMode)
{
    if (!hDevNames)
        return nullptr;
    // DEVNAMES holds byte offsets from its own start to the driver, device and output strings.
    const DEVNAMES* names = static_cast<const DEVNAMES*>(GlobalLock(hDevNames));
    if (!names)
        return nullptr;
    const char* base = reinterpret_cast<const char*>(names);
    const DEVMODEA* mode = hDevMode ? static_cast<const DEVMODEA*>(GlobalLock(hDevMode)) : nullptr;
    // Without a DEVMODE the driver's own default settings are used.
    HDC hDC = ::CreateDCA(base + names->wDriverOffset, base + names->wDeviceOffset, nullptr, mode);
    if (mode)
        GlobalUnlock(hDevMode);
    GlobalUnlock(hDevNames);
    return hDC;
}

// ------------------------------------------------------------ CPrintDialog

CPrintDialog::CPrintDialog(BOOL bPrintSetupOnly, DWORD dwFlags, CWnd* pParentWnd) : m_pParentWnd(pParentWnd)
{
    // Zeroed so every handle starts null; hDC, hDevMode and hDevNames are tested for null later.
    ZeroMemory(&m_pd, sizeof(m_pd));
    m_pd.lStructSize = sizeof(m_pd);
    m_pd.Flags = dwFlags;
    // Print Setup only chooses the printer; the Print dialog also returns a DC for the job.
    if (bPrintSetupOnly)
        m_pd.Flags |= PD_PRINTSETUP;
    else
        m_pd.Flags |= PD_RETURNDC;
    m_pd.nCopies = 1;
}

CPrintDialog::~CPrintDialog()
{
    if (m_pd.hDC)
        ::DeleteDC(m_pd.hDC);
}

INT_PTR CPrintDialog::DoModal()
{
    m_pd.hwndOwner = AfxGetDialogOwner(m_pParentWnd);
    m_pd.hInstance = AfxGetInstanceHandle();
    // A DC from an earlier run is deleted first, since with PD_RETURNDC the dialog stores a new
    // one in hDC and the old handle would be lost.
    if (m_pd.hDC) {
        ::DeleteDC(m_pd.hDC);
        m_pd.hDC = nullptr;
    }
    // Anything but success is IDCANCEL; callers tell a missing printer apart by the extended
    // error, as DoPreparePrinting does.
    return AfxPrintDlg(&m_pd) ? IDOK : IDCANCEL;
}

BOOL CPrintDialog::GetDefaults()
{
    DWORD flags = m_pd.Flags;
    // PD_RETURNDEFAULT fetches the default printer without a dialog and needs hDevMode and
    // hDevNames null on entry; the handles held before are not freed here. No DC is requested, and
    // the caller's flags are restored afterwards.
    m_pd.Flags = (flags & ~(PD_RETURNDC | PD_RETURNIC)) | PD_RETURNDEFAULT | PD_NOWARNING;
    m_pd.hDevMode = nullptr;
    m_pd.hDevNames = nullptr;
    BOOL ok = AfxPrintDlg(&m_pd);
    m_pd.Flags = flags;
    return ok;
}

HDC CPrintDialog::CreatePrinterDC()
{
    if (m_pd.hDC)
        ::DeleteDC(m_pd.hDC);
    // Built from the selection rather than by the dialog, as after GetDefaults, which returns no
    // DC.
    m_pd.hDC = AfxCreateDC(m_pd.hDevNames, m_pd.hDevMode);
    return m_pd.hDC;
}

DEVMODEA* CPrintDialog::GetDevMode() const
{
    if (!m_pd.hDevMode)
        return nullptr;
    // Global memory of this process does not move unless it is reallocated,
    // so the address outlives the lock.
    DEVMODEA* mode = static_cast<DEVMODEA*>(GlobalLock(m_pd.hDevMode));
    GlobalUnlock(m_pd.hDevMode);
    return mode;
}

CString CPrintDialog::DevNamesPart(int part) const
{
    CString result;
    if (!m_pd.hDevNames)
        return result;
    const DEVNAMES* names = static_cast<const DEVNAMES*>(GlobalLock(m_pd.hDevNames));
    if (!names)
        return result;
    // part 0 is the driver, 1 the device, anything else the output port; the text is copied into
    // result before unlocking.
    WORD offset = part == 0 ? names->wDriverOffset : part == 1 ? names->wDeviceOffset : names->wOutputOffset;
    result = reinterpret_cast<const char*>(names) + offset;
    GlobalUnlock(m_pd.hDevNames);
    return result;
}

CString CPrintDialog::GetDeviceName() const
{
    return DevNamesPart(1);
}
// -------------------------------------------------------------- CPrintInfo

CPrintInfo::CPrintInfo()
    : m_pPD(new CPrintDialog(FALSE, PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOSELECTION)),
      m_bDirect(FALSE),
      m_bPreview(FALSE),
      m_bContinuePrinting(TRUE),
      m_nCurPage(1),
      m_nNumPreviewPages(1),
      m_strPageDesc("Page %u\nPages %u-%u\n"),
      m_lpUserData(nullptr)
{
    // Pages start at 1 and the count is unknown until the view sets it; the WORD fields hold
    // 0xFFFF exactly.
    SetMinPage(1);
    SetMaxPage(AFX_PAGE_UNKNOWN);
}

CPrintInfo::~CPrintInfo()
{
    delete m_pPD;
}

UINT CPrintInfo::GetFromPage() const
{
    // Without PD_PAGENUMS the whole range: min 1 and max AFX_PAGE_UNKNOWN give 1 to 65535, and the
    // job then ends when the view's OnPrepareDC clears m_bContinuePrinting.
    return m_pPD->PrintRange() ? m_pPD->m_pd.nFromPage : GetMinPage();
}

UINT CPrintInfo::GetToPage() const
{
    return m_pPD->PrintRange() ? m_pPD->m_pd.nToPage : GetMaxPage();
}

// ----------------------------------------------------------- print targets

CPrinterTarget::CPrinterTarget(HDC hPrinterDC, const char* lpszOutput)
    : m_hDC(hPrinterDC), m_strOutput(lpszOutput ? lpszOutput : ""), m_bStarted(FALSE)
{
}

BOOL CPrinterTarget::StartDoc(const char* lpszDocName)
{
    // The printer calls back between bands and pages, so the Cancel button
    // works while the system is busy with a page too.
    ::SetAbortProc(m_hDC, &AfxAbortProc);
    DOCINFOA info = {};
    info.cbSize = sizeof(info);
    info.lpszDocName = lpszDocName;
    // Null output sends the job to the printer's own port; a path prints to that file.
    info.lpszOutput = m_strOutput.IsEmpty() ? nullptr : static_cast<const char*>(m_strOutput);
    // StartDoc returns a positive job id on success; AbortDoc acts only on a started job.
    m_bStarted = ::StartDocA(m_hDC, &info) > 0;
    return m_bStarted;
}

BOOL CPrinterTarget::StartPage()
{
    return ::StartPage(m_hDC) > 0;
}

BOOL CPrinterTarget::EndPage()
{
    return ::EndPage(m_hDC) > 0;
}

BOOL CPrinterTarget::EndDoc()
{
    // Cleared before the call, so an AbortDoc after a failed EndDoc does nothing.
    m_bStarted = FALSE;
    return ::EndDoc(m_hDC) > 0;
}

void CPrinterTarget::AbortDoc()
{
    if (m_bStarted)
        ::AbortDoc(m_hDC);
    m_bStarted = FALSE;
}

CPageRecorder::CPageRecorder(HDC hReferenceDC)
    : m_hRefDC(hReferenceDC), m_hPageDC(nullptr), m_bEnded(FALSE), m_bAborted(FALSE)
{
}

CPageRecorder::~CPageRecorder()
{
    DropPageDC();
    for (HENHMETAFILE page : m_pages)
        DeleteEnhMetaFile(page);
}

BOOL CPageRecorder::StartDoc(const char* lpszDocName)
{
    m_strDocName = lpszDocName;
    return TRUE;
}

HDC CPageRecorder::PreparePage()
{
    // An unfinished page from an earlier call is closed and deleted, never kept.
    DropPageDC();
    // The frame is in hundredths of a millimetre, measured as the metafile
    // measures the reference device, so it covers exactly its page.
    RECT frame = {0, 0, GetDeviceCaps(m_hRefDC, HORZSIZE) * 100, GetDeviceCaps(m_hRefDC, VERTSIZE) * 100};
    m_hPageDC = CreateEnhMetaFileA(m_hRefDC, nullptr, &frame, nullptr);
    return m_hPageDC;
}

BOOL CPageRecorder::StartPage()
{
    // Nothing to start: the metafile DC from PreparePage is the page, so this only checks that it
    // was made.
    return m_hPageDC != nullptr;
}

BOOL CPageRecorder::EndPage()
{
    if (!m_hPageDC)
        return FALSE;
    // Closing yields the finished metafile, kept until the recorder is destroyed; index n of
    // m_pages is the n-th page ended, not page number n.
    HENHMETAFILE page = CloseEnhMetaFile(m_hPageDC);
    m_hPageDC = nullptr;
    if (!page)
        return FALSE;
    m_pages.push_back(page);
    return TRUE;
}

void CPageRecorder::DiscardPage()
{
    DropPageDC();
}

void CPageRecorder::DropPageDC()
{
    // A metafile DC is disposed of by closing it and deleting the metafile that closing yields.
    if (m_hPageDC)
        DeleteEnhMetaFile(CloseEnhMetaFile(m_hPageDC));
    m_hPageDC = nullptr;
}

BOOL CPageRecorder::EndDoc()
{
    // Pages stay after EndDoc and AbortDoc; the flags only record how the job ended.
    m_bEnded = TRUE;
    return TRUE;
}

void CPageRecorder::AbortDoc()
{
    DropPageDC();
    m_bAborted = TRUE;
}

// ------------------------------------------------------- the view's side

BOOL CView::DoPreparePrinting(CPrintInfo* pInfo)
{
    CWinApp* pApp = AfxGetApp();
    CPrintDialog* pPD = pInfo->m_pPD;
    // Preview and direct printing use the current printer without a dialog.
    if (pInfo->m_bPreview || pInfo->m_bDirect) {
        // A caller may have chosen the device already.
        if (pPD->m_pd.hDC)
            return TRUE;
        // The application's printer selection fills m_pd; without an application there is no
        // printer to use.
        if (!pApp || !pApp->GetPrinterDeviceDefaults(&pPD->m_pd)) {
            AfxMessageBox(kNoPrinter, MB_OK | MB_ICONEXCLAMATION);
            return FALSE;
        }
        if (!pPD->CreatePrinterDC()) {
            AfxMessageBox(kPrinterFailed, MB_OK | MB_ICONEXCLAMATION);
            return FALSE;
        }
        return TRUE;
    }

    // Without a printer the system's dialog would only complain in its own
    // words; the message is the same as for preview.
    if (pApp && !pApp->GetPrinterDeviceDefaults(&pPD->m_pd)) {
        AfxMessageBox(kNoPrinter, MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    // The dialog's page range starts as the whole document; with the max AFX_PAGE_UNKNOWN that is
    // 1 to 65535.
    pPD->m_pd.nFromPage = static_cast<WORD>(pInfo->GetMinPage());
    pPD->m_pd.nToPage = static_cast<WORD>(pInfo->GetMaxPage());
    // PD_RETURNDC so the dialog hands back a DC; PD_NOWARNING since a missing printer was already
    // reported above.
    pPD->m_pd.Flags = (pPD->m_pd.Flags & ~PD_RETURNIC) | PD_RETURNDC | PD_NOWARNING;
    INT_PTR result = pApp ? pApp->DoPrintDialog(pPD) : pPD->DoModal();
    if (result != IDOK) {
        // A cancel by the user leaves no extended error and shows nothing; only a missing printer
        // gets a message.
        DWORD error = AfxCommDlgExtendedError();
        if (error == PDERR_NODEFAULTPRN || error == PDERR_NODEVICES)
            AfxMessageBox(kNoPrinter, MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    // The dialog may return without a DC; one is then built from the selection it made.
    if (!pPD->m_pd.hDC && !pPD->CreatePrinterDC()) {
        AfxMessageBox(kPrinterFailed, MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    return TRUE;
}

BOOL CView::RunPrintJob(CPrintInfo* pInfo, CPrintTarget* pTarget)
{
    // The attribute DC serves OnBeginPrinting and OnEndPrinting and gives the page size; pages may
    // be drawn on another DC from PreparePage, a metafile DC when recording.
    HDC hAttribDC = pTarget->GetAttribDC();
    CDC dc;
    dc.m_hDC = hAttribDC;
    dc.m_bPrinting = TRUE;
    // In device units, taken once; each page starts from it again.
    const CRect page = AfxGetPageRect(hAttribDC);
    pInfo->m_rectDraw = page;

    CString docName;
    if (m_pDocument)
        docName = m_pDocument->GetTitle();
    // A document without a title is named after the program, in the dialog and in the job's name.
    if (docName.IsEmpty())
        docName = AfxGetAppName();
    CString printer = pInfo->m_pPD->GetDeviceName();
    if (!printer.IsEmpty())
        printer = "on " + printer;

    OnBeginPrinting(&dc, pInfo);

    // The program waits for the job; only the printing dialog answers.
    g_bUserAbort = FALSE;
    HWND hOwner = AfxGetDialogOwner(this);
    // Remembered so that a window already disabled is not enabled at the end.
    BOOL ownerWasEnabled = hOwner && ::IsWindowEnabled(hOwner);
    CPrintingDialog printingDlg;
    // The owner is disabled below, so only this dialog takes input while the loop pumps messages.
    printingDlg.Create(hOwner ? CWnd::FromHandle(hOwner) : nullptr, docName, printer);
    // Published for AfxPrintPumpMessages, which routes its messages through IsDialogMessage.
    g_hPrintingDlg = printingDlg.m_hWnd;
    if (ownerWasEnabled)
        ::EnableWindow(hOwner, FALSE);

    // If StartDoc fails the loop never runs, and the job ends through AbortDoc and the failure
    // message.
    BOOL failed = !pTarget->StartDoc(docName);
    UINT from = pInfo->GetFromPage();
    UINT to = pInfo->GetToPage();
    // A known page count caps the range: asking for 1 to 10 of a 4-page document prints 1 to 4.
    // With the count unknown the loop runs until the view stops it.
    if (pInfo->GetMaxPage() != AFX_PAGE_UNKNOWN && to > pInfo->GetMaxPage())
        to = pInfo->GetMaxPage();
    for (pInfo->m_nCurPage = from; !failed && pInfo->m_nCurPage <= to; ++pInfo->m_nCurPage) {
        // The page's DC is fetched before the page is started, so a page the view says does not
        // exist is never begun; a printer returns its own DC each time, the recorder a new
        // metafile DC.
        dc.m_hDC = pTarget->PreparePage();
        if (!dc.m_hDC) {
            failed = TRUE;
            break;
        }
        // Reset for every page, since the previous page left it in logical units.
        pInfo->m_rectDraw = page;
        pInfo->m_bContinuePrinting = TRUE;
        OnPrepareDC(&dc, pInfo);
        // No such page ends the job normally, not as a failure; a cancel seen here ends it as
        // aborted. Either way the page is dropped before it is started.
        if (!pInfo->m_bContinuePrinting || !AfxPrintPumpMessages()) {
            pTarget->DiscardPage();
            break;
        }
        if (printingDlg.m_hWnd)
            printingDlg.SetPage(pInfo->m_nCurPage);
        if (!pTarget->StartPage()) {
            failed = TRUE;
            break;
        }
        // The view may have changed the mapping mode: the page in its units.
        CRect logical = page;
        // With MM_LOENGLISH on a 600-dpi page of 4800 by 6600 pixels, the rectangle becomes 0,0 to
        // 800,-1100.
        dc.DPtoLP(logical);
        pInfo->m_rectDraw = logical;
        OnPrint(&dc, pInfo);
        // EndPage fails when the abort procedure has cancelled the job; that counts as a cancel,
        // not a failure, so no error message follows.
        if (!pTarget->EndPage()) {
            failed = !g_bUserAbort;
            break;
        }
        // Checked after every page too, so a cancel stops the job before the next page is
        // prepared.
        if (!AfxPrintPumpMessages())
            break;
    }
    // The page DC may be gone (the recorder closes it in EndPage), so the attribute DC is put back
    // for OnEndPrinting.
    dc.m_hDC = hAttribDC;

    BOOL aborted = g_bUserAbort;
    BOOL ended = FALSE;
    // A cancelled or failed job is aborted, so the printer drops what it received; the recorder
    // keeps the pages it has ended.
    if (failed || aborted)
        pTarget->AbortDoc();
    else
        ended = pTarget->EndDoc();

    // Re-enabled before the dialog is destroyed, so the owner can take the focus back when the
    // dialog goes.
    if (ownerWasEnabled)
        ::EnableWindow(hOwner, TRUE);
    g_hPrintingDlg = nullptr;
    printingDlg.DestroyWindow();
    // Cleared so that later message pumping does not stop at this job's cancel.
    g_bUserAbort = FALSE;

    OnEndPrinting(&dc, pInfo);
    // Detached: the handle is the target's, not dc's.
    dc.m_hDC = nullptr;
    // A cancel is silent; any other end without a successful EndDoc shows the error.
    if (!ended && !aborted)
        AfxMessageBox(kJobFailed, MB_OK | MB_ICONEXCLAMATION);
    return ended;
}

void CView::OnFilePrint()
{
    // Lives for the whole job; its CPrintDialog holds the printer DC and deletes it when the job
    // is over.
    CPrintInfo info;
    if (!OnPreparePrinting(&info))
        return;
    if (!info.m_pPD->m_pd.hDC) {
        // A view whose OnPreparePrinting did not go through the dialog
        // prints on the current printer.
        CWinApp* pApp = AfxGetApp();
        if (!pApp || !pApp->GetPrinterDeviceDefaults(&info.m_pPD->m_pd)) {
            AfxMessageBox(kNoPrinter, MB_OK | MB_ICONEXCLAMATION);
            return;
        }
        if (!info.m_pPD->CreatePrinterDC()) {
            AfxMessageBox(kPrinterFailed, MB_OK | MB_ICONEXCLAMATION);
            return;
        }
    }
    CString output;
    // With print to file chosen, the file is asked for here; cancelling that dialog ends the
    // command before anything is begun.
    if (info.m_pPD->PrintToFile()) {
        CFileDialog dlg(FALSE, "prn", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kPrintToFileFilter, this);
        dlg.m_ofn.lpstrTitle = kPrintToFileTitle;
        if (dlg.DoModal() != IDOK)
            return;
        output = dlg.GetPathName();
    }
    // An empty path means the printer itself.
    CPrinterTarget target(info.m_pPD->m_pd.hDC, output.IsEmpty() ? nullptr : static_cast<const char*>(output));
    RunPrintJob(&info, &target);
}
