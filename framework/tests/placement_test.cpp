// Where dialogs open: centred over their owner, over the work area when
// the owner is hidden or there is none, and where the template or the
// dialog itself puts them otherwise. A dialog with no visible owner also
// stands for the program: its icon and its task-bar button.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "ui_test_app.h"
#include "ui_test_ids.h"
#include "window_test_support.h"

namespace {

// Posted by MeasuredDlg to itself so that it is handled only once the modal loop is pumping
// messages, after the dialog has been placed and shown.
const UINT WM_UI_MEASURE = WM_APP + 7;

// An in-memory template without controls, in the classic or the extended form.
std::vector<WORD> Template(DWORD style, short x, short y, bool extended = false)
{
    // The words follow the layout of a DLGTEMPLATE, or a DLGTEMPLATEEX when extended. No
    // DS_SETFONT is set, so no font data follows the caption.
    std::vector<WORD> t;
    // Stores a DWORD as two WORDs, low word first, which is its in-memory order on this
    // little-endian platform.
    auto dword = [&](DWORD v) {
        t.push_back(LOWORD(v));
        t.push_back(HIWORD(v));
    };
    if (extended) {
        // Version 1 followed by the 0xFFFF signature is what marks the extended form.
        t.push_back(1);
        t.push_back(0xFFFF);
        dword(0);   // help id
        dword(0);   // extended style
        dword(style);
    } else {
        dword(style);
        // The classic form's extended style, which comes after the style there.
        dword(0);
    }
    t.push_back(0);   // no controls
    // Casting to WORD keeps the bit pattern, so a negative coordinate survives as a short.
    t.push_back(static_cast<WORD>(x));
    t.push_back(static_cast<WORD>(y));
    // The dialog is 150 by 60 dialog units; the tests never measure the pixels this maps to.
    t.push_back(150);
    t.push_back(60);
    t.push_back(0);   // no menu
    t.push_back(0);   // the dialog class
    t.push_back(0);   // no caption
    return t;
}

RECT WorkAreaOf(HWND hWnd)
{
    MONITORINFO info = {};
    info.cbSize = sizeof(info);
    // cbSize must be set before the call. MONITOR_DEFAULTTOPRIMARY falls back to the primary
    // monitor when the window lies on none.
    GetMonitorInfoA(MonitorFromWindow(hWnd, MONITOR_DEFAULTTOPRIMARY), &info);
    return info.rcWork;
}

::testing::AssertionResult CentredOver(HWND inner, const RECT& outer)
{
    RECT r;
    GetWindowRect(inner, &r);
    // Compares doubled centres (left + right) so that no halving rounds anything away. A tolerance
    // of 1 accepts the half-pixel an odd width difference leaves; for example, 0..101 over 0..100
    // gives dx 1.
    int dx = (r.left + r.right) - (outer.left + outer.right);
    int dy = (r.top + r.bottom) - (outer.top + outer.bottom);
    if (std::abs(dx) <= 1 && std::abs(dy) <= 1)
        return ::testing::AssertionSuccess();
    // The offset is halved back to pixels for the message.
    return ::testing::AssertionFailure() << "dialog at " << r.left << "," << r.top << "-" << r.right << "," << r.bottom
                                         << ", off centre by " << dx / 2 << "," << dy / 2;
}

RECT RectOf(HWND hWnd)
{
    RECT r;
    GetWindowRect(hWnd, &r);
    return r;
}

struct Owner {
    HWND hWnd;
    explicit Owner(bool visible = true)
    {
        // A visible STATIC top-level window at 200,150 and 500 by 400 pixels, placed away from the
        // screen's corner so that centring over it differs from the template's position. Pass
        // false to test the hidden-owner rules.
        hWnd = CreateWindowExA(0,
                               "STATIC",
                               "owner",
                               WS_OVERLAPPEDWINDOW | (visible ? WS_VISIBLE : 0),
                               200,
                               150,
                               500,
                               400,
                               nullptr,
                               nullptr,
                               nullptr,
                               nullptr);
    }
    ~Owner()
    {
        DestroyWindow(hWnd);
        // Destroying the window can leave messages in the queue, and these must not leak into the
        // next case's loops.
        DrainQueue();
    }
    // Wraps the handle for the framework calls, which take a CWnd*.
    CWnd* Wnd() const { return CWnd::FromHandle(hWnd); }
};

// Moves itself during OnInitDialog, as a dialog that knows its place does.
class SelfPlacedDlg : public CDialog {
public:
    // Template id 0: this dialog is only made through CreateIndirect.
    SelfPlacedDlg() : CDialog(0) {}
    virtual BOOL OnInitDialog()
    {
        // The base runs first, so the move below is the last placement made during initialisation.
        // The test checks that nothing afterwards undoes it.
        CDialog::OnInitDialog();
        ::SetWindowPos(m_hWnd, nullptr, 17, 23, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        return TRUE;
    }
};

// A modal dialog that measures itself once its modal loop runs.
class MeasuredDlg : public CDialog {
public:
    // m_rect stays all zero unless the measure message arrives, which makes a missed measurement
    // fail the position checks.
    MeasuredDlg(UINT nID, CWnd* pParent) : CDialog(nID, pParent) {}
    RECT m_rect = {};
    virtual BOOL OnInitDialog()
    {
        CDialog::OnInitDialog();
        // Measuring here directly would happen before the modal loop shows the dialog. Posting
        // defers the measurement until the loop is running.
        PostMessage(WM_UI_MEASURE);
        return TRUE;
    }
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == WM_UI_MEASURE) {
            ::GetWindowRect(m_hWnd, &m_rect);
            // The rect has to be captured before the window ends, because after DoModal returns
            // there is no handle left to ask.
            EndDialog(IDOK);
            return 0;
        }
        return CDialog::WindowProc(message, wParam, lParam);
    }
};

