# The tests' support libraries, for every tree and every folder that needs
# them: the one scratch directory of the unit and end-to-end tests
# (tamrel_tempdir, which needs nothing else), and the helpers every
# program's unit tests share (tamrel_unit_support); tests/<program> folders
# add only what is their own.
tamrel_library(tamrel_tempdir SOURCES tempdir.cpp)
tamrel_library(tamrel_unit_support SOURCES unit_support.cpp LIBS tamrel_tempdir tamrel_shared GTest::gtest)
# The harness that makes every write, flush, cut, close and replacement of
# an operation fail in turn (fault_sweep.h), for the tests of every program.
include(${CMAKE_CURRENT_LIST_DIR}/../../shared/filesys.cmake)
tamrel_library(tamrel_fault_sweep SOURCES fault_sweep.cpp LIBS tamrel_filesys GTest::gtest)
