# The core the pager and the hex viewer share (shared/viewcore.h): window
# free, so it builds in every tree. Search compiles through the suite's
# regular-expression engine, which the including tree has made.
include(${CMAKE_CURRENT_LIST_DIR}/names.cmake)
tamrel_library(tamrel_viewcore SOURCES viewcore.cpp LIBS regex tamrel_names)
