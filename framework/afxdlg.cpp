/*
 * Creates modal and modeless dialogs through one dialog procedure, places them after
 * initialisation, and moves data between members and controls. Before creating a window, each
 * entry point records whether the template fixes the position and sets the creation hook, so
 * AfxDlgProc can find the CDialog during WM_INITDIALOG, run OnInitDialog and then centre the
 * dialog unless it was placed. UpdateData runs DoDataExchange with a CDataExchange; the DDX_ and
 * DDV_ functions note each control through PrepareCtrl, and a failed parse or check calls Fail,
 * whose CUserException makes UpdateData return FALSE.
 */
#include "afxwin.h"

#include <cctype>
#include <cstdio>
#include <cstring>

namespace {
// AfxFormatString1 and AfxFormatString2 fill in the %1 and %2 markers.
const char kNotAnInteger[] = "Please enter an integer.";
const char kIntegerRange[] = "Please enter an integer between %1 and %2.";
const char kTooManyChars[] = "Please enter no more than %1 characters.";

// A top-level dialog with no owner, or a hidden one, is all the user sees
// of the program (see AfxSetLoneDialogIcon).
bool IsLoneDialog(HWND hDlg)
{
    // A child dialog sits inside another window, so it is never lone.
    if (GetWindowLongPtrA(hDlg, GWL_STYLE) & WS_CHILD)
        return false;
    HWND hOwner = GetWindow(hDlg, GW_OWNER);
    return !hOwner || !IsWindowVisible(hOwner);
}

// The dialog's own procedure sees only WM_INITDIALOG: every other message
// has already been through the CDialog's message map, which sits in front
// as the window's subclass.
INT_PTR CALLBACK AfxDlgProc(HWND hWnd, UINT message, WPARAM, LPARAM)
{
    if (message == WM_INITDIALOG) {
        // Without a bound CDialog, TRUE still lets the system give the first control the focus.
        CDialog* pDlg = dynamic_cast<CDialog*>(CWnd::FromHandlePermanent(hWnd));
        if (!pDlg)
            return TRUE;
        // Here, before the dialog shows: the window manager reads the
        // button's style once, when the window maps, and creating the
        // dialog sets its extended style again after the creation hook.
        if (IsLoneDialog(hWnd))
            SetWindowLongPtrA(hWnd, GWL_EXSTYLE, GetWindowLongPtrA(hWnd, GWL_EXSTYLE) | WS_EX_APPWINDOW);
        // Taken before OnInitDialog so that PlaceAfterInit can tell whether OnInitDialog moved the
        // dialog.
        RECT before;
        ::GetWindowRect(hWnd, &before);
        BOOL result = pDlg->OnInitDialog();
        // OnInitDialog may have destroyed the window or unbound it from this object; placing is
        // skipped then.
        if (::IsWindow(hWnd) && CWnd::FromHandlePermanent(hWnd) == pDlg)
            pDlg->PlaceAfterInit(before);
        return result;
    }
    // FALSE leaves every other message to the system's default dialog handling.
    return FALSE;
}

// A template's header, in either form, says where the dialog goes: at x, y
// (relative to the owner's client area, or the screen with DS_ABSALIGN),
// centred by the system (DS_CENTER, DS_CENTERMOUSE), or inside its parent
// (WS_CHILD). Only 0, 0 with none of these leaves the place to us.
BOOL TemplateChoosesPlace(const void* lpTemplate)
{
    // A template that cannot be found leaves placing to us, so the dialog is centred.
    if (!lpTemplate)
        return FALSE;
    const BYTE* bytes = static_cast<const BYTE*>(lpTemplate);
    WORD version = 0;
    WORD signature = 0;
    // memcpy reads each field without assuming the template is aligned.
    std::memcpy(&version, bytes, sizeof(version));
    std::memcpy(&signature, bytes + 2, sizeof(signature));
    DWORD style = 0;
    short x = 0;
    short y = 0;
    // Version 1 with signature 0xFFFF marks the extended form, whose fields lie at different
    // offsets.
    if (version == 1 && signature == 0xFFFF) {
        // DLGTEMPLATEEX: version, signature, help id, extended style, style,
        // item count, x, y.
        std::memcpy(&style, bytes + 12, sizeof(style));
        std::memcpy(&x, bytes + 18, sizeof(x));
        std::memcpy(&y, bytes + 20, sizeof(y));
    } else {
        // DLGTEMPLATE: style, extended style, item count, x, y.
        std::memcpy(&style, bytes, sizeof(style));
        std::memcpy(&x, bytes + 10, sizeof(x));
        std::memcpy(&y, bytes + 12, sizeof(y));
    }
    if (style & (WS_CHILD | DS_ABSALIGN | DS_CENTER | DS_CENTERMOUSE))
        return TRUE;
    // For example, a plain template at 0, 0 returns FALSE and is centred, while one at 10, 0
    // returns TRUE.
    return x != 0 || y != 0;
}

BOOL ResourceChoosesPlace(const char* lpszTemplateName)
{
    HINSTANCE hInst = AfxGetResourceHandle();
    // A failure at any step yields a null template, which counts as not placing.
    HRSRC hResource = FindResourceA(hInst, lpszTemplateName, RT_DIALOG);
    HGLOBAL hTemplate = hResource ? LoadResource(hInst, hResource) : nullptr;
    return TemplateChoosesPlace(hTemplate ? LockResource(hTemplate) : nullptr);
}

const char* SkipBlanks(const char* p)
{
    while (*p == ' ' || *p == '\t')
        ++p;
    return p;
}

// Digits up to limit; FALSE on no digit, trailing junk or overflow.
BOOL ParseDigits(const char* p, unsigned long long limit, unsigned long long* pValue)
{
    // A digit must come first, so an empty string or a lone sign fails.
    if (!std::isdigit(static_cast<unsigned char>(*p)))
        return FALSE;
    unsigned long long value = 0;
    while (std::isdigit(static_cast<unsigned char>(*p))) {
        value = value * 10 + static_cast<unsigned>(*p - '0');
        // Checked after each digit: with limit 2147483647, the text 2147483648 fails at its last
        // digit. Limits never exceed 4294967295, so value * 10 + 9 cannot overflow the 64-bit
        // value.
        if (value > limit)
            return FALSE;
        ++p;
    }
    // Trailing blanks are allowed, anything else fails: "12 " parses, "12 3" and "12x" do not.
    if (*SkipBlanks(p) != 0)
        return FALSE;
    *pValue = value;
    return TRUE;
}

void ReadControlText(HWND hCtl, CString& text)
{
    int length = GetWindowTextLengthA(hCtl);
    char* buffer = text.GetBuffer(length);
    // GetWindowTextA writes at most length characters plus the terminating null, so it needs
    // length + 1.
    GetWindowTextA(hCtl, buffer, length + 1);
    text.ReleaseBuffer();
}

void NumberFailure(CDataExchange* pDX)
{
    AfxMessageBox(kNotAnInteger, MB_ICONEXCLAMATION);
    // Fail throws, so the caller's code after NumberFailure never runs.
    pDX->Fail();
}
}

