// Tests of the toolbar and the status bar in a real frame: button states
// from the commands' update handlers, tool tips from the prompt strings,
// the status bar's message pane around a menu and its key indicators.
#include <gtest/gtest.h>

#include <string>

#include "afxwin.h"
#include "framework_test.h"
#include "window_test_support.h"

namespace {

// Read by OnUpdateOne at each idle update; SetUp puts them back to enabled and unchecked before
// every test.
BOOL g_oneEnabled = TRUE;
int g_oneCheck = 0;

class ToolFrame : public CFrameWnd {
public:
    CToolBar m_wndToolBar;
    CStatusBar m_wndStatusBar;

    afx_msg void OnOne() {}
    afx_msg void OnTwo() {}
    afx_msg void OnUpdateOne(CCmdUI* pCmdUI)
    {
        pCmdUI->Enable(g_oneEnabled);
        pCmdUI->SetCheck(g_oneCheck);
    }
    DECLARE_MESSAGE_MAP()
};

// ID_TB_TWO has a command handler but no update handler and ID_TB_THREE has neither; the state and
// tip tests rely on that difference.
BEGIN_MESSAGE_MAP(ToolFrame, CFrameWnd)
    ON_COMMAND(ID_TB_ONE, OnOne)
    ON_UPDATE_COMMAND_UI(ID_TB_ONE, OnUpdateOne)
    ON_COMMAND(ID_TB_TWO, OnTwo)
END_MESSAGE_MAP()

const UINT kButtons[] = {ID_TB_ONE, ID_SEPARATOR, ID_TB_TWO, ID_TB_THREE, ID_SEPARATOR};
// The leading ID_SEPARATOR is the message pane (index 0, "Ready"); the key indicators follow at
// indices 1 to 3.
const UINT kIndicators[] = {ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL};

struct Toolbars : ::testing::Test {
    ToolFrame* frame = nullptr;
    void SetUp() override
    {
        if (!WindowsAvailable())
            GTEST_SKIP() << "no window system";
        g_oneEnabled = TRUE;
        g_oneCheck = 0;
        // Only the window is destroyed in TearDown; the frame object is never deleted here because
        // destroying it frees it.
        frame = new ToolFrame;   // deletes itself when destroyed
        ASSERT_TRUE(
            frame->CreateEx(0, AFX_WNDFRAME_CLASS, "tools", WS_OVERLAPPEDWINDOW, 0, 0, 500, 300, nullptr, nullptr));
        ASSERT_TRUE(frame->m_wndToolBar.Create(frame, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_TOOLTIPS));
        ASSERT_TRUE(frame->m_wndToolBar.LoadBitmap(IDB_TEST_TOOLBAR));
        ASSERT_TRUE(frame->m_wndToolBar.SetButtons(kButtons, 5));
        ASSERT_TRUE(frame->m_wndStatusBar.Create(frame));
        ASSERT_TRUE(frame->m_wndStatusBar.SetIndicators(kIndicators, 4));
        frame->RecalcLayout();
    }
    void TearDown() override
    {
        if (frame && frame->m_hWnd)
            frame->DestroyWindow();
        DrainQueue();
    }
    LRESULT ButtonState(UINT id) const { return frame->m_wndToolBar.SendMessage(TB_GETSTATE, id, 0); }
    // SB_GETTEXT gives the text length in the low word and the pane's drawing type in the high
    // word, so only LOWORD sizes the string.
    std::string Pane(int index) const
    {
        char text[128] = "";
        LRESULT length =
            frame->m_wndStatusBar.SendMessage(SB_GETTEXTA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text));
        return std::string(text, LOWORD(length));
    }
};

TEST_F(Toolbars, ButtonsAndGapsKeepTheirOrder)
{
    CToolBar& bar = frame->m_wndToolBar;
    ASSERT_EQ(bar.GetCount(), 5);
    const UINT expected[] = {ID_TB_ONE, ID_SEPARATOR, ID_TB_TWO, ID_TB_THREE, ID_SEPARATOR};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(bar.GetItemID(i), expected[i]) << i;
    EXPECT_EQ(bar.CommandToIndex(ID_TB_THREE), 3);
    EXPECT_EQ(bar.CommandToIndex(ID_TB_FOUR), -1);
    // Gaps take no image: the button after the first gap has the second.
    TBBUTTON button = {};
    // Index 2 is ID_TB_TWO: ID_TB_ONE took image 0 and the separator took none, so it gets image
    // 1.
    bar.SendMessage(TB_GETBUTTON, 2, reinterpret_cast<LPARAM>(&button));
    EXPECT_EQ(button.iBitmap, 1);
}

TEST_F(Toolbars, ButtonStatesFollowTheUpdateHandlerAtIdleTime)
{
    // Only the enabled and checked bits are compared. The last row repeats the first to show that
    // a cleared check and a re-enable are both written back, not left over from the row before.
    const struct {
        BOOL enabled;
        int check;
        LRESULT state;
    } cases[] = {
        {TRUE, 0, TBSTATE_ENABLED},
        {FALSE, 0, 0},
        {TRUE, 1, TBSTATE_ENABLED | TBSTATE_CHECKED},
        {FALSE, 1, TBSTATE_CHECKED},
        {TRUE, 0, TBSTATE_ENABLED},
    };
    for (const auto& c : cases) {
        g_oneEnabled = c.enabled;
        g_oneCheck = c.check;
        // Called directly so the handler runs without waiting for the message loop to go idle.
        frame->OnIdleUpdateCmdUI();
        EXPECT_EQ(ButtonState(ID_TB_ONE) & (TBSTATE_ENABLED | TBSTATE_CHECKED), c.state) << c.enabled << "/" << c.check;
    }
    // A handled command without an update handler is enabled, one nobody
    // handles is disabled.
    EXPECT_TRUE(ButtonState(ID_TB_TWO) & TBSTATE_ENABLED);
    // No command handler for ID_TB_THREE, so the idle update disables its button.
    EXPECT_FALSE(ButtonState(ID_TB_THREE) & TBSTATE_ENABLED);
}

