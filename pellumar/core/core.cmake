# pellumar's window-free core: listing, launchers, calendar, copy, drive
# figures. It builds natively too, its file-system calls behind platform.h:
# the plain ones on the tool library's filesys seam (platform_files.cpp),
# the shell's own (the system's wildcard search, 8.3 aliases, file identity,
# devices, the current directory, a case-only rename) in platform_win.cpp
# and platform_posix.cpp. The copy writes its files through fileout.
include(${CMAKE_CURRENT_LIST_DIR}/../../shared/names.cmake)
tamrel_library(pellumar_core
               SOURCES listing.cpp launch.cpp calendar.cpp filecopy.cpp drive.cpp platform_files.cpp
               WINDOWS platform_win.cpp registry_win.cpp
               NATIVE platform_posix.cpp
               LIBS tamrel_shared tamrel_names
               WINDOWS_LIBS advapi32 kernel32)
