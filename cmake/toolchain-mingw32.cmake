# 32-bit Windows programs, built with the mingw-w64 posix-thread compilers.
set(TAMREL_MINGW_PROCESSOR i686)
include(${CMAKE_CURRENT_LIST_DIR}/mingw.cmake)
# Tests of this build run under a 32-bit Wine: scripts/test puts the private
# one of scripts/wine32 first on PATH for them.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../scripts/wine-exec)
