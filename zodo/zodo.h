// zodo, the pager: the application object.
#ifndef ZODO_ZODO_H
#define ZODO_ZODO_H

#include "afxwin.h"
#include "toolapp.h"

class CZodoApp : public CSuiteApp {
public:
    CZodoApp();
    virtual BOOL InitInstance();

private:
    void ShowMainFrame(CWnd* frame);
};

#endif
