# The tool library the programs compile in: messages, the output text with
# its spill file, the input file list, View and Save As, byte scans and the
# block line reader. Window free but for the list copy (Windows only), so
# the native tree takes it in too, with the stand-in for the runtime's
# Windows names (sysio.cpp) in place of the runtime's own.
include(${CMAKE_CURRENT_LIST_DIR}/names.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/filesys.cmake)
if(NOT TARGET tamrel_shared)
  set(TAMREL_SHARED_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/message.cpp
    ${CMAKE_CURRENT_LIST_DIR}/outtext.cpp
    ${CMAKE_CURRENT_LIST_DIR}/fileout.cpp
    ${CMAKE_CURRENT_LIST_DIR}/filelist.cpp
    ${CMAKE_CURRENT_LIST_DIR}/viewfile.cpp
    ${CMAKE_CURRENT_LIST_DIR}/bytescan.cpp
    ${CMAKE_CURRENT_LIST_DIR}/linereader.cpp
  )
  if(WIN32)
    list(APPEND TAMREL_SHARED_SOURCES ${CMAKE_CURRENT_LIST_DIR}/listcopy.cpp)
  else()
    list(APPEND TAMREL_SHARED_SOURCES ${CMAKE_CURRENT_LIST_DIR}/sysio.cpp)
  endif()
  add_library(tamrel_shared STATIC ${TAMREL_SHARED_SOURCES})
  target_include_directories(tamrel_shared PUBLIC ${CMAKE_CURRENT_LIST_DIR})
  target_link_libraries(tamrel_shared PUBLIC tamrel_afxstr tamrel_names tamrel_filesys)
  if(WIN32)
    target_link_libraries(tamrel_shared PUBLIC user32 kernel32)
  endif()
endif()
