# The browser build's libraries: what scripts/web-deps built into QK_WEB_PREFIX with emcc, as
# the same target names the desktop build gets from its packages. No epoxy: GL comes from the
# GLES 3 headers (engine/platform/GlApi.h) and the browser's WebGL 2.
if(NOT QK_WEB_PREFIX)
  message(FATAL_ERROR "QK_WEB_PREFIX: the folder scripts/web-deps installed into")
endif()
set(QK_WEB_INCLUDE ${QK_WEB_PREFIX}/include)

function(qk_web_library name)
  cmake_parse_arguments(ARG "" "" "LIBS;INCLUDES;DEFINES" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set(libs)
  foreach(lib ${ARG_LIBS})
    list(APPEND libs ${QK_WEB_PREFIX}/lib/lib${lib}.a)
  endforeach()
  set_target_properties(${name} PROPERTIES INTERFACE_LINK_LIBRARIES "${libs}"
    INTERFACE_INCLUDE_DIRECTORIES "${QK_WEB_INCLUDE};${ARG_INCLUDES}"
    INTERFACE_COMPILE_DEFINITIONS "${ARG_DEFINES}")
endfunction()

qk_web_library(Threads::Threads)
qk_web_library(SQLite::SQLite3 LIBS sqlite3)
qk_web_library(ZLIB::ZLIB LIBS z)
qk_web_library(nlohmann_json::nlohmann_json)
qk_web_library(fmt::fmt DEFINES FMT_HEADER_ONLY)
qk_web_library(glm::glm)
qk_web_library(SDL2::SDL2 LIBS SDL2 INCLUDES ${QK_WEB_INCLUDE}/SDL2)
qk_web_library(PkgConfig::EPOXY)
qk_web_library(PkgConfig::BULLET LIBS BulletDynamics BulletCollision LinearMath INCLUDES ${QK_WEB_INCLUDE}/bullet)
qk_web_library(PkgConfig::SDL2_MIXER LIBS SDL2_mixer INCLUDES ${QK_WEB_INCLUDE}/SDL2)

# This libc++ has only <experimental/coroutine>; cmake/web/include brings it into std.
# Exceptions are caught (stored files that do not parse are reported, not fatal).
add_compile_options(-fexceptions -Wno-deprecated-experimental-coroutine)
include_directories(SYSTEM ${QK_ROOT}/cmake/web/include)
add_link_options(-fexceptions)
