# The browser (WebAssembly) with Debian's emscripten. The libraries come from
# tools/cross/build-libs.sh web, whose folder is given as VELLMOOR_CROSS_PREFIX; it is
# searched before emscripten's own folder, which holds the CMake files of its SDL2 port.
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

set(VELLMOOR_CROSS_PREFIX "" CACHE PATH "The libraries built by tools/cross/build-libs.sh web")
list(PREPEND CMAKE_FIND_ROOT_PATH ${VELLMOOR_CROSS_PREFIX})
