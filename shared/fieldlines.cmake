# The line cutter that quarn's patterns and vantic's scripts share. Window
# free and runtime free, so any tree (native ones included) can take it in.
tamrel_library(tamrel_fieldlines SOURCES fieldlines.cpp)
