# Every dependency comes from a Debian package; gc::deps bundles them.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
pkg_check_modules(LUAJIT REQUIRED IMPORTED_TARGET luajit)
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
pkg_check_modules(VORBISFILE REQUIRED IMPORTED_TARGET vorbisfile)
pkg_check_modules(SAMPLERATE REQUIRED IMPORTED_TARGET samplerate)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
# FFmpeg's headers only: engine/video opens its libraries on the first video.
pkg_check_modules(FFMPEG REQUIRED
  libavformat libavcodec libswscale libswresample libavutil)
# The renderer: OpenGL ES 3 through EGL (Mesa's surfaceless platform headless).
pkg_check_modules(EGL REQUIRED IMPORTED_TARGET egl)
pkg_check_modules(GLES REQUIRED IMPORTED_TARGET glesv2)
find_package(CURL REQUIRED)
find_package(OpenSSL REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(fmt REQUIRED)
find_package(PNG REQUIRED)
find_package(ZLIB REQUIRED)
find_package(ICU REQUIRED COMPONENTS uc i18n)

# The lua5.1 modules ship broken .pc files; locate the libraries directly.
find_library(LUA_CJSON_LIB NAMES lua5.1-cjson REQUIRED)
find_library(LUA_LPEG_LIB NAMES lua5.1-lpeg REQUIRED)
find_library(LUA_SOCKET_LIB NAMES lua5.1-socket REQUIRED)
find_path(ASIO_INCLUDE_DIR asio.hpp REQUIRED)
find_path(STB_INCLUDE_DIR stb_image.h PATH_SUFFIXES stb REQUIRED)
find_path(UTFCPP_INCLUDE_DIR utf8.h PATH_SUFFIXES utf8cpp REQUIRED)

add_library(gc_deps INTERFACE)
add_library(gc::deps ALIAS gc_deps)
target_link_libraries(gc_deps INTERFACE
  PkgConfig::LUAJIT ${LUA_CJSON_LIB} ${LUA_LPEG_LIB} ${LUA_SOCKET_LIB}
  CURL::libcurl OpenSSL::SSL OpenSSL::Crypto nlohmann_json::nlohmann_json
  fmt::fmt PNG::PNG ZLIB::ZLIB ICU::uc ICU::i18n PkgConfig::HTTPLIB
  PkgConfig::VORBISFILE PkgConfig::SAMPLERATE PkgConfig::SDL2 ${CMAKE_DL_LIBS}
  PkgConfig::EGL PkgConfig::GLES)
target_include_directories(gc_deps SYSTEM INTERFACE
  ${ASIO_INCLUDE_DIR} ${STB_INCLUDE_DIR} ${UTFCPP_INCLUDE_DIR} ${FFMPEG_INCLUDE_DIRS})
target_compile_definitions(gc_deps INTERFACE ASIO_STANDALONE ASIO_NO_DEPRECATED)

if(GC_TESTS)
  find_package(GTest REQUIRED)
endif()
if(GC_BENCH)
  find_package(benchmark REQUIRED)
endif()
