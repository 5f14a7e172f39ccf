// The dialog template of each Utility, in its order. Resource ids are the
// window layer's, so the table lives here rather than beside the rest of a
// utility's row in core/dispatch.cpp.
#ifndef OMBRIX_UTILITYDIALOGS_H
#define OMBRIX_UTILITYDIALOGS_H

#include "core/dispatch.h"
#include "resource.h"

const int kUtilityDialog[kUtilityCount] = {IDD_CSPLIT, IDD_DU, IDD_FILETYPE, IDD_SPLIT, IDD_STRINGS, IDD_TAIL, IDD_WC};

#endif
