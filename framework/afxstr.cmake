# The string classes (afxstr.h) on their own: window free, so every tree
# takes them in, and window-free code links them without the rest of the
# framework.
tamrel_library(tamrel_afxstr SOURCES afxstr.cpp)
