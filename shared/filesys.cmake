# The file-system seam of shared/filesys.h, the side of the system being
# built for, with the failures tests ask of it (stepfault.h). Window free,
# so any tree (native ones included) can take it in.
tamrel_library(tamrel_filesys SOURCES stepfault.cpp WINDOWS filesys_win.cpp NATIVE filesys_posix.cpp
               WINDOWS_LIBS kernel32)
