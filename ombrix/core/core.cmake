# ombrix's window-free work (dispatch rules and the utilities' engines), kept
# apart from the windows so the unit tests can link it alone. The text
# utilities build everywhere; disk usage and the dispatch rules are Windows'
# own. The strings engine is strscan.*: a header named strings.h would
# shadow the C library's own for every file that has this folder on its
# include path.
tamrel_library(ombrix_core
               SOURCES wc.cpp samefile.cpp filetype.cpp split.cpp strscan.cpp csplit.cpp tail.cpp
               WINDOWS dispatch.cpp du.cpp
               LIBS tamrel_shared regex
               WINDOWS_LIBS advapi32)
