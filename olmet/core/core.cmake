# olmet's window-free core (rows, scrolling, search, marks, printing layout,
# loading), kept apart from the windows so that the unit tests link it alone,
# natively too. The file is read through the file system's seam.
include(${CMAKE_CURRENT_LIST_DIR}/../../shared/viewcore.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/../../shared/filesys.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/../../shared/workers.cmake)
tamrel_library(olmet_core SOURCES hexrows.cpp hexfile.cpp
               LIBS regex tamrel_viewcore tamrel_names tamrel_filesys tamrel_workers)
