# Helpers shared by every folder's CMakeLists.txt, and the instrumentation of
# the native tree (below the list).
#
#   tamrel_unit_test(NAME SOURCES... [LIBS libs...] [DEPENDS targets...]
#                    [USES resources...])
#       A googletest program. Natively it runs as is (in the instrumented
#       clang tree with the sanitizers' halting options); in the Windows
#       builds it is a console program run under Wine. Its results land in
#       ${TAMREL_RESULTS}/NAME.xml, which scripts/test adds up. USES names
#       what the test shares with every other test on the machine, so that
#       ctest never runs two tests that use the same one at once:
#         screen     it shows windows on the display, reads back what the
#                    display shows, or presses keys and the mouse as the
#                    user would (a window of another test could cover the
#                    pixels or take the keyboard);
#         clipboard  it reads or writes the clipboard.
#   tamrel_e2e_test(NAME SOURCES... [LIBS libs...] [DEPENDS targets...]
#                   [USES resources...])
#       Like a unit test, linked with the window automation library, labelled
#       e2e; it needs the X display that scripts/test provides, uses the
#       screen and runs alone. Windows trees only.
#   tamrel_whole_program(NAME OPTIONS options... SOURCES... [LIBS libs...])
#       A program built whole from its sources: the libraries named and every
#       library they link, googletest too, compiled again into it with
#       exactly the compile and link options given (and the warnings), none
#       of the tree's own. For instrumentation that cannot share a program
#       with the tree's, and for figures that must not carry it.
#   tamrel_thread_test(NAME SOURCES... [LIBS libs...])
#       In the native clang tree only: unit tests of code that runs threads,
#       built whole with the thread sanitizer, which cannot share a program
#       with the address sanitizer of the rest of the tree; stops at the
#       first data race it finds.
#   tamrel_fuzz_test(NAME SOURCES... [LIBS libs...] [ARGS libFuzzer options...])
#       In the native clang tree only: a fuzzer over the instrumented
#       libraries, run briefly over its seeds in tests/fuzz/corpus/NAME less
#       "_fuzz"; new inputs go to a scratch corpus in the build tree (listed
#       first), so the repository's corpus is only read.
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
set(TAMREL_WARNINGS -Wall -Wextra -Wno-unused-parameter)
set(TAMREL_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
set(TAMREL_THREAD_SANITIZER_FLAGS -fsanitize=thread -fno-omit-frame-pointer)

# The native clang tree is instrumented whole, before any folder is added:
# every library, program and test of it carries the address and
# undefined-behaviour sanitizers and the fuzzers' coverage, whichever
# folder defines it first.
if(NOT WIN32 AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  set(TAMREL_NATIVE_SANITIZED ON)
  add_compile_options(${TAMREL_SANITIZER_FLAGS} -fsanitize=fuzzer-no-link)
  add_link_options(${TAMREL_SANITIZER_FLAGS})
endif()

set(TAMREL_TEST_RESOURCES screen clipboard)

function(tamrel_unit_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS;DEPENDS;USES" ${ARGN})
  add_executable(${name} ${T_UNPARSED_ARGUMENTS} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest_main)
  if(WIN32)
    target_link_libraries(${name} PRIVATE ${TAMREL_WIN32_LIBS})
  endif()
  if(T_DEPENDS)
    add_dependencies(${name} ${T_DEPENDS})
  endif()
  foreach(resource ${T_USES})
    if(NOT resource IN_LIST TAMREL_TEST_RESOURCES)
      message(FATAL_ERROR "${name} uses \"${resource}\", which is none of: ${TAMREL_TEST_RESOURCES}")
    endif()
  endforeach()
  if(WIN32)
    # The program runs under Wine, which reads Windows paths.
    set(xml "Z:${TAMREL_RESULTS}/${name}.xml")
  else()
    set(xml "${TAMREL_RESULTS}/${name}.xml")
  endif()
  add_test(NAME ${name} COMMAND ${name} --gtest_output=xml:${xml})
  set_tests_properties(${name} PROPERTIES LABELS unit TIMEOUT 900)
  if(T_USES)
    set_tests_properties(${name} PROPERTIES RESOURCE_LOCK "${T_USES}")
  endif()
  if(TAMREL_NATIVE_SANITIZED)
    set_tests_properties(${name} PROPERTIES ENVIRONMENT
      "ASAN_OPTIONS=halt_on_error=1:detect_leaks=1;UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1")
  endif()
endfunction()

function(tamrel_e2e_test name)
  if(NOT WIN32)
    message(FATAL_ERROR "${name}: end-to-end tests drive Windows programs and belong to the Windows trees")
  endif()
  cmake_parse_arguments(T "" "" "SOURCES;LIBS;DEPENDS;USES" ${ARGN})
  tamrel_unit_test(${name} ${T_UNPARSED_ARGUMENTS} SOURCES ${T_SOURCES}
                   LIBS tamrel_auto ${T_LIBS} DEPENDS ${T_DEPENDS} USES screen ${T_USES})
  set_tests_properties(${name} PROPERTIES LABELS e2e RUN_SERIAL TRUE)
endfunction()

function(tamrel_whole_program name)
  cmake_parse_arguments(T "" "" "OPTIONS;SOURCES;LIBS" ${ARGN})
  set(sources ${T_SOURCES} ${T_UNPARSED_ARGUMENTS})
  set(includes "")
  set(interface "")
  set(pending ${T_LIBS})
  set(seen "")
  while(pending)
    list(POP_FRONT pending lib)
    if(NOT TARGET ${lib})
      continue()   # a system library, linked as the libraries name it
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
  # Only these options: the tree's own cannot join them.
  list(REMOVE_DUPLICATES interface)
  set_property(TARGET ${name} PROPERTY COMPILE_OPTIONS ${TAMREL_WARNINGS} ${interface} ${T_OPTIONS})
  set_property(TARGET ${name} PROPERTY LINK_OPTIONS ${T_OPTIONS})
endfunction()

function(tamrel_thread_test name)
  if(WIN32 OR NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    return()
  endif()
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  tamrel_whole_program(${name} OPTIONS ${TAMREL_THREAD_SANITIZER_FLAGS}
    SOURCES ${T_SOURCES} ${T_UNPARSED_ARGUMENTS} LIBS ${T_LIBS} GTest::gtest_main)
  add_test(NAME ${name} COMMAND ${name} --gtest_output=xml:${TAMREL_RESULTS}/${name}.xml)
  set_tests_properties(${name} PROPERTIES LABELS unit TIMEOUT 900 ENVIRONMENT "TSAN_OPTIONS=halt_on_error=1")
endfunction()

function(tamrel_fuzz_test name)
  if(NOT TAMREL_NATIVE_SANITIZED)
    return()
  endif()
  cmake_parse_arguments(T "" "" "SOURCES;LIBS;ARGS" ${ARGN})
  add_executable(${name} ${T_SOURCES} ${T_UNPARSED_ARGUMENTS})
  target_link_libraries(${name} PRIVATE ${T_LIBS})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  string(REGEX REPLACE "_fuzz$" "" corpus ${name})
  set(scratch ${CMAKE_BINARY_DIR}/fuzz-corpus/${corpus})
  file(MAKE_DIRECTORY ${scratch})
  add_test(NAME ${name} COMMAND ${name} ${T_ARGS} -print_final_stats=1
    ${scratch} ${CMAKE_SOURCE_DIR}/tests/fuzz/corpus/${corpus})
  set_tests_properties(${name} PROPERTIES LABELS fuzz TIMEOUT 300)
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
