# Work spread over the processors (shared/workers.h). Window free and runtime
# free, so any tree (native ones included) can take it in.
if(NOT TARGET tamrel_workers)
  add_library(tamrel_workers STATIC ${CMAKE_CURRENT_LIST_DIR}/workers.cpp)
  target_include_directories(tamrel_workers PUBLIC ${CMAKE_CURRENT_LIST_DIR})
  find_package(Threads REQUIRED)
  target_link_libraries(tamrel_workers PUBLIC Threads::Threads)
endif()
