# Shared helpers for the project's targets: warnings, include roots and folder libraries.

set(QK_ROOT ${PROJECT_SOURCE_DIR})

# Warnings are errors in our own code only; third-party headers come in as SYSTEM.
function(qk_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wno-unused-parameter
    -Wno-missing-field-initializers -Wno-restrict -Werror)
endfunction()

# Adds <parent>/<name> for every listed folder that has a CMakeLists.txt yet.
macro(qk_add_subdirs parent)
  foreach(dir ${ARGN})
    if(EXISTS ${QK_ROOT}/${parent}/${dir}/CMakeLists.txt)
      add_subdirectory(${parent}/${dir})
    endif()
  endforeach()
endmacro()

# qk_library(NAME DEPS a b c): a static library from every .cpp below the current folder.
function(qk_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()  # a folder being started; nothing to build yet
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${QK_ROOT} ${QK_ROOT}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  qk_warnings(${name})
endfunction()

# qk_test(NAME DEPS a b c): one GoogleTest binary from every .cpp below the current folder.
function(qk_test name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE QK_RESOURCES_DIR="${QK_ROOT}/resources"
    QK_SOURCE_DIR="${QK_ROOT}")
  qk_warnings(${name})
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()
