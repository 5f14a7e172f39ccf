# trevak's window-free work (formats, listing, extraction, writing), kept
# apart from the windows so that it builds natively and the unit tests and
# the fuzzer link it alone. Files are opened, listed and removed through the
# shared seam; they are replaced, and a stream that loses data reports it,
# through the tool library.
include(${CMAKE_CURRENT_LIST_DIR}/../../shared/names.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/../../shared/filesys.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/../../shared/workers.cmake)
tamrel_library(trevak_core
               SOURCES arcformat.cpp arcname.cpp arcreader.cpp arcextract.cpp arcwrite.cpp arcfs_stream.cpp
               WINDOWS arcfs_win.cpp
               NATIVE arcfs_posix.cpp
               LIBS tamrel_filesys tamrel_shared tamrel_names tamrel_workers)
