/*
 * Fills a picker list from the process's current directory and walks the disk on double clicks by
 * changing the current drive or directory. CPickerDlg keeps the list, style and target strings
 * that UsePicker hands it, and routes its start-up and double clicks to the free functions. The
 * Browse functions wrap the system's Open dialog and return the chosen path in lower case.
 */
#include "picker.h"

#include <direct.h>

#include "names.h"

void FillDirList(CListBox& list, bool withFiles)
{
    list.ResetContent();
    // DDL_EXCLUSIVE keeps ordinary files out, so only the files form lists them next to drives and
    // directories.
    list.Dir(withFiles ? (DDL_DRIVES | DDL_DIRECTORY) : (DDL_EXCLUSIVE | DDL_DRIVES | DDL_DIRECTORY), "*.*");
}


// A drive is listed as "[-x-]". Only that exact shape with a letter is a
// drive: a directory whose name starts with '-' ("[-old]") is a directory.
void EnterDirListEntry(const CString& entry)
{
    if (entry.GetLength() < 2)
        return;
    // Drops the first and last characters: "[-c-]" becomes "-c-", "[sub]" becomes "sub".
    CString name = entry.Mid(1, entry.GetLength() - 2);
    int letter = name.GetLength() == 3 ? LowerLetter(name[1]) : 0;
    if (letter >= 'a' && letter <= 'z' && name[0] == '-' && name[2] == '-') {
        // The runtime numbers drives from 1, so 'c' becomes 3.
        _chdrive(letter - 'a' + 1);
        return;
    }
    _chdir(name);
}

void PickFileListEntry(const CString& entry, CString& files)
{
    if (entry.IsEmpty())
        return;
    if (entry[0] == '[') {
        EnterDirListEntry(entry);
        files.Empty();
        return;
    }
    if (!files.IsEmpty())
        files += " ";
    files += entry;
}

void OnDirListDoubleClick(CDialog& dialog, CListBox& list, const DirListStyle& style, CString& directory,
                          CString* files)
{
    // The fields are read in first so the write-back at the end does not put stale values over
    // what the user typed.
    dialog.UpdateData(TRUE);
    int selected = list.GetCurSel();
    if (selected < 0)
        return;
    CString entry;
    list.GetText(selected, entry);
    // Without a files string even the files form only enters entries.
    if (style.withFiles && files)
        PickFileListEntry(entry, *files);
    else
        EnterDirListEntry(entry);
    directory = CurrentDirectory();
    if (style.lowerCase)
        directory.MakeLower();
    // The listing is of the current directory, so it is rebuilt after every walk.
    FillDirList(list, style.withFiles);
    dialog.UpdateData(FALSE);
}

CPickerDlg::CPickerDlg(UINT nIDTemplate, CWnd* pParent) : CDialog(nIDTemplate, pParent) {}

void CPickerDlg::UsePicker(CListBox& list, const DirListStyle& style, CString& directory, CString* files)
{
    m_pickerList = &list;
    m_pickerStyle = style;
    m_pickerDirectory = &directory;
    m_pickerFiles = files;
}

BOOL CPickerDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (m_pickerList)
        FillDirList(*m_pickerList, m_pickerStyle.withFiles);
    return TRUE;
}

void CPickerDlg::OnDblclkDirList()
{
    // Does nothing until UsePicker has named a list.
    if (m_pickerList)
        OnDirListDoubleClick(*this, *m_pickerList, m_pickerStyle, *m_pickerDirectory, m_pickerFiles);
}

bool BrowseForFile(CWnd* parent, CString& target)
{
    CFileDialog dlg(TRUE, nullptr, "*.*", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, nullptr, parent);
    if (dlg.DoModal() != IDOK)
        return false;
    target = dlg.GetPathName();
    target.MakeLower();
    return true;
}

void BrowseIntoField(CDialog& dialog, CString& field)
{
    CString path;
    if (!BrowseForFile(&dialog, path))
        return;
    dialog.UpdateData(TRUE);
    field = path;
    dialog.UpdateData(FALSE);
}