HWND AfxGetDialogOwner(CWnd* pParentWnd)
{
    HWND hOwner = nullptr;
    if (pParentWnd)
        hOwner = pParentWnd->m_hWnd;
    else if (CWnd* pMain = AfxGetMainWnd())
        hOwner = GetLastActivePopup(pMain->m_hWnd);
    // A child window cannot own a dialog, so the walk climbs to the first top-level ancestor.
    while (hOwner && (GetWindowLongPtrA(hOwner, GWL_STYLE) & WS_CHILD))
        hOwner = ::GetParent(hOwner);
    return hOwner;
}

void AfxSetLoneDialogIcon(HWND hDlg)
{
    if (!IsLoneDialog(hDlg))
        return;
    // Each row holds the icon slot for WM_SETICON and the metrics for its width and height.
    const int sizes[2][3] = {{ICON_BIG, SM_CXICON, SM_CYICON}, {ICON_SMALL, SM_CXSMICON, SM_CYSMICON}};
    for (const auto& size : sizes) {
        // Each size from its own image; a program without an icon keeps the
        // system's.
        HANDLE hIcon = LoadImageA(AfxGetResourceHandle(),
                                  MAKEINTRESOURCEA(IDR_MAINFRAME),
                                  IMAGE_ICON,
                                  GetSystemMetrics(size[1]),
                                  GetSystemMetrics(size[2]),
                                  LR_SHARED);
        if (hIcon)
            SendMessageA(hDlg, WM_SETICON, static_cast<WPARAM>(size[0]), reinterpret_cast<LPARAM>(hIcon));
    }
}

BOOL AfxTextToLong(const char* lpszText, long* pValue)
{
    const char* p = SkipBlanks(lpszText);
    bool negative = false;
    if (*p == '-' || *p == '+') {
        negative = *p == '-';
        ++p;
    }
    unsigned long long magnitude = 0;
    // The negative limit is one higher, so -2147483648 is accepted while 2147483648 is rejected.
    if (!ParseDigits(p, negative ? 2147483648ULL : 2147483647ULL, &magnitude))
        return FALSE;
    *pValue = negative ? static_cast<long>(-static_cast<long long>(magnitude)) : static_cast<long>(magnitude);
    return TRUE;
}

