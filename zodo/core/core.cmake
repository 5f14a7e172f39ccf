# The pager's window-free core: text and line index, rendering, the
# arithmetic of rows, scrolling and pages, the start-up line, search,
# marks, line-range copy and the settings. It builds natively and for
# Windows, so that its unit tests run under the sanitizers. The tool
# library's byte scan cuts the lines; the file is read through the file
# system's seam, loaded and cut on every processor. Search compiles and
# matches through the suite's engine; search, marks and printed pages share
# their core with the hex viewer.
include(${CMAKE_CURRENT_LIST_DIR}/../../shared/viewcore.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/../../shared/filesys.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/../../shared/workers.cmake)
tamrel_library(zodo_core
               SOURCES lineindex.cpp system.cpp render.cpp layout.cpp startup.cpp search.cpp marks.cpp
                       linecopy.cpp options.cpp
               WINDOWS options_win.cpp
               LIBS tamrel_shared tamrel_filesys tamrel_workers regex tamrel_viewcore)