TEST_F(Toolbars, ToolTipIsThePromptAfterTheNewline)
{
    const struct {
        UINT id;
        const char* tip;
    } cases[] = {{ID_TB_ONE, "First"}, {ID_TB_TWO, ""}, {ID_TB_THREE, ""}};
    for (const auto& c : cases) {
        // szText is preset to "stale" so the test fails if the frame leaves the buffer untouched.
        // The expectations need ID_TB_ONE's string to have "First" after its newline, ID_TB_TWO's
        // prompt to give no tip, and ID_TB_THREE to have no string.
        NMTTDISPINFOA info = {};
        info.hdr.hwndFrom = nullptr;
        info.hdr.idFrom = c.id;
        info.hdr.code = TTN_GETDISPINFOA;
        lstrcpyA(info.szText, "stale");
        // Sent to the frame, not to the toolbar: the frame answers TTN_GETDISPINFO from the id in
        // idFrom.
        frame->SendMessage(WM_NOTIFY, c.id, reinterpret_cast<LPARAM>(&info));
        EXPECT_STREQ(info.lpszText, c.tip) << c.id;

        // The wide request must give the same text; lpszText may be left null, so it is read as an
        // empty string.
        NMTTDISPINFOW wide = {};
        wide.hdr.idFrom = c.id;
        wide.hdr.code = TTN_GETDISPINFOW;
        frame->SendMessage(WM_NOTIFY, c.id, reinterpret_cast<LPARAM>(&wide));
        char narrow[80] = "";
        WideCharToMultiByte(
            CP_ACP, 0, wide.lpszText ? wide.lpszText : L"", -1, narrow, sizeof(narrow), nullptr, nullptr);
        EXPECT_STREQ(narrow, c.tip) << c.id;
    }
}

TEST_F(Toolbars, MessagePaneShowsThePromptWhileAMenuItemIsSelected)
{
    EXPECT_EQ(Pane(0), "Ready");
    HMENU menu = CreatePopupMenu();
    const struct {
        UINT id;
        UINT flags;
        const char* text;
    } cases[] = {
        {ID_TB_ONE, MF_HILITE, "Do the first thing"},
        {ID_TB_TWO, MF_HILITE, "Do the second thing"},
        {ID_TB_THREE, MF_HILITE, ""},
        {0, MF_POPUP | MF_HILITE, ""},
    };
    for (const auto& c : cases) {
        // While an item is highlighted the message pane shows the prompt without the tip; an item
        // with no string and a popup both clear it to "".
        frame->SendMessage(WM_MENUSELECT, MAKEWPARAM(c.id, c.flags), reinterpret_cast<LPARAM>(menu));
        EXPECT_EQ(Pane(0), c.text) << c.id;
    }
    // The menu closes.
    frame->SendMessage(WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
    EXPECT_EQ(Pane(0), "Ready");
    DestroyMenu(menu);
}

TEST_F(Toolbars, KeyIndicatorsFollowTheKeyboard)
{
    // SetKeyboardState changes this thread's key table, so it is saved here and put back at the
    // end of the test.
    BYTE saved[256];
    GetKeyboardState(saved);
    const struct {
        bool caps, num, scroll;
        const char* capsText;
        const char* numText;
        const char* scrollText;
    } cases[] = {
        {true, false, false, "CAP", "", ""},
        {false, true, true, "", "NUM", "SCRL"},
        {false, false, false, "", "", ""},
    };
    for (const auto& c : cases) {
        BYTE keys[256];
        memcpy(keys, saved, sizeof(keys));
        // A value of 1 sets only the toggle bit: the key counts as locked, not held down.
        keys[VK_CAPITAL] = c.caps ? 1 : 0;
        keys[VK_NUMLOCK] = c.num ? 1 : 0;
        keys[VK_SCROLL] = c.scroll ? 1 : 0;
        SetKeyboardState(keys);
        frame->OnIdleUpdateCmdUI();
        EXPECT_EQ(Pane(1), c.capsText);
        EXPECT_EQ(Pane(2), c.numText);
        EXPECT_EQ(Pane(3), c.scrollText);
    }
    SetKeyboardState(saved);
}

TEST_F(Toolbars, ViewToolbarHidesItAndTheViewTakesItsRoom)
{
    HWND hPane = MakeViewPane(frame->m_hWnd);
    frame->RecalcLayout();
    RECT bar, pane;
    GetWindowRect(frame->m_wndToolBar.m_hWnd, &bar);
    GetWindowRect(hPane, &pane);
    EXPECT_EQ(pane.top, bar.bottom);
    // The View command hides the bar and lays out again, so the view's top moves up to where the
    // bar's top was.
    frame->SendMessage(WM_COMMAND, ID_VIEW_TOOLBAR, 0);
    EXPECT_FALSE(GetWindowLongPtrA(frame->m_wndToolBar.m_hWnd, GWL_STYLE) & WS_VISIBLE);
    RECT moved;
    GetWindowRect(hPane, &moved);
    EXPECT_EQ(moved.top, bar.top);
    // The status bar stays below the view.
    RECT status;
    GetWindowRect(frame->m_wndStatusBar.m_hWnd, &status);
    EXPECT_EQ(moved.bottom, status.top);
}

}   // namespace