BOOL AfxTextToULong(const char* lpszText, unsigned long* pValue)
{
    const char* p = SkipBlanks(lpszText);
    // A minus sign is not skipped, so ParseDigits sees it and rejects the text.
    if (*p == '+')
        ++p;
    unsigned long long value = 0;
    if (!ParseDigits(p, 4294967295ULL, &value))
        return FALSE;
    *pValue = static_cast<unsigned long>(value);
    return TRUE;
}

CString AfxFormatString2(const char* lpszFormat, const char* lpsz1, const char* lpsz2)
{
    CString result;
    for (const char* p = lpszFormat; *p; ++p) {
        // %2 is replaced only when lpsz2 is given: AfxFormatString1("%1 of %2", "3") yields "3 of
        // %2". Any other % is copied as is.
        if (p[0] == '%' && (p[1] == '1' || (p[1] == '2' && lpsz2))) {
            result += p[1] == '1' ? lpsz1 : lpsz2;
            ++p;
        } else {
            result += *p;
        }
    }
    return result;
}

CString AfxFormatString1(const char* lpszFormat, const char* lpsz1)
{
    return AfxFormatString2(lpszFormat, lpsz1, nullptr);
}

CDataExchange::CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
    : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd), m_idLastControl(0), m_bEditLastControl(FALSE)
{
}

HWND CDataExchange::PrepareCtrl(int nIDC)
{
    // Fail refocuses this control; the edit flag is reset so a non-edit control's text is never
    // selected.
    m_idLastControl = nIDC;
    m_bEditLastControl = FALSE;
    return ::GetDlgItem(m_pDlgWnd->m_hWnd, nIDC);
}

HWND CDataExchange::PrepareEditCtrl(int nIDC)
{
    HWND hCtl = PrepareCtrl(nIDC);
    m_bEditLastControl = TRUE;
    return hCtl;
}

void CDataExchange::Fail()
{
    // While filling controls, no focus is moved, but the exchange still ends by throwing.
    if (m_bSaveAndValidate) {
        HWND hCtl = ::GetDlgItem(m_pDlgWnd->m_hWnd, m_idLastControl);
        if (hCtl) {
            // WM_NEXTDLGCTL rather than SetFocus keeps the default button right.
            ::SendMessageA(m_pDlgWnd->m_hWnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(hCtl), TRUE);
            if (m_bEditLastControl)
                ::SendMessageA(hCtl, EM_SETSEL, 0, -1);
        }
    }
    throw CUserException();
}

BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_COMMAND(IDOK, OnOK)
    ON_COMMAND(IDCANCEL, OnCancel)
END_MESSAGE_MAP()

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : m_nIDTemplate(nIDTemplate), m_pParentWnd(pParentWnd), m_bModeless(FALSE), m_bTemplatePlaces(FALSE)
{
}

void CDialog::PlaceAfterInit(const RECT& rectBefore)
{
    // A dialog that showed itself, or moved itself, is where it wants to be.
    if (m_bTemplatePlaces || ::IsWindowVisible(m_hWnd) || (GetStyle() & WS_CHILD))
        return;
    RECT rect;
    GetWindowRect(&rect);
    // Only the top-left corner is compared, so a dialog that merely resized itself is still
    // centred.
    if (rect.left != rectBefore.left || rect.top != rectBefore.top)
        return;
    CenterWindow();
}

INT_PTR CDialog::DoModal()
{
    // With neither a parent nor a main window, the active window owns the dialog.
    HWND hParent = nullptr;
    if (m_pParentWnd)
        hParent = m_pParentWnd->m_hWnd;
    else if (CWnd* pMain = AfxGetMainWnd())
        hParent = GetLastActivePopup(pMain->m_hWnd);
    else
        hParent = GetActiveWindow();
    while (hParent && (GetWindowLongPtrA(hParent, GWL_STYLE) & WS_CHILD))
        hParent = ::GetParent(hParent);

    // Set before creation, because AfxDlgProc reads it through PlaceAfterInit during
    // WM_INITDIALOG.
    m_bTemplatePlaces = ResourceChoosesPlace(MAKEINTRESOURCEA(m_nIDTemplate));
    // The hook spans only the creation call, so the dialog's window is bound to this object by
    // WM_INITDIALOG and later windows are not.
    AfxHookWindowCreate(this);
    INT_PTR result = DialogBoxParamA(AfxGetResourceHandle(), MAKEINTRESOURCEA(m_nIDTemplate), hParent, &AfxDlgProc, 0);
    AfxUnhookWindowCreate();
    return result;
}

