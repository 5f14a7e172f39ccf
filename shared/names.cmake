# The name folding and wildcard matching of shared/names.h. Window free and
# runtime free, so any tree (native ones included) can take it in.
tamrel_library(tamrel_names SOURCES names.cpp)
