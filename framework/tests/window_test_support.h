// Helpers of the tests that make real windows in their own process.
#ifndef FRAMEWORK_WINDOW_TEST_SUPPORT_H
#define FRAMEWORK_WINDOW_TEST_SUPPORT_H

#include <windows.h>

#include "afxres.h"

// True when windows can be made here (a display is there); window tests
// skip otherwise.
inline bool WindowsAvailable()
{
    HWND probe = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    if (!probe)
        return false;
    DestroyWindow(probe);
    return true;
}

// A plain child in the frame's view place (AFX_IDW_PANE_FIRST), for tests
// of how a frame lays out its bars around its view.
inline HWND MakeViewPane(HWND frame)
{
    return CreateWindowExA(0,
                           "STATIC",
                           "",
                           WS_CHILD | WS_VISIBLE,
                           0,
                           0,
                           1,
                           1,
                           frame,
                           reinterpret_cast<HMENU>(static_cast<UINT_PTR>(AFX_IDW_PANE_FIRST)),
                           nullptr,
                           nullptr);
}

// Removes what a destroyed main window leaves in the queue (WM_QUIT), so one
// test does not end the next one's loops.
inline void DrainQueue()
{
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message != WM_QUIT)
            DispatchMessageA(&msg);
    }
}

#endif
