# 32-bit Windows build on a Debian host (mingw-w64), its programs and tests
# run under Wine. The -posix compilers: GCC's win32 thread model has no
# std::mutex or std::thread.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(CMAKE_C_COMPILER i686-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER i686-w64-mingw32-g++-posix)
set(CMAKE_ASM_COMPILER i686-w64-mingw32-gcc-posix)
set(CMAKE_RC_COMPILER i686-w64-mingw32-windres)

# Libraries and packages from the mingw tree only: the host's would pull
# glibc headers into the compile.
set(CMAKE_FIND_ROOT_PATH /usr/i686-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# One file to copy: the C and C++ runtimes and the threads library linked in.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# CTest starts the programs and the tests through Wine, in a prefix of the
# build folder's own (made on first use), without Wine's debugging chatter.
# Wine reads the parameters in the locale's character set: UTF-8, so that
# the tests' names outside ASCII arrive whatever locale CTest runs in.
find_program(TOLMERIN_WINE wine REQUIRED)
set(TOLMERIN_WINE_ENVIRONMENT WINEPREFIX=${CMAKE_BINARY_DIR}/wine-prefix WINEDEBUG=-all LC_ALL=C.UTF-8)
set(CMAKE_CROSSCOMPILING_EMULATOR env ${TOLMERIN_WINE_ENVIRONMENT} ${TOLMERIN_WINE})
