# The tool library the programs compile in: messages, the output text with
# its spill file, the input file list, View and Save As, byte scans and the
# block line reader. Window free but for the list copy (Windows only), so
# the native tree takes it in too, with the stand-in for the runtime's
# Windows names (crtnames_posix.cpp) in place of the runtime's own.
include(${CMAKE_CURRENT_LIST_DIR}/names.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/filesys.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/../framework/afxstr.cmake)
tamrel_library(tamrel_shared
               SOURCES message.cpp currentdir.cpp outtext.cpp fileout.cpp filelist.cpp outcommands.cpp bytes.cpp linereader.cpp
               WINDOWS listcopy.cpp
               NATIVE crtnames_posix.cpp
               LIBS tamrel_afxstr tamrel_names tamrel_filesys
               WINDOWS_LIBS user32 kernel32)
