# tarnelo_precompile_library_headers(<target> [<header>...])
# tarnelo_precompile_test_headers(<target> [<header>...])
# Precompile the standard headers that the sources use most and the given headers (names found on
# <target>'s include path, such as CVxString.h) once for the library or test binary <target>,
# instead of parsing them again in every file; for a test binary also GoogleTest and gmock.
# Parsing headers is most of a library file's compile time and a fifth of a test file's. A source
# built with flags of its own (an instruction set) cannot use the target's precompiled header and
# is marked SKIP_PRECOMPILE_HEADERS.
#
# Headers are named in angle brackets, so that the generated prefix header holds no absolute paths
# and a build folder inside another checkout keeps the compiler cache warm; scripts/ccache-launcher
# keys the files that use a precompiled header on what it was made from.
option(TARNELO_PRECOMPILE_HEADERS "Precompile the headers that the files of a target share" ON)

if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  # CMake's default also includes the prefix header by its absolute path behind -Xclang, where the
  # compiler cache cannot make it relative; the precompiled header holds all of it anyway.
  set(CMAKE_CXX_COMPILE_OPTIONS_USE_PCH -Xclang -include-pch -Xclang <PCH_FILE>)
endif()

set(TARNELO_PRECOMPILED_STANDARD_HEADERS
  algorithm atomic cmath cstdint cstring functional limits memory mutex string vector)

function(tarnelo_precompile_library_headers target)
  if(NOT TARNELO_PRECOMPILE_HEADERS)
    return()
  endif()
  set(headers)
  foreach(header IN LISTS TARNELO_PRECOMPILED_STANDARD_HEADERS ARGN)
    list(APPEND headers "<${header}>")
  endforeach()
  target_precompile_headers(${target} PRIVATE ${headers})
  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    # Clang stamps the header's time into it, which the compiler cache cannot keep.
    target_compile_options(${target} PRIVATE "SHELL:-Xclang -fno-pch-timestamp")
  endif()
endfunction()

set(TARNELO_PRECOMPILED_TEST_HEADERS gtest/gtest.h gmock/gmock.h random thread)

# A test binary that names no headers of its own takes the one precompiled header of the target
# tarnelo_test_headers, instead of making the same one again: made once, it is read by some fifty
# binaries of each build. Clang reads a precompiled header only into files compiled with the same
# kind of position independence, so those binaries compile as position-independent code, as the
# Qt ones must anyway; definitions of their own are free, since the header depends on none.
function(tarnelo_precompile_test_headers target)
  if(ARGN OR NOT TARNELO_PRECOMPILE_HEADERS)
    tarnelo_precompile_library_headers(${target} ${TARNELO_PRECOMPILED_TEST_HEADERS} ${ARGN})
    return()
  endif()
  if(NOT TARGET tarnelo_test_headers)
    set(source "${PROJECT_BINARY_DIR}/tarnelo_test_headers.cpp")
    file(CONFIGURE OUTPUT "${source}" CONTENT "")
    add_library(tarnelo_test_headers OBJECT "${source}")
    set_target_properties(tarnelo_test_headers PROPERTIES TARNELO_NO_BATCHES ON)
    target_compile_options(tarnelo_test_headers PRIVATE -fPIC)
    target_link_libraries(tarnelo_test_headers PRIVATE GTest::gtest GTest::gmock)
    tarnelo_precompile_library_headers(tarnelo_test_headers ${TARNELO_PRECOMPILED_TEST_HEADERS})
  endif()
  target_compile_options(${target} PRIVATE -fPIC)
  target_precompile_headers(${target} REUSE_FROM tarnelo_test_headers)
  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    target_compile_options(${target} PRIVATE "SHELL:-Xclang -fno-pch-timestamp")
  endif()
endfunction()