BOOL CDialog::CreateIndirect(const void* lpDialogTemplate, CWnd* pParentWnd)
{
    m_pParentWnd = pParentWnd;
    m_bModeless = TRUE;
    m_bTemplatePlaces = TemplateChoosesPlace(lpDialogTemplate);
    AfxHookWindowCreate(this);
    HWND hWnd = CreateDialogIndirectParamA(AfxGetResourceHandle(),
                                           static_cast<LPCDLGTEMPLATEA>(lpDialogTemplate),
                                           pParentWnd ? pParentWnd->m_hWnd : nullptr,
                                           &AfxDlgProc,
                                           0);
    AfxUnhookWindowCreate();
    // Success also needs the new window to be the one bound to this object.
    return hWnd != nullptr && m_hWnd == hWnd;
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd)
{
    m_nIDTemplate = nIDTemplate;
    return Create(MAKEINTRESOURCEA(nIDTemplate), pParentWnd);
}

BOOL CDialog::Create(const char* lpszTemplateName, CWnd* pParentWnd)
{
    // One window per object: a second Create fails.
    if (m_hWnd)
        return FALSE;
    if (!pParentWnd)
        pParentWnd = AfxGetMainWnd();
    m_pParentWnd = pParentWnd;
    m_bModeless = TRUE;
    // A dialog owned by a child window would be owned by its frame anyway.
    HWND hOwner = pParentWnd ? pParentWnd->m_hWnd : nullptr;
    while (hOwner && (GetWindowLongPtrA(hOwner, GWL_STYLE) & WS_CHILD))
        hOwner = ::GetParent(hOwner);
    m_bTemplatePlaces = ResourceChoosesPlace(lpszTemplateName);
    AfxHookWindowCreate(this);
    HWND hWnd = CreateDialogParamA(AfxGetResourceHandle(), lpszTemplateName, hOwner, &AfxDlgProc, 0);
    AfxUnhookWindowCreate();
    return hWnd != nullptr && m_hWnd == hWnd;
}

void CDialog::MapDialogRect(LPRECT lpRect) const
{
    ::MapDialogRect(m_hWnd, lpRect);
}

BOOL CDialog::PreTranslateMessage(MSG* pMsg)
{
    // Modal dialogs and non-key messages go to normal dispatch; only a live modeless dialog
    // filters key messages here.
    if (!m_bModeless || !m_hWnd || pMsg->message < WM_KEYFIRST || pMsg->message > WM_KEYLAST)
        return FALSE;
    return ::IsDialogMessageA(m_hWnd, pMsg);
}

BOOL CDialog::OnInitDialog()
{
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK()
{
    // A failed exchange has already told the user and focused the field, so the dialog stays open.
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

void CDialog::EndDialog(int nResult)
{
    // A modeless dialog has no modal loop to end: it goes.
    if (m_bModeless)
        DestroyWindow();
    else
        ::EndDialog(m_hWnd, nResult);
}

BOOL CWnd::UpdateData(BOOL bSaveAndValidate)
{
    // Only CUserException from Fail is caught; any other exception leaves UpdateData.
    CDataExchange dx(this, bSaveAndValidate);
    try {
        DoDataExchange(&dx);
    } catch (const CUserException&) {
        return FALSE;
    }
    return TRUE;
}

void CWnd::DoDataExchange(CDataExchange*) {}

BOOL CDialog::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    CWinApp* pApp = AfxGetApp();
    // The application is asked only when the dialog's own map did not handle the command.
    return pApp && pApp->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CDialog::GotoDlgCtrl(CWnd* pWndCtrl)
{
    if (pWndCtrl)
        SendMessage(WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(pWndCtrl->m_hWnd), TRUE);
}

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value)
{
    HWND hCtl = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        ReadControlText(hCtl, value);
    else
        SetWindowTextA(hCtl, value);
}

namespace {
// A field of a narrower type is exchanged as the wider type it fits in.
template <class Wide, class Narrow>
void DDX_TextAs(CDataExchange* pDX, int nIDC, Narrow& value)
{
    // If the exchange fails, the exception leaves before the narrowing assignment, so value keeps
    // its old contents.
    Wide wide = value;
    DDX_Text(pDX, nIDC, wide);
    value = static_cast<Narrow>(wide);
}
}

void DDX_Text(CDataExchange* pDX, int nIDC, int& value)
{
    DDX_TextAs<long>(pDX, nIDC, value);
}

void DDX_Text(CDataExchange* pDX, int nIDC, long& value)
{
    HWND hCtl = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        CString text;
        ReadControlText(hCtl, text);
        // AfxTextToLong writes value only on success, so bad text leaves the member unchanged.
        if (!AfxTextToLong(text, &value))
            NumberFailure(pDX);
    } else {
        char buffer[32];
        std::snprintf(buffer, sizeof(buffer), "%ld", value);
        SetWindowTextA(hCtl, buffer);
    }
}

