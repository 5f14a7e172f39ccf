# vantic's window-free engine (compiler, execution cycle, file driver), kept
# apart from the windows so that the unit tests link it alone, natively too.
include(${CMAKE_CURRENT_LIST_DIR}/../../shared/fieldlines.cmake)
tamrel_library(vantic_core SOURCES compile.cpp execute.cpp editfiles.cpp vregex.cpp textio.cpp
               LIBS regex tamrel_fieldlines tamrel_shared)
