# Shared part of the clang cross builds for Windows (clang-mingw-*.cmake set
# TOOLCHAIN_PREFIX first). The compiler and linker are Debian's clang and lld;
# the Windows headers and libraries are Debian's MinGW-w64 ones, and the C++
# library is the libstdc++ of Debian's posix MinGW GCC, so both compilers
# build against the same library. Releases are built with GCC alone
# (mingw-w64-*.cmake).
#
# Debian's clang does not find that GCC's folder by itself (its version is
# named like "12-posix") and would search the host's /usr/include and /usr/lib
# instead, so every folder is given here: the GCC folder is asked of the GCC
# driver when configuring, never written down, so a newer GCC needs no edit.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_C_COMPILER clang)
set(CMAKE_CXX_COMPILER clang++)
set(CMAKE_C_COMPILER_TARGET ${TOOLCHAIN_PREFIX})
set(CMAKE_CXX_COMPILER_TARGET ${TOOLCHAIN_PREFIX})
# Resources are compiled by MinGW's windres, as in the GCC build.
set(CMAKE_RC_COMPILER ${TOOLCHAIN_PREFIX}-windres)

execute_process(COMMAND ${TOOLCHAIN_PREFIX}-g++-posix -print-libgcc-file-name
                OUTPUT_VARIABLE _tarnwick_libgcc OUTPUT_STRIP_TRAILING_WHITESPACE
                RESULT_VARIABLE _tarnwick_gcc_status)
execute_process(COMMAND ${TOOLCHAIN_PREFIX}-g++-posix -dumpversion
                OUTPUT_VARIABLE _tarnwick_gcc_version OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT _tarnwick_gcc_status EQUAL 0 OR NOT EXISTS "${_tarnwick_libgcc}")
  message(FATAL_ERROR "${TOOLCHAIN_PREFIX}-g++-posix not found: the clang build "
                      "uses the libstdc++ of Debian's posix MinGW GCC (scripts/ensure-deps.sh)")
endif()
get_filename_component(_tarnwick_gcc_dir "${_tarnwick_libgcc}" DIRECTORY)
set(_tarnwick_cxx_include "${_tarnwick_gcc_dir}/include/c++")
if(NOT EXISTS "${_tarnwick_cxx_include}/${TOOLCHAIN_PREFIX}")
  message(FATAL_ERROR "libstdc++ headers of MinGW GCC ${_tarnwick_gcc_version} "
                      "not found in ${_tarnwick_cxx_include}")
endif()
set(_tarnwick_mingw_root /usr/${TOOLCHAIN_PREFIX})

# Thread-local variables the GCC way (emulated, through libgcc's
# __emutls_get_address), as libstdc++ was built: with clang's native ones,
# std::call_once and the like read another variable than libstdc++ writes and
# call a null function.
# Headers: no host folder; libstdc++'s before clang's own headers, MinGW's C
# and Windows headers after them, in the order GCC itself searches.
# GCC compares type_info by name on MinGW and says so with this macro, which
# libstdc++'s headers read (clang 14 does not define it; later clangs do).
set(CMAKE_C_FLAGS_INIT "-femulated-tls -nostdlibinc -idirafter ${_tarnwick_mingw_root}/include")
set(CMAKE_CXX_FLAGS_INIT "-femulated-tls -D__GXX_TYPEINFO_EQUALITY_INLINE=0 \
-nostdlibinc -isystem ${_tarnwick_cxx_include} \
-isystem ${_tarnwick_cxx_include}/${TOOLCHAIN_PREFIX} -isystem ${_tarnwick_cxx_include}/backward \
-idirafter ${_tarnwick_mingw_root}/include")
# Linking: lld, MinGW's libraries as the root (no host /usr/lib), the GCC
# folder for crtbegin.o, libgcc and libstdc++, and winpthreads, which the
# posix libstdc++ uses for its threads. CMake passes the compile flags above
# to each link too, where the header flags are unused: clang is told not to
# warn about that at link time.
set(_tarnwick_link_flags "-fuse-ld=lld --sysroot=${_tarnwick_mingw_root} \
-B${_tarnwick_gcc_dir} -L${_tarnwick_gcc_dir} -pthread -Wno-unused-command-line-argument")
set(CMAKE_EXE_LINKER_FLAGS_INIT "${_tarnwick_link_flags}")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "${_tarnwick_link_flags}")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "${_tarnwick_link_flags}")

set(CMAKE_FIND_ROOT_PATH ${_tarnwick_mingw_root})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
# Tests run under Wine; the test script provides the display and the prefix.
set(CMAKE_CROSSCOMPILING_EMULATOR wine)
# Archives and the release's stripping use MinGW's binutils, as with GCC.
set(CMAKE_AR ${TOOLCHAIN_PREFIX}-ar)
set(CMAKE_RANLIB ${TOOLCHAIN_PREFIX}-ranlib)
set(CMAKE_OBJCOPY ${TOOLCHAIN_PREFIX}-objcopy)
set(CMAKE_OBJDUMP ${TOOLCHAIN_PREFIX}-objdump)
set(CMAKE_STRIP ${TOOLCHAIN_PREFIX}-strip)

# 32-bit: clang and GCC disagree on member functions (thiscall, the callee
# pops its arguments) that take an empty class by value, such as the iterator
# tags of libstdc++'s templates: GCC gives it 4 bytes of stack, clang none.
# When such a template is compiled by both, in libstdc++.a and in this
# project, the linker keeps one copy and the other side's calls leave the
# stack wrong (std::string::substr crashes on its first call). So the 32-bit
# clang build links the C++ runtime as GCC's DLLs, each side keeping its own
# copies; the DLLs are copied beside the programs. Releases are GCC's and
# static.
if(TOOLCHAIN_PREFIX STREQUAL "i686-w64-mingw32")
  set(TARNWICK_MINGW_SHARED_RUNTIME ON)
  set(TARNWICK_MINGW_RUNTIME_DLLS)
  foreach(_tarnwick_dll libstdc++-6.dll libgcc_s_dw2-1.dll libwinpthread-1.dll)
    execute_process(COMMAND ${TOOLCHAIN_PREFIX}-g++-posix -print-file-name=${_tarnwick_dll}
                    OUTPUT_VARIABLE _tarnwick_dll_path OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT IS_ABSOLUTE "${_tarnwick_dll_path}" AND EXISTS "${_tarnwick_mingw_root}/lib/${_tarnwick_dll}")
      set(_tarnwick_dll_path "${_tarnwick_mingw_root}/lib/${_tarnwick_dll}")
    endif()
    if(NOT EXISTS "${_tarnwick_dll_path}")
      message(FATAL_ERROR "${_tarnwick_dll} of MinGW GCC not found")
    endif()
    list(APPEND TARNWICK_MINGW_RUNTIME_DLLS "${_tarnwick_dll_path}")
  endforeach()
endif()