void DDX_Text(CDataExchange* pDX, int nIDC, DWORD& value)
{
    HWND hCtl = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        CString text;
        ReadControlText(hCtl, text);
        unsigned long parsed = 0;
        if (!AfxTextToULong(text, &parsed))
            NumberFailure(pDX);
        // Reached only on success, since NumberFailure throws.
        value = parsed;
    } else {
        char buffer[32];
        std::snprintf(buffer, sizeof(buffer), "%lu", static_cast<unsigned long>(value));
        SetWindowTextA(hCtl, buffer);
    }
}

void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value)
{
    DDX_TextAs<DWORD>(pDX, nIDC, value);
}

void DDX_Check(CDataExchange* pDX, int nIDC, int& value)
{
    HWND hCtl = pDX->PrepareCtrl(nIDC);
    // BM_GETCHECK gives 0, 1 or 2, as DDX_Check's values.
    if (pDX->m_bSaveAndValidate)
        value = static_cast<int>(::SendMessageA(hCtl, BM_GETCHECK, 0, 0));
    else
        ::SendMessageA(hCtl, BM_SETCHECK, static_cast<WPARAM>(value), 0);
}

void DDX_Radio(CDataExchange* pDX, int nIDC, int& value)
{
    HWND hCtl = pDX->PrepareCtrl(nIDC);
    // Stays -1 when no button in the group is checked.
    if (pDX->m_bSaveAndValidate)
        value = -1;
    // The group runs from nIDC to the next control that starts a group.
    int index = 0;
    while (hCtl) {
        // Only radio buttons count, so a label between them does not shift the positions: with a
        // label between the first and second radio, checking the second still gives 1.
        if (::SendMessageA(hCtl, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) {
            if (pDX->m_bSaveAndValidate) {
                // If several are checked, the last one wins.
                if (::SendMessageA(hCtl, BM_GETCHECK, 0, 0) != BST_UNCHECKED)
                    value = index;
            } else {
                ::SendMessageA(hCtl, BM_SETCHECK, index == value ? BST_CHECKED : BST_UNCHECKED, 0);
            }
            ++index;
        }
        hCtl = ::GetWindow(hCtl, GW_HWNDNEXT);
        // The first control's own WS_GROUP is never tested; only later ones end the group.
        if (hCtl && (GetWindowLongPtrA(hCtl, GWL_STYLE) & WS_GROUP))
            break;
    }
}

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl)
{
    // Subclassed once; later exchanges only note the control for Fail.
    if (!rControl.m_hWnd)
        rControl.SubclassDlgItem(static_cast<UINT>(nIDC), pDX->m_pDlgWnd);
    pDX->PrepareCtrl(nIDC);
}

void DDV_MinMaxLong(CDataExchange* pDX, long value, long minVal, long maxVal)
{
    // Filling controls never fails; only values read back are checked.
    if (!pDX->m_bSaveAndValidate || (value >= minVal && value <= maxVal))
        return;
    char low[32];
    char high[32];
    std::snprintf(low, sizeof(low), "%ld", minVal);
    std::snprintf(high, sizeof(high), "%ld", maxVal);
    // For the range 1 to 10, the user sees "Please enter an integer between 1 and 10."
    AfxMessageBox(AfxFormatString2(kIntegerRange, low, high), MB_ICONEXCLAMATION);
    pDX->Fail();
}

void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal)
{
    DDV_MinMaxLong(pDX, value, minVal, maxVal);
}

void DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars)
{
    if (!pDX->m_bSaveAndValidate) {
        // Uses the last prepared control, so DDV_MaxChars must come right after the DDX_Text call
        // for its field.
        HWND hCtl = ::GetDlgItem(pDX->m_pDlgWnd->m_hWnd, pDX->m_idLastControl);
        if (hCtl)
            ::SendMessageA(hCtl, EM_SETLIMITTEXT, static_cast<WPARAM>(nChars), 0);
        return;
    }
    if (value.GetLength() <= nChars)
        return;
    char count[32];
    std::snprintf(count, sizeof(count), "%d", nChars);
    AfxMessageBox(AfxFormatString1(kTooManyChars, count), MB_ICONEXCLAMATION);
    pDX->Fail();
}
