# setup's window-free core: the install and uninstall work (built everywhere,
# so its unit tests also run natively) and, on Windows, its store over
# winfile.ini and the registry.
include(${CMAKE_CURRENT_LIST_DIR}/../../shared/names.cmake)
tamrel_library(setup_core SOURCES install.cpp LIBS tamrel_names)
if(WIN32)
  tamrel_library(setup_store SOURCES winstore.cpp LIBS setup_core tamrel_shared advapi32 kernel32)
endif()
