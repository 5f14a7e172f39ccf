#include "zodo.h"

#include "mainfrm.h"
#include "resource.h"
#include "settings.h"
#include "startup.h"
#include "toolapp.h"
#include "zododoc.h"
#include "zodoview.h"

CZodoApp theApp;

CZodoApp::CZodoApp()
{
    // "c:\my files\a.txt" with its quotes names the file within them.
    m_nQuoteHandling = AFX_QUOTES_STRIP;
}

void CZodoApp::ShowMainFrame(CWnd* frame)
{
    frame->ShowWindow(m_nCmdShow);
    frame->UpdateWindow();
}

BOOL CZodoApp::InitInstance()
{
    CAppProfile profile(this);
    const zodo::WindowPosition position = zodo::ReadPosition(profile);

    SetDialogBkColor(RGB(192, 192, 192), RGB(0, 0, 0));
    LoadStdProfileSettings(4);

    AddDocTemplate(new CMultiDocTemplate(
        IDR_ZODOTYPE, RUNTIME_CLASS(CZodoDoc), RUNTIME_CLASS(CMDIChildWnd), RUNTIME_CLASS(CZodoView)));

    CMainFrame* frame = new CMainFrame;
    if (!frame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE)) {
        delete frame;
        return FALSE;
    }
    if (position.IsSet())
        frame->MoveWindow(
            position.left, position.top, position.right - position.left, position.bottom - position.top, FALSE);
    m_pMainWnd = frame;
    frame->DragAcceptFiles(TRUE);

    // Views take their fonts from these when they are made.
    ReadDisplaySettings(this);

    zodo::StartRequest start = zodo::ClassifyCommandLine(m_lpCmdLine);
    // Without a file the frame first shows once the Open dialog has gone, as
    // the hex viewer's does. A frame shown before the dialog is never the
    // window manager's focus (the dialog takes it at once), so when the
    // dialog goes the manager hands the focus back to the window that had it
    // before, another program's, and the keys typed next are that
    // program's. A window that shows anew is given the focus.
    if (start.kind != zodo::StartKind::OpenDialog)
        ShowMainFrame(frame);
    switch (start.kind) {
    case zodo::StartKind::OpenDialog: {
        CFileDialog dlg(TRUE, nullptr, "*.*", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, nullptr);
        const bool chosen = dlg.DoModal() == IDOK;
        ShowMainFrame(frame);
        // The system may have handed the activation to another window when
        // the dialog went; the frame takes it.
        frame->SetForegroundWindow();
        if (chosen) {
            OpenDocumentFile(dlg.GetPathName());
            frame->PostMessage(WM_COMMAND, ID_WINDOW_TILE_HORZ);
        }
        break;
    }
    case zodo::StartKind::Print:
        g_printMode = 1;
        OpenDocumentFile(start.path.c_str());
        frame->PostMessage(WM_COMMAND, ID_WINDOW_TILE_HORZ);
        frame->PostMessage(WM_COMMAND, ID_FILE_PRINT);
        break;
    case zodo::StartKind::Open:
        OpenDocumentFile(start.path.c_str());
        frame->PostMessage(WM_COMMAND, ID_WINDOW_TILE_HORZ);
        break;
    }
    return TRUE;
}
