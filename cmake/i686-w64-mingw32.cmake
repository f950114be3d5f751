# Cross-building for 32-bit Windows with Debian's mingw-w64 compilers.
#
# The -posix compilers: their C++ library has std::thread and std::mutex
# (over winpthreads), which the file work of the program needs; the plain
# ones use GCC's "win32" thread model, without them. The programs are linked
# statically with the C++ library and winpthreads, so that an .exe runs on
# its own, on Windows as under Wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86)

set(CORVANE_MINGW_TRIPLET i686-w64-mingw32)
set(CMAKE_C_COMPILER ${CORVANE_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${CORVANE_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${CORVANE_MINGW_TRIPLET}-windres)

# Headers, libraries and CMake packages of the target only (zlib from
# libz-mingw-w64-dev); programs of the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/${CORVANE_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# pkg-config sees the target's .pc files and none of the build machine's,
# which would offer its libxml2 and ISA-L.
set(ENV{PKG_CONFIG_LIBDIR} /usr/${CORVANE_MINGW_TRIPLET}/lib/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")
# The archive, not the DLL's import library.
set(ZLIB_USE_STATIC_LIBS ON)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
