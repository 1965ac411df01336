# Shared helpers for the project's targets: warnings, include roots and folder libraries.

set(QK_ROOT ${PROJECT_SOURCE_DIR})

option(QK_WERROR "Treat warnings in our own code as errors (the presets and CI turn it on)" OFF)

# Warnings in our own code only; third-party headers come in as SYSTEM.
function(qk_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wno-unused-parameter
    -Wno-missing-field-initializers $<$<CXX_COMPILER_ID:GNU>:-Wno-restrict> $<$<BOOL:${QK_WERROR}>:-Werror>)
endfunction()

# qk_include_root(TARGET FOLDER): TARGET's headers are found as "<folder>/X.h" (the game's folders
# without their "src/" prefix) through a folder of its own in the build tree that holds nothing but
# a link to FOLDER. A library therefore sees only its own headers and those of what it links
# (include roots travel with PUBLIC links), so an include that runs up a layer fails to compile.
function(qk_include_root target folder)
  string(REGEX REPLACE "^src/" "" name ${folder})
  set(root ${CMAKE_BINARY_DIR}/include_roots/${target})
  get_filename_component(parent ${root}/${name} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  if(NOT IS_SYMLINK ${root}/${name})
    file(CREATE_LINK ${QK_ROOT}/${folder} ${root}/${name} SYMBOLIC)
  endif()
  target_include_directories(${target} PUBLIC ${root})
endfunction()

# qk_record_layer(TARGET FOLDER DEPS...): notes a library's folder and its direct links to our own
# libraries, for the layering test's table (tests/layering writes them out), so it cannot drift.
function(qk_record_layer target folder)
  set(links "")
  foreach(dep ${ARGN})
    if(dep MATCHES "^(eng|qk)_")
      list(APPEND links ${dep})
    endif()
  endforeach()
  list(JOIN links "," links)
  set_property(GLOBAL APPEND PROPERTY QK_LAYERS "${folder} ${target} ${links}")
endfunction()

# qk_library(NAME DEPS a b c): a static library from every .cpp below the current folder.
function(qk_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  # A web/ folder holds the browser build's own sources (Emscripten's APIs).
  if(NOT EMSCRIPTEN)
    list(FILTER sources EXCLUDE REGEX "/web/[^/]*$")
  endif()
  if(NOT sources)
    message(FATAL_ERROR "qk_library(${name}): no .cpp files in ${CMAKE_CURRENT_SOURCE_DIR}")
  endif()
  add_library(${name} STATIC ${sources})
  file(RELATIVE_PATH folder ${QK_ROOT} ${CMAKE_CURRENT_SOURCE_DIR})
  qk_include_root(${name} ${folder})
  qk_record_layer(${name} ${folder} ${ARG_DEPS})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  qk_warnings(${name})
endfunction()

# qk_test(NAME DEPS a b c [SOURCES x.cpp y.cpp]): one GoogleTest binary, from the listed sources
# or else from every .cpp in the current folder (sub-folders are suites of their own). It sees the shared helpers in tests/support.
function(qk_test name)
  cmake_parse_arguments(ARG "" "" "DEPS;SOURCES" ${ARGN})
  set(sources ${ARG_SOURCES})
  if(NOT sources)
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  if(NOT sources)
    message(FATAL_ERROR "qk_test(${name}): no .cpp files in ${CMAKE_CURRENT_SOURCE_DIR}")
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} qk_test_support GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE QK_RESOURCES_DIR="${QK_ROOT}/resources"
    QK_SOURCE_DIR="${QK_ROOT}")
  qk_warnings(${name})
  # Value-parameterised cases are named by their generator or index, not by their raw bytes.
  gtest_discover_tests(${name} NO_PRETTY_VALUES DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()

# qk_keep_libraries_loaded(TARGET): in a LeakSanitizer build, the target never unloads a library
# (cmake/sanitizer/KeepLibrariesLoaded.cpp); in other builds nothing changes.
function(qk_keep_libraries_loaded target)
  if(CMAKE_CXX_FLAGS MATCHES "sanitize=[a-z,]*address")
    target_sources(${target} PRIVATE ${QK_ROOT}/cmake/sanitizer/KeepLibrariesLoaded.cpp)
  endif()
endfunction()
