/*
 * Drives the program under test through real input and reads back focus, capture, pixels, list
 * selections and log files. Keys and mouse events go through SendInput, which delivers them to the
 * foreground window, so most entry points first raise the target's top-level window and wait, by
 * polling, until the system grants it. Mouse points are given in the window's client coordinates
 * and scaled to absolute positions on the primary screen. A drag takes three calls in order:
 * PressMouseAt, any number of DragMouseTo, then ReleaseMouseAt. The log helpers read the whole
 * file again on each look.
 */
#include "auto_input.h"

#include <algorithm>
#include <sstream>

namespace tamrel_auto {
namespace {

// GetAncestor returns null for a handle that is no longer a window, so the window's own handle is
// kept then and callers always have something to name in a message.
HWND TopLevel(const Window& window)
{
    HWND top = GetAncestor(window.hwnd(), GA_ROOT);
    return top ? top : window.hwnd();
}

// Keys that the keyboard sends with the extended flag; without it the
// system reads them as the keypad's keys.
bool IsExtendedKey(WORD vk)
{
    switch (vk) {
    case VK_DELETE:
    case VK_INSERT:
    case VK_HOME:
    case VK_END:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
    case VK_APPS:
    case VK_RCONTROL:
    case VK_RMENU:
        return true;
    default:
        return false;
    }
}

// The scan code comes from the current keyboard layout's mapping of the virtual key; the extended
// flag is added only for the keys IsExtendedKey lists.
INPUT Key(WORD vk, bool up)
{
    INPUT input = {};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = vk;
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyA(vk, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = (up ? KEYEVENTF_KEYUP : 0) | (IsExtendedKey(vk) ? KEYEVENTF_EXTENDEDKEY : 0);
    return input;
}

}   // namespace

// Each look checks first, then asks for the foreground and checks again; SetForegroundWindow may
// be refused, so the wait retries until it is granted or the timeout throws AutoError naming the
// window.
void BringToForeground(const Window& window, DWORD timeoutMs)
{
    HWND top = TopLevel(window);
    WaitUntil(
        [&] {
            if (GetForegroundWindow() == top)
                return true;
            SetForegroundWindow(top);
            return GetForegroundWindow() == top;
        },
        "the foreground to be " + Window(top).Describe(),
        timeoutMs);
}

void PressKey(const Window& window, WORD vk, int modifiers)
{
    // The key lands on whatever control has the focus in the raised window's thread, not
    // necessarily on `window` itself.
    BringToForeground(window);
    TypeKey(vk, modifiers);
}

// Modifier bits are 1 Shift, 2 Ctrl, 4 Alt; they go down in that order and come up in reverse,
// e.g. modifiers 3 with 'A' gives Shift, Ctrl, A down, A up, Ctrl, Shift up. One SendInput call
// carries every event, so no other input falls between them.
void TypeKey(WORD vk, int modifiers)
{
    std::vector<INPUT> inputs;
    const WORD mods[] = {VK_SHIFT, VK_CONTROL, VK_MENU};
    for (int i = 0; i < 3; ++i)
        if (modifiers & (1 << i))
            inputs.push_back(Key(mods[i], false));
    inputs.push_back(Key(vk, false));
    inputs.push_back(Key(vk, true));
    for (int i = 2; i >= 0; --i)
        if (modifiers & (1 << i))
            inputs.push_back(Key(mods[i], true));
    // A count short of all events throws AutoError with both numbers.
    UINT sent = SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
    if (sent != inputs.size())
        throw AutoError("SendInput sent " + std::to_string(sent) + " of " + std::to_string(inputs.size()) +
                        " key events");
}

POINT ClickMouse(const Window& window, int x, int y, WORD button)
{
    BringToForeground(window);
    POINT point = {x, y};
    ClientToScreen(window.hwnd(), &point);
    // Absolute positions run from 0 to 65535 across the primary screen.
    int width = GetSystemMetrics(SM_CXSCREEN);
    int height = GetSystemMetrics(SM_CYSCREEN);
    INPUT inputs[3] = {};
    for (INPUT& input : inputs) {
        input.type = INPUT_MOUSE;
        // MulDiv rounds, e.g. x 512 on a 1024-pixel screen gives 512 * 65535 / 1023, about 32800.
        input.mi.dx = MulDiv(point.x, 65535, width - 1);
        input.mi.dy = MulDiv(point.y, 65535, height - 1);
    }
    // Any button other than VK_RBUTTON gives a left click. The return value is the screen point
    // that was clicked.
    bool right = button == VK_RBUTTON;
    inputs[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    inputs[1].mi.dwFlags = MOUSEEVENTF_ABSOLUTE | (right ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_LEFTDOWN);
    inputs[2].mi.dwFlags = MOUSEEVENTF_ABSOLUTE | (right ? MOUSEEVENTF_RIGHTUP : MOUSEEVENTF_LEFTUP);
    UINT sent = SendInput(3, inputs, sizeof(INPUT));
    if (sent != 3)
        throw AutoError("SendInput sent " + std::to_string(sent) + " of 3 mouse events");
    return point;
}

namespace {

// One absolute mouse event at a client point of window.
void SendMouse(const Window& window, int x, int y, DWORD flags)
{
    POINT point = {x, y};
    ClientToScreen(window.hwnd(), &point);
    int width = GetSystemMetrics(SM_CXSCREEN);
    int height = GetSystemMetrics(SM_CYSCREEN);
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dx = MulDiv(point.x, 65535, width - 1);
    input.mi.dy = MulDiv(point.y, 65535, height - 1);
    // Every event also moves to the point, so a press or release always happens where the caller
    // asked, even if the pointer moved since.
    input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | flags;
    if (SendInput(1, &input, sizeof(INPUT)) != 1)
        throw AutoError("SendInput did not send a mouse event");
}

}   // namespace

// Leaves the left button down; DragMouseTo and ReleaseMouseAt do not raise the window again, so it
// must still be in the foreground from this press.
void PressMouseAt(const Window& window, int x, int y)
{
    BringToForeground(window);
    SendMouse(window, x, y, 0);
    SendMouse(window, x, y, MOUSEEVENTF_LEFTDOWN);
}

void DragMouseTo(const Window& window, int x, int y)
{
    SendMouse(window, x, y, 0);
}

void ReleaseMouseAt(const Window& window, int x, int y)
{
    SendMouse(window, x, y, 0);
    SendMouse(window, x, y, MOUSEEVENTF_LEFTUP);
}

// Capture is kept per thread, so it is read from the GUI thread that owns the window; empty when
// that thread cannot be found or queried, or when no window of it holds the capture.
Window CaptureOf(const Window& window)
{
    GUITHREADINFO info = {};
    info.cbSize = sizeof info;
    DWORD thread = GetWindowThreadProcessId(window.hwnd(), nullptr);
    if (!thread || !GetGUIThreadInfo(thread, &info))
        return Window();
    return Window(info.hwndCapture);
}

// Sending WM_PAINT runs the paint handler in the program's thread and returns only after it
// finished; no answer within the limit throws.
void WaitPainted(const Window& window, DWORD timeoutMs)
{
    DWORD_PTR result = 0;
    if (!SendMessageTimeoutA(window.hwnd(), WM_PAINT, 0, 0, SMTO_NORMAL, timeoutMs, &result))
        throw AutoError("timed out waiting for " + window.Describe() + " to paint");
}

// The stock font is selected into the screen DC only long enough to measure it, then the old
// object is put back before release; if GetTextMetricsA fails the metrics stay all zero.
TEXTMETRICA StockFontMetrics(int stockObject)
{
    HDC screen = GetDC(nullptr);
    if (!screen)
        throw AutoError("no screen device context");
    HGDIOBJ old = SelectObject(screen, GetStockObject(stockObject));
    TEXTMETRICA metrics = {};
    GetTextMetricsA(screen, &metrics);
    SelectObject(screen, old);
    ReleaseDC(nullptr, screen);
    return metrics;
}

// Reads the screen, not the window, so another window on top is what is read; the result is in
// COLORREF order (0x00BBGGRR), unlike Pixels' 0xRRGGBB.
COLORREF ScreenPixel(const Window& window, int x, int y)
{
    POINT point = {x, y};
    ClientToScreen(window.hwnd(), &point);
    HDC screen = GetDC(nullptr);
    if (!screen)
        throw AutoError("no screen device context");
    COLORREF colour = GetPixel(screen, point.x, point.y);
    ReleaseDC(nullptr, screen);
    return colour;
}

// Same per-thread lookup as CaptureOf, for the focus window.
Window FocusOf(const Window& window)
{
    GUITHREADINFO info = {};
    info.cbSize = sizeof info;
    DWORD thread = GetWindowThreadProcessId(window.hwnd(), nullptr);
    if (!thread || !GetGUIThreadInfo(thread, &info))
        return Window();
    return Window(info.hwndFocus);
}

void WaitFocus(const Window& expected, DWORD timeoutMs)
{
    WaitUntil([&] { return FocusOf(expected) == expected; }, "the focus on " + expected.Describe(), timeoutMs);
}

// "#32768" is the system class of menu windows.
bool IsPopupMenu(const Window& window)
{
    return window.Visible() && window.ClassName() == "#32768";
}

Window WaitPopupMenu(const Process& process, DWORD timeoutMs)
{
    return process.WaitWindow(IsPopupMenu, "a pop-up menu", timeoutMs);
}

// The first descendant with the id, in the order Descendants lists them; empty when none.
Window FindDescendant(const Window& window, int id)
{
    for (const Window& w : window.Descendants())
        if (w.Id() == id)
            return w;
    return Window();
}

// The assignment inside the check keeps the window that ended the wait, which is returned.
Window WaitDescendant(const Window& window, int id, DWORD timeoutMs)
{
    Window found;
    WaitUntil([&] { return static_cast<bool>(found = FindDescendant(window, id)); },
              "a control with id " + std::to_string(id) + " in " + window.Describe(),
              timeoutMs);
    return found;
}

// Asks line by line until `count` selected lines are found or the lines end; a single-selection
// list answers LB_ERR here, which as DWORD_PTR is the largest value, so every line is asked.
std::vector<int> SelectedIndices(const Window& list)
{
    DWORD_PTR count = 0;
    if (!SendMessageTimeoutA(list.hwnd(), LB_GETSELCOUNT, 0, 0, SMTO_NORMAL, kTimeoutMs, &count))
        throw AutoError("no answer to LB_GETSELCOUNT from " + list.Describe());
    std::vector<int> indices;
    for (size_t i = 0; i < list.Items().size() && indices.size() < count; ++i) {
        DWORD_PTR selected = 0;
        SendMessageTimeoutA(list.hwnd(), LB_GETSEL, i, 0, SMTO_NORMAL, kTimeoutMs, &selected);
        // LB_GETSEL answers a positive number for a selected line, 0 for an unselected one and
        // LB_ERR on error.
        if (selected > 0 && selected != static_cast<DWORD_PTR>(LB_ERR))
            indices.push_back(static_cast<int>(i));
    }
    return indices;
}

// Clears every line (index -1) first, then selects the first entry matching each name; an unknown
// name throws with earlier lines already selected and no notification sent.
void SelectItems(const Window& list, const std::vector<std::string>& items)
{
    std::vector<std::string> all = list.Items();
    DWORD_PTR ignored = 0;
    SendMessageTimeoutA(list.hwnd(), LB_SETSEL, FALSE, -1, SMTO_NORMAL, kTimeoutMs, &ignored);
    for (const std::string& item : items) {
        auto it = std::find(all.begin(), all.end(), item);
        if (it == all.end())
            throw AutoError("no entry \"" + item + "\" in " + list.Describe());
        SendMessageTimeoutA(list.hwnd(), LB_SETSEL, TRUE, it - all.begin(), SMTO_NORMAL, kTimeoutMs, &ignored);
    }
    // One LBN_SELCHANGE for the whole change, sent so that the handler has run on return.
    SendMessageTimeoutA(list.Parent().hwnd(),
                        WM_COMMAND,
                        MAKEWPARAM(list.Id(), LBN_SELCHANGE),
                        reinterpret_cast<LPARAM>(list.hwnd()),
                        SMTO_NORMAL,
                        kTimeoutMs,
                        &ignored);
}

// A missing or unreadable file gives no lines; a trailing '\r' is dropped so CRLF and LF logs read
// alike, and a last line without a newline still counts.
std::vector<std::string> ReadLogLines(const std::string& path)
{
    std::vector<std::string> lines;
    std::string bytes;
    if (!TryReadFileBytes(path, &bytes))
        return lines;
    std::istringstream in(bytes);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// A trailing '*' makes `line` a prefix, so "open *" matches "open a.txt"; otherwise the match is
// exact. Returns every line read at the match, and on timeout the AutoError lists the lines last
// read.
std::vector<std::string> WaitLogLine(const std::string& path, const std::string& line, DWORD timeoutMs)
{
    bool prefix = !line.empty() && line.back() == '*';
    std::string wanted = prefix ? line.substr(0, line.size() - 1) : line;
    std::vector<std::string> lines;
    bool found = PollUntil(
        [&] {
            lines = ReadLogLines(path);
            for (const std::string& l : lines)
                if (prefix ? l.compare(0, wanted.size(), wanted) == 0 : l == wanted)
                    return true;
            return false;
        },
        timeoutMs);
    if (!found) {
        std::string all;
        for (const std::string& l : lines)
            all += "\n  " + l;
        throw AutoError("timed out waiting for the line \"" + line + "\" in " + path + "; it holds:" + all);
    }
    return lines;
}

}   // namespace tamrel_auto
