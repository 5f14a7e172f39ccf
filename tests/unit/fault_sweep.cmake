# The harness that makes every write, flush, cut, close and replacement of
# an operation fail in turn (fault_sweep.h), for the tests of every program.
if(NOT TARGET tamrel_fault_sweep)
  add_library(tamrel_fault_sweep STATIC ${CMAKE_CURRENT_LIST_DIR}/fault_sweep.cpp)
  target_include_directories(tamrel_fault_sweep PUBLIC ${CMAKE_CURRENT_LIST_DIR})
  target_link_libraries(tamrel_fault_sweep PUBLIC tamrel_filesys GTest::gtest)
endif()
