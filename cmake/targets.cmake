# Every folder is one target made of the folder's sources, so adding a file needs no edit here.

function(xiangqi_add_folders)
  foreach(pattern IN LISTS ARGN)
    file(GLOB lists CONFIGURE_DEPENDS ${pattern}/CMakeLists.txt)
    foreach(list IN LISTS lists)
      cmake_path(GET list PARENT_PATH folder)
      add_subdirectory(${folder})
    endforeach()
  endforeach()
endfunction()

# xiangqi_library(<name> [PUBLIC <libraries>...] [PRIVATE <libraries>...])
# The static library xq_<name>: all of the folder except the programs' *main.cpp.
function(xiangqi_library name)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "" "PUBLIC;PRIVATE")
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS *.cpp)
  list(FILTER sources EXCLUDE REGEX "main\\.cpp$")
  add_library(xq_${name} STATIC ${sources})
  cmake_path(GET CMAKE_CURRENT_SOURCE_DIR PARENT_PATH include_root)
  target_include_directories(xq_${name} PUBLIC ${include_root})
  target_link_libraries(xq_${name} PUBLIC ${ARG_PUBLIC} PRIVATE ${ARG_PRIVATE})
endfunction()

# xiangqi_program(<name> <source> <libraries>...)
# Every executable stands in bin/, because each finds its companions and the assets from there.
function(xiangqi_program name source)
  add_executable(${name} ${source})
  target_link_libraries(${name} PRIVATE ${ARGN})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
endfunction()

# xiangqi_tests(<name> <libraries>...)
# The test program <name>_tests: all of the folder.
function(xiangqi_tests name)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS *.cpp)
  xiangqi_program(${name}_tests "${sources}" ${ARGN} GTest::gmock_main)
  target_include_directories(${name}_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  # Optimising test bodies costs far more time than it saves.
  target_compile_options(${name}_tests PRIVATE -O0)
  gtest_discover_tests(${name}_tests TEST_PREFIX ${name}. DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                       NO_PRETTY_VALUES PROPERTIES TIMEOUT 300)
endfunction()

# xiangqi_benchmark(<name> <libraries>...)
# The program <name>_bench from <name>_bench.cpp. Figures from a sanitized build would mean nothing.
function(xiangqi_benchmark name)
  if(NOT XIANGQI_SANITIZE)
    xiangqi_program(${name}_bench ${name}_bench.cpp ${ARGN})
  endif()
endfunction()

# xiangqi_hot_code(<target>)
# For code that lives in short loops, such as those over the four directions, which only -O3 unrolls.
function(xiangqi_hot_code target)
  if(NOT XIANGQI_SANITIZE)
    target_compile_options(${target} PRIVATE $<$<CONFIG:Release>:-O3>)
  endif()
endfunction()
