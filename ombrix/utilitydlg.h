// What the utility dialogs have in common: Help opens the utility's topic,
// OK reads the fields, refuses a missing input with a message and otherwise
// runs the utility under the wait cursor and closes; the dialogs with a
// directory-list picker name it (picker.h), and those with a Browse button
// the field it fills.
#ifndef OMBRIX_UTILITYDLG_H
#define OMBRIX_UTILITYDLG_H

#include "afxwin.h"
#include "dispatch.h"
#include "picker.h"

class CUtilityDlg : public CPickerDlg {
public:
    // The dialog of utility: its template and Help topic come from the
    // utility's row of g_utilityTable and kUtilityDialog. browseField, when given, is the field
    // the dialog's Browse button fills (its map binds the button to
    // OnBrowse).
    explicit CUtilityDlg(Utility utility, CString* browseField = nullptr);

    // The whole run of the utility from the dialog's fields.
    virtual void Run() = 0;

protected:
    // The message OK shows instead of running, or null when the fields
    // are complete.
    virtual const char* MissingInput() const = 0;

    virtual void OnOK();

    afx_msg void OnBrowse();
    afx_msg void OnHelp();

    DECLARE_MESSAGE_MAP()

private:
    Utility m_utility;
    CString* m_browseField;
};

#endif
