# 64-bit Windows with Debian's MinGW-w64 (the POSIX thread model: std::thread and
# std::mutex need it). The libraries come from tools/cross/build-libs.sh windows,
# whose folder is given as VELLMOOR_CROSS_PREFIX.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

set(VELLMOOR_CROSS_PREFIX "" CACHE PATH "The libraries built by tools/cross/build-libs.sh windows")
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32 ${VELLMOOR_CROSS_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# One exe that needs no DLL of ours or of the compiler.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# The programs run under Wine (64-bit Windows programs run with `wine`).
find_program(VELLMOOR_WINE wine)
if(VELLMOOR_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${VELLMOOR_WINE})
endif()
