# The browser build's libraries, under the names the desktop's packages give
# them, so that the layers link the same targets on both platforms. Bullet
# and SQLite are the wasm builds scripts/web_libraries keeps in its cache
# (it writes web.cmake there); the header-only libraries are Debian's own;
# OpenAL and WebGL2 come with emscripten. SDL and fontconfig stand empty:
# their sources are the desktop's and are left out here
# (cmake/CurbsidePlatforms.cmake).
include(${CURBSIDE_WEB_CACHE}/web.cmake)

function(curbside_web_library name)
  cmake_parse_arguments(LIB "" "" "INCLUDES;LINK;DEFINES" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  target_include_directories(${name} SYSTEM INTERFACE ${LIB_INCLUDES})
  target_link_libraries(${name} INTERFACE ${LIB_LINK})
  target_compile_definitions(${name} INTERFACE ${LIB_DEFINES})
endfunction()

set(headers ${CURBSIDE_WEB_HEADERS})
curbside_web_library(SDL2::SDL2)
curbside_web_library(PkgConfig::FONTCONFIG)
curbside_web_library(Threads::Threads)
curbside_web_library(OpenGL::GL LINK "-sUSE_WEBGL2=1" "-sMIN_WEBGL_VERSION=2"
  "-sMAX_WEBGL_VERSION=2" "-sFULL_ES3=1" INCLUDES ${headers})
curbside_web_library(OpenAL::OpenAL LINK "-lopenal")
curbside_web_library(SQLite::SQLite3 INCLUDES ${CURBSIDE_WEB_SQLITE}/include
  LINK ${CURBSIDE_WEB_SQLITE}/lib/libsqlite3.a)
curbside_web_library(nlohmann_json::nlohmann_json INCLUDES ${headers})
curbside_web_library(glm::glm INCLUDES ${headers})
curbside_web_library(CLI11::CLI11 INCLUDES ${headers})
curbside_web_library(spdlog::spdlog INCLUDES ${headers} DEFINES FMT_HEADER_ONLY)
set(BULLET_INCLUDE_DIRS ${CURBSIDE_WEB_BULLET}/include)
set(BULLET_LIBRARIES ${CURBSIDE_WEB_BULLET}/lib/libbullet.a)

# stb and tinygltf are header files whose implementation Debian builds into
# shared libraries; here one unit of their own compiles it, without the
# project's warnings.
set(implementations ${CMAKE_BINARY_DIR}/web-libraries/header_implementations.cpp)
file(CONFIGURE OUTPUT ${implementations} CONTENT "#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_TRUETYPE_IMPLEMENTATION
#define STB_RECT_PACK_IMPLEMENTATION
#include <stb_rect_pack.h>
#include <stb_truetype.h>
#define TINYGLTF_IMPLEMENTATION
#include <tiny_gltf.h>
" @ONLY)
add_library(curbside_web_header_implementations STATIC ${implementations})
target_include_directories(curbside_web_header_implementations SYSTEM PRIVATE
  ${headers} ${headers}/stb)
target_compile_options(curbside_web_header_implementations PRIVATE -w)
curbside_web_library(PkgConfig::STB INCLUDES ${headers}/stb
  LINK curbside_web_header_implementations)
curbside_web_library(TinyGLTF::TinyGLTF INCLUDES ${headers} ${headers}/stb)
