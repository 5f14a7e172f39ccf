# Helpers shared by every folder's CMakeLists.txt.
#
#   tamrel_unit_test(NAME SOURCES... [LIBS libs...])
#       A googletest program. Natively it runs as is; in the Windows builds it
#       is a console program run under Wine. Its results land in
#       ${TAMREL_RESULTS}/NAME.xml, which scripts/test adds up.
#   tamrel_e2e_test(NAME SOURCES... [DEPENDS targets...])
#       Like a unit test, linked with the window automation library, labelled
#       e2e; it needs the X display that scripts/test provides.
#   tamrel_sanitized_test(NAME SOURCES... [INCLUDE dir] [LIBS libs...])
#       In the native clang tree only: unit tests again over an instrumented
#       copy of the code under test (its sources among SOURCES), stopping at
#       the first report of the address or undefined-behaviour sanitizer.
#   tamrel_thread_test(NAME SOURCES... [LIBS libs...] [FILTER gtest-filter])
#       In the native clang tree only: unit tests of code that runs threads,
#       built whole (the libraries named and every library they link, from
#       their sources, googletest too) with the thread sanitizer, which
#       cannot share a program with the address sanitizer of the rest of the
#       tree; stops at the first data race it finds.
#   tamrel_program(NAME SOURCES... [LIBS libs...])
#       A Windows GUI program (sources may include its .rc file); in the
#       native tree, where only the programs' cores build, nothing.
#   tamrel_library(NAME SOURCES... [WINDOWS sources...] [NATIVE sources...]
#                  [LIBS libs...] [WINDOWS_LIBS libs...])
#       A static library of window-free code (a program's core, a piece of
#       the tool library), defined once however many folders include the
#       file that names it. The sources are named from the folder of that
#       file, which is on the users' include path; the WINDOWS ones join in
#       the Windows trees, the NATIVE ones in the others.

set(TAMREL_RESULTS ${CMAKE_BINARY_DIR}/test-results)
file(MAKE_DIRECTORY ${TAMREL_RESULTS})

set(TAMREL_WIN32_LIBS comctl32 comdlg32 shell32 advapi32 winspool gdi32 user32 kernel32)

