// Resource ids of the Search dialog that the pager and the hex viewer share
// (viewersearchdlg.h). Each program's .rc holds its own template (the
// pager's also asks which text is searched) with these ids.
#ifndef TAMREL_SEARCHRES_H
#define TAMREL_SEARCHRES_H

#define IDD_SEARCH              103
#define IDC_SEARCH_PATTERN      101
#define IDC_SEARCH_ANCHOR_START 102
#define IDC_SEARCH_ANCHOR_END   103
#define IDC_SEARCH_IGNORE_CASE  104

#endif
