# 32-bit Windows programs. Compiled only: this Wine has no 32-bit support.
set(TAMREL_MINGW_PROCESSOR i686)
include(${CMAKE_CURRENT_LIST_DIR}/mingw.cmake)
set(TAMREL_NO_RUN ON)
