# WebAssembly for the browser: clang-16 for wasm32-wasi with Debian's WASI C
# library (wasi-libc) and libc++ (libc++-16-dev-wasm32), linked by lld-16;
# Debian installs both in the multiarch folders where clang looks.
set(CMAKE_SYSTEM_NAME WASI)
set(CMAKE_SYSTEM_PROCESSOR wasm32)
set(CMAKE_CXX_COMPILER clang++-16)
set(CMAKE_CXX_COMPILER_TARGET wasm32-wasi)
# What a program is there: cmake/Platform/WASI.cmake.
list(APPEND CMAKE_MODULE_PATH ${CMAKE_CURRENT_LIST_DIR})

# Debian's clang does not look for that libc++ by itself: its headers lie
# under llvm-16's include folder. The C library's signal emulation gives
# <csignal>; that libc++ is built without exceptions.
set(CMAKE_CXX_FLAGS_INIT "-isystem /usr/lib/llvm-16/include/wasm32-wasi/c++/v1 -D_WASI_EMULATED_SIGNAL -fno-exceptions")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fuse-ld=lld -lwasi-emulated-signal")

set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
