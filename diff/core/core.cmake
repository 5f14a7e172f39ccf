# diff's window-free work (line, byte and directory comparison, the command
# line presets), kept apart from the windows so the unit tests link it alone.
tamrel_library(diff_core SOURCES linediff.cpp dircmp.cpp cmdline.cpp LIBS tamrel_shared)
