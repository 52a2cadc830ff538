# Cross build for 64-bit Windows with Debian's MinGW-w64 (g++-mingw-w64-x86-64-posix):
#   cmake -S . -B build-mingw -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
# The programs link the GCC, C++ and thread run-times statically, so each .exe
# runs on its own (or under Wine) without MinGW DLLs beside it.

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(KITCHENPLAN_MINGW_PREFIX x86_64-w64-mingw32)
# The -posix compiler: its libstdc++ has std::thread and friends, which
# GoogleTest wants; the -win32 one does not.
set(CMAKE_C_COMPILER ${KITCHENPLAN_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${KITCHENPLAN_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${KITCHENPLAN_MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${KITCHENPLAN_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# -static also takes libwinpthread-1.dll out of the picture.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# Lets try_run, ctest and gtest_discover_tests start the .exe files on Linux.
find_program(KITCHENPLAN_WINE NAMES wine wine64 PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
if(KITCHENPLAN_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${KITCHENPLAN_WINE})
endif()
