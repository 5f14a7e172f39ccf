# quarn's window-free search, kept apart from the windows so that the unit
# tests can link it alone.
include(${CMAKE_CURRENT_LIST_DIR}/../../shared/fieldlines.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/../../shared/workers.cmake)
tamrel_library(quarn_core SOURCES search.cpp fastscan.cpp scanfs.cpp LIBS tamrel_shared regex tamrel_fieldlines tamrel_workers)