// A template position of 0,0 means centre over the owner. Any other position is kept: either
// relative to the owner's client area, or to the screen with DS_ABSALIGN. This holds for both
// template forms.
TEST(DialogPlacement, ModelessDialogsAreCentredOverTheirOwnerUnlessTheTemplatePlacesThem)
{
    if (!WindowsAvailable())
        GTEST_SKIP() << "no window system";
    const DWORD popup = DS_MODALFRAME | WS_POPUP | WS_CAPTION;
    struct Case {
        const char* what;
        DWORD style;
        short x, y;
        bool extended;
        bool centred;
    } cases[] = {
        {"at 0, 0", popup, 0, 0, false, true},
        {"extended, at 0, 0", popup, 0, 0, true, true},
        {"at 30, 20", popup, 30, 20, false, false},
        {"extended, at 30, 20", popup, 30, 20, true, false},
        {"on the screen at 40, 30", popup | DS_ABSALIGN, 40, 30, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Owner owner;
        std::vector<WORD> tmpl = Template(c.style, c.x, c.y, c.extended);
        CDialog dlg(0);
        // Each case makes a fresh owner, so every check is made against a window at the same known
        // place.
        ASSERT_TRUE(dlg.CreateIndirect(tmpl.data(), owner.Wnd()));
        if (c.centred) {
            EXPECT_TRUE(CentredOver(dlg.m_hWnd, RectOf(owner.hWnd)));
            continue;
        }
        // Where the system put it from the template: its client area x, y
        // dialog units from the owner's client area, or from the screen's
        // corner.
        CRect place(c.x, c.y, 0, 0);
        // Converts the template's dialog units to pixels with this dialog's own font, so it can
        // only be done once the window exists.
        dlg.MapDialogRect(place);
        POINT origin = {0, 0};
        // Without DS_ABSALIGN the template position counts from the owner's client origin; with
        // it, from the screen's 0,0.
        if (!(c.style & DS_ABSALIGN))
            ClientToScreen(owner.hWnd, &origin);
        POINT client = {0, 0};
        ClientToScreen(dlg.m_hWnd, &client);
        // The template position places the dialog's client area, not its frame, so the client
        // origin is what gets compared.
        EXPECT_EQ(client.x, origin.x + place.left);
        EXPECT_EQ(client.y, origin.y + place.top);
        dlg.DestroyWindow();
    }
}

TEST(DialogPlacement, ADialogThatPlacedItselfStaysThere)
{
    if (!WindowsAvailable())
        GTEST_SKIP() << "no window system";
    // The owner is visible, so without the self-placement the dialog would be centred over it
    // instead.
    Owner owner;
    std::vector<WORD> tmpl = Template(DS_MODALFRAME | WS_POPUP | WS_CAPTION, 0, 0);
    SelfPlacedDlg dlg;
    ASSERT_TRUE(dlg.CreateIndirect(tmpl.data(), owner.Wnd()));
    RECT r = RectOf(dlg.m_hWnd);
    // Screen coordinates: this is a top-level popup.
    EXPECT_EQ(r.left, 17);
    EXPECT_EQ(r.top, 23);
}

TEST(DialogPlacement, WithoutAVisibleOwnerTheWorkAreaIsTheCentre)
{
    if (!WindowsAvailable())
        GTEST_SKIP() << "no window system";
    std::vector<WORD> tmpl = Template(DS_MODALFRAME | WS_POPUP | WS_CAPTION, 0, 0);
    {
        Owner hidden(false);
        CDialog dlg(0);
        ASSERT_TRUE(dlg.CreateIndirect(tmpl.data(), hidden.Wnd()));
        // A hidden owner is treated like no owner: the work area of the dialog's monitor is the
        // reference.
        EXPECT_TRUE(CentredOver(dlg.m_hWnd, WorkAreaOf(dlg.m_hWnd)));
    }
    CDialog alone(0);
    ASSERT_TRUE(alone.CreateIndirect(tmpl.data(), nullptr));
    EXPECT_TRUE(CentredOver(alone.m_hWnd, WorkAreaOf(alone.m_hWnd)));
}

TEST(DialogPlacement, ModalDialogsFromResourcesFollowTheSameRule)
{
    if (!WindowsAvailable())
        GTEST_SKIP() << "no window system";
    Owner owner;
    // IDD_UI_PLAIN and IDD_UI_PLACED come from the test resources rather than from Template, which
    // covers the modal, resource-loaded path.
    MeasuredDlg plain(IDD_UI_PLAIN, owner.Wnd());
    ASSERT_EQ(plain.DoModal(), IDOK);
    RECT ownerRect = RectOf(owner.hWnd);
    // The same doubled-centre test as CentredOver. It is done by hand because only the rect
    // captured in MeasuredDlg remains after DoModal.
    int dx = (plain.m_rect.left + plain.m_rect.right) - (ownerRect.left + ownerRect.right);
    int dy = (plain.m_rect.top + plain.m_rect.bottom) - (ownerRect.top + ownerRect.bottom);
    EXPECT_LE(std::abs(dx), 1);
    EXPECT_LE(std::abs(dy), 1);

    // A template with a position keeps it, counted from the owner's client area.
    MeasuredDlg placed(IDD_UI_PLACED, owner.Wnd());
    ASSERT_EQ(placed.DoModal(), IDOK);
    POINT origin = {0, 0};
    ClientToScreen(owner.hWnd, &origin);
    // The bounds are loose because the template's dialog units turn into pixels through the font.
    // A position strictly inside the owner's client area shows that the position was kept and not
    // centred.
    EXPECT_GT(placed.m_rect.left, origin.x);
    EXPECT_GT(placed.m_rect.top, origin.y);
    EXPECT_LT(placed.m_rect.left, origin.x + 100);
    EXPECT_LT(placed.m_rect.top, origin.y + 100);
}

// Near the screen's edge a centred dialog would stick out: it is kept whole
// inside the work area.
TEST(DialogPlacement, ACentredDialogStaysInsideTheWorkArea)
{
    if (!WindowsAvailable())
        GTEST_SKIP() << "no window system";
    // The owner spans -80..40 by -60..30, so its centre is at -20,-15. A dialog centred there
    // would reach past the top-left of the work area, so it is expected to be pushed to the area's
    // left and top.
    HWND owner = CreateWindowExA(
        0, "STATIC", "owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, -80, -60, 120, 90, nullptr, nullptr, nullptr, nullptr);
    std::vector<WORD> tmpl = Template(DS_MODALFRAME | WS_POPUP | WS_CAPTION, 0, 0);
    CDialog dlg(0);
    ASSERT_TRUE(dlg.CreateIndirect(tmpl.data(), CWnd::FromHandle(owner)));
    RECT r = RectOf(dlg.m_hWnd);
    RECT area = WorkAreaOf(dlg.m_hWnd);
    EXPECT_EQ(r.left, area.left);
    EXPECT_EQ(r.top, area.top);
    dlg.DestroyWindow();
    DestroyWindow(owner);
    DrainQueue();
}

// The width and height of an icon's colour image; 0, 0 for no icon.
SIZE IconSize(HICON icon)
{
    SIZE size = {0, 0};
    ICONINFO info = {};
    // A null handle or a failed GetIconInfo both give 0,0.
    if (!icon || !GetIconInfo(icon, &info))
        return size;
    BITMAP bitmap = {};
    // A monochrome icon has no colour bitmap, so its size stays 0,0.
    if (info.hbmColor && GetObjectA(info.hbmColor, sizeof bitmap, &bitmap)) {
        size.cx = bitmap.bmWidth;
        size.cy = bitmap.bmHeight;
    }
    // GetIconInfo hands back bitmaps that the caller owns, so both are deleted on every path past
    // it.
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    return size;
}

HICON IconOf(HWND hWnd, WPARAM which)
{
    // A window with no icon of that kind answers 0, which IconSize turns into 0,0.
    return reinterpret_cast<HICON>(SendMessageA(hWnd, WM_GETICON, which, 0));
}

INT_PTR CALLBACK PlainDialogProc(HWND, UINT message, WPARAM, LPARAM)
{
    // TRUE only for WM_INITDIALOG, so the system sets focus; every other message gets the default
    // handling.
    return message == WM_INITDIALOG;
}

TEST(LoneDialog, WithoutAVisibleOwnerADialogWearsTheProgramsIconAndHasATaskBarButton)
{
    if (!WindowsAvailable())
        GTEST_SKIP() << "no window system";
    // lone is true only for a top-level dialog whose owner is missing or hidden. A child of a
    // hidden window is not lone.
    enum OwnerKind { kNone, kHidden, kVisible };
    const DWORD popup = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;
    struct Case {
        const char* what;
        OwnerKind owner;
        DWORD style;
        bool lone;
    } cases[] = {
        {"no owner", kNone, popup, true},
        {"a hidden owner", kHidden, popup, true},
        {"a visible owner", kVisible, popup, false},
        {"a child of a hidden window", kHidden, WS_CHILD | DS_CONTROL, false},
    };
    // Only the widths from the system metrics are taken; the case checks compare them to both
    // sides of each icon, assuming square icons.
    const int big = GetSystemMetrics(SM_CXICON);
    const int small = GetSystemMetrics(SM_CXSMICON);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An Owner is made even for kNone, but then it is not passed to the dialog.
        Owner owner(c.owner == kVisible);
        std::vector<WORD> tmpl = Template(c.style, 0, 0);
        CDialog dlg(0);
        ASSERT_TRUE(dlg.CreateIndirect(tmpl.data(), c.owner == kNone ? nullptr : owner.Wnd()));
        // WS_EX_APPWINDOW is what gives a window its task-bar button.
        bool button = (GetWindowLongPtrA(dlg.m_hWnd, GWL_EXSTYLE) & WS_EX_APPWINDOW) != 0;
        EXPECT_EQ(button, c.lone);
        SIZE bigSize = IconSize(IconOf(dlg.m_hWnd, ICON_BIG));
        SIZE smallSize = IconSize(IconOf(dlg.m_hWnd, ICON_SMALL));
        EXPECT_EQ(bigSize.cx, c.lone ? big : 0);
        EXPECT_EQ(bigSize.cy, c.lone ? big : 0);
        EXPECT_EQ(smallSize.cx, c.lone ? small : 0);
        EXPECT_EQ(smallSize.cy, c.lone ? small : 0);
        dlg.DestroyWindow();
    }

    // A dialog the system makes (a message box, the file dialog) wears the
    // icon too when it comes up alone.
    std::vector<WORD> tmpl = Template(popup, 0, 0);
    // Made with the raw API and no owner, bypassing CDialog altogether.
    HWND plain = CreateDialogIndirectParamA(
        GetModuleHandleA(nullptr), reinterpret_cast<LPCDLGTEMPLATEA>(tmpl.data()), nullptr, &PlainDialogProc, 0);
    ASSERT_TRUE(plain != nullptr);
    EXPECT_EQ(IconSize(IconOf(plain, ICON_BIG)).cx, big);
    EXPECT_EQ(IconSize(IconOf(plain, ICON_SMALL)).cx, small);
    DestroyWindow(plain);
    DrainQueue();
}

}   // namespace