function(tamrel_unit_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS;DEPENDS" ${ARGN})
  add_executable(${name} ${T_UNPARSED_ARGUMENTS} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest_main)
  if(WIN32)
    target_link_libraries(${name} PRIVATE ${TAMREL_WIN32_LIBS})
  endif()
  if(T_DEPENDS)
    add_dependencies(${name} ${T_DEPENDS})
  endif()
  if(NOT TAMREL_NO_RUN)
    if(WIN32)
      # The program runs under Wine, which reads Windows paths.
      set(xml "Z:${TAMREL_RESULTS}/${name}.xml")
    else()
      set(xml "${TAMREL_RESULTS}/${name}.xml")
    endif()
    add_test(NAME ${name} COMMAND ${name} --gtest_output=xml:${xml})
    set_tests_properties(${name} PROPERTIES LABELS unit TIMEOUT 900)
  endif()
endfunction()

function(tamrel_e2e_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS;DEPENDS" ${ARGN})
  tamrel_unit_test(${name} ${T_UNPARSED_ARGUMENTS} SOURCES ${T_SOURCES}
                   LIBS tamrel_auto ${T_LIBS} DEPENDS ${T_DEPENDS})
  if(NOT TAMREL_NO_RUN)
    set_tests_properties(${name} PROPERTIES LABELS e2e RUN_SERIAL TRUE)
  endif()
endfunction()

set(TAMREL_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)

function(tamrel_sanitized_test name)
  if(WIN32 OR NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    return()
  endif()
  cmake_parse_arguments(T "" "INCLUDE" "LIBS" ${ARGN})
  tamrel_unit_test(${name} ${T_UNPARSED_ARGUMENTS} LIBS ${T_LIBS})
  if(T_INCLUDE)
    target_include_directories(${name} PRIVATE ${T_INCLUDE})
  endif()
  target_compile_options(${name} PRIVATE ${TAMREL_SANITIZER_FLAGS})
  target_link_options(${name} PRIVATE ${TAMREL_SANITIZER_FLAGS})
  if(NOT TAMREL_NO_RUN)
    set_tests_properties(${name} PROPERTIES ENVIRONMENT
      "ASAN_OPTIONS=halt_on_error=1:detect_leaks=1;UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1")
  endif()
endfunction()

set(TAMREL_THREAD_SANITIZER_FLAGS -fsanitize=thread -fno-omit-frame-pointer)

function(tamrel_thread_test name)
  if(WIN32 OR NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    return()
  endif()
  cmake_parse_arguments(T "" "FILTER" "SOURCES;LIBS" ${ARGN})
  set(sources ${T_SOURCES} ${T_UNPARSED_ARGUMENTS})
  set(includes "")
  set(interface "")
  set(pending ${T_LIBS})
  set(seen "")
  while(pending)
    list(POP_FRONT pending lib)
    if(NOT TARGET ${lib})
      continue()
    endif()
    get_target_property(aliased ${lib} ALIASED_TARGET)
    if(aliased)
      set(lib ${aliased})
    endif()
    if(lib IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${lib})
    get_target_property(type ${lib} TYPE)
    if(NOT type STREQUAL "STATIC_LIBRARY")
      continue()
    endif()
    get_target_property(dir ${lib} SOURCE_DIR)
    get_target_property(own ${lib} SOURCES)
    foreach(source ${own})
      if(NOT IS_ABSOLUTE ${source})
        set(source ${dir}/${source})
      endif()
      list(APPEND sources ${source})
    endforeach()
    foreach(property INCLUDE_DIRECTORIES INTERFACE_INCLUDE_DIRECTORIES)
      get_target_property(dirs ${lib} ${property})
      if(dirs)
        list(APPEND includes ${dirs})
      endif()
    endforeach()
    get_target_property(options ${lib} INTERFACE_COMPILE_OPTIONS)
    if(options)
      list(APPEND interface ${options})
    endif()
    get_target_property(links ${lib} LINK_LIBRARIES)
    if(links)
      list(APPEND pending ${links})
    endif()
  endwhile()
  list(REMOVE_DUPLICATES sources)
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE ${includes})
  find_package(Threads REQUIRED)
  target_link_libraries(${name} PRIVATE Threads::Threads)
  # Only the thread sanitizer: the tree's own sanitizers cannot join it.
  list(REMOVE_DUPLICATES interface)
  set_property(TARGET ${name} PROPERTY COMPILE_OPTIONS
    -Wall -Wextra -Wno-unused-parameter ${interface} ${TAMREL_THREAD_SANITIZER_FLAGS})
  set_property(TARGET ${name} PROPERTY LINK_OPTIONS ${TAMREL_THREAD_SANITIZER_FLAGS})
  if(NOT TAMREL_NO_RUN)
    set(args --gtest_output=xml:${TAMREL_RESULTS}/${name}.xml)
    if(T_FILTER)
      list(APPEND args --gtest_filter=${T_FILTER})
    endif()
    add_test(NAME ${name} COMMAND ${name} ${args})
    set_tests_properties(${name} PROPERTIES LABELS unit TIMEOUT 900 ENVIRONMENT "TSAN_OPTIONS=halt_on_error=1")
  endif()
endfunction()

function(tamrel_program name)
  if(NOT WIN32)
    return()
  endif()
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} WIN32 ${T_UNPARSED_ARGUMENTS} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} ${TAMREL_WIN32_LIBS})
  # windres reports no dependencies, so a changed icon or bitmap beside the
  # script would leave the program with the old picture.
  foreach(source ${T_UNPARSED_ARGUMENTS} ${T_SOURCES})
    if(source MATCHES "\\.rc$")
      file(GLOB art CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.ico ${CMAKE_CURRENT_SOURCE_DIR}/*.bmp)
      set_source_files_properties(${source} PROPERTIES OBJECT_DEPENDS "${art}")
    endif()
  endforeach()
endfunction()

function(tamrel_library name)
  if(TARGET ${name})
    return()
  endif()
  cmake_parse_arguments(T "" "" "SOURCES;WINDOWS;NATIVE;LIBS;WINDOWS_LIBS" ${ARGN})
  set(sources ${T_SOURCES})
  if(WIN32)
    list(APPEND sources ${T_WINDOWS})
    list(APPEND T_LIBS ${T_WINDOWS_LIBS})
  else()
    list(APPEND sources ${T_NATIVE})
  endif()
  list(TRANSFORM sources PREPEND ${CMAKE_CURRENT_LIST_DIR}/)
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_LIST_DIR})
  if(T_LIBS)
    target_link_libraries(${name} PUBLIC ${T_LIBS})
  endif()
endfunction()
