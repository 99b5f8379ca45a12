# The browser build's libraries under the names the desktop build finds them by. tools/build-web
# builds SDL2, zlib, Bullet, SQLite and SQLiteCpp for wasm into QM_WEB_DEPS; the header-only
# ones (GLM, nlohmann-json, fmt, stb) come through its folder of links; GL is the browser's WebGL2.
set(QM_WEB_DEPS "" CACHE PATH "Libraries built for wasm by tools/build-web")
set(QM_WEB_PAGE_DIR "${CMAKE_BINARY_DIR}/page" CACHE PATH "Where the page is put together")
if(NOT EXISTS "${QM_WEB_DEPS}/lib/libSDL2.a")
  message(FATAL_ERROR "No wasm libraries in '${QM_WEB_DEPS}': run tools/build-web")
endif()

# emscripten's linker runs node tools that find acorn in Debian's node folder only.
set_property(GLOBAL PROPERTY RULE_LAUNCH_LINK "env NODE_PATH=/usr/share/nodejs")

# JS exceptions: the save code and nlohmann-json's parse errors need them.
add_compile_options(-fexceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)

function(qm_web_library name)
  cmake_parse_arguments(L "" "" "LIBS;INCLUDES;DEFINES" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${name} PROPERTIES INTERFACE_LINK_LIBRARIES "${L_LIBS}"
    INTERFACE_INCLUDE_DIRECTORIES "${L_INCLUDES}" INTERFACE_COMPILE_DEFINITIONS "${L_DEFINES}")
endfunction()

set(d ${QM_WEB_DEPS})
qm_web_library(SDL2::SDL2 LIBS ${d}/lib/libSDL2.a INCLUDES ${d}/include/SDL2)
qm_web_library(SQLiteCpp LIBS "${d}/lib/libSQLiteCpp.a;${d}/lib/libsqlite3.a" INCLUDES ${d}/include)
qm_web_library(glm::glm INCLUDES ${d}/headers)
qm_web_library(nlohmann_json::nlohmann_json INCLUDES ${d}/headers)
qm_web_library(fmt::fmt INCLUDES ${d}/headers DEFINES FMT_HEADER_ONLY)
# GL calls go straight to WebGL2; the game's <epoxy/gl.h> is a shim over the GLES3 header.
qm_web_library(PkgConfig::EPOXY INCLUDES ${PROJECT_SOURCE_DIR}/web/include)
qm_web_library(ZLIB::ZLIB LIBS ${d}/lib/libz.a INCLUDES ${d}/include)
set(BULLET_INCLUDE_DIRS ${d}/include/bullet)
set(BULLET_LIBRARIES ${d}/lib/libBulletDynamics.a ${d}/lib/libBulletCollision.a ${d}/lib/libLinearMath.a)

# libstb-dev ships the implementations compiled for the desktop only: build the two we use.
add_library(qm_web_stb STATIC ${PROJECT_SOURCE_DIR}/web/stb_implementations.c)
target_include_directories(qm_web_stb SYSTEM PUBLIC ${d}/headers/stb)
add_library(PkgConfig::STB ALIAS qm_web_stb)
