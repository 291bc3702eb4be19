# tarnelo_sanitizer_environment(<variable> <extra ThreadSanitizer options>)
# The sanitizer options every test process runs with, as a list for ctest's ENVIRONMENT property.
# The runtime's __tls_get_addr interceptor takes a heap block that happens to sit 16 bytes into a
# page for an old glibc's TLS header and hands the leak checker a bogus range, which crashes its
# tracer at exit after every test passed; without the interceptor dynamic TLS is not scanned.
function(tarnelo_sanitizer_environment variable extra_tsan_options)
  set(tsan_options "halt_on_error=1:second_deadlock_stack=1:suppressions=${PROJECT_SOURCE_DIR}/tools/sanitizers/tsan.supp")
  if(extra_tsan_options)
    string(APPEND tsan_options ":${extra_tsan_options}")
  endif()
  set(${variable} "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tools/sanitizers/lsan.supp;UBSAN_OPTIONS=print_stacktrace=1;ASAN_OPTIONS=detect_leaks=1:intercept_tls_get_addr=0;TSAN_OPTIONS=${tsan_options}" PARENT_SCOPE)
endfunction()

# llvmpipe compiles each shader the first time a process draws with it, mostly the same ones in every
# test binary: with one cache for the test processes each is compiled once (the effects tests ran a
# quarter faster on a warm one). scripts/test gives both sanitizer builds the same folder.
set(TARNELO_TEST_SHADER_CACHE "${PROJECT_BINARY_DIR}/mesa-shader-cache" CACHE PATH
  "Mesa's shader cache for the test processes")

# tarnelo_add_test(<name> SOURCES ... LIBRARIES ... [LABELS ...] [PRECOMPILE <header>...] [LAUNCHER <command>...]
#                  [TSAN_OPTIONS <options>] [SHARDS <count>] [COST <seconds>])
# One GoogleTest binary per module, registered with ctest as one test (or a few shards) so that
# a module's cases share one process start. Modules with threaded code carry the label "threaded", which
# selects them for the ThreadSanitizer run; the target tests_<label> builds the binaries of a label
# and nothing else. The sources compile in batches, like those of every target
# (TarneloUnityBuild.cmake), with GoogleTest and the PRECOMPILE headers precompiled
# (TarneloPrecompiledHeaders.cmake). A LAUNCHER command runs
# the binary (the window tests run under tools/xvfb/run-under-xvfb); TSAN_OPTIONS adds to the
# ThreadSanitizer options that every test runs with. SHARDS splits a long binary's cases into that
# many ctest tests (<name>_shard<i>, GoogleTest's sharding), which ctest runs side by side. COST is
# roughly the seconds the binary (each shard) takes under the sanitizers on two cores. ctest starts
# the costliest tests first; in a fresh build folder, which has no times of its own yet, it knows
# them only from COST, and without it a long binary could start last and run on alone.
function(tarnelo_add_test name)
  if(NOT TARNELO_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "TSAN_OPTIONS;SHARDS;COST" "SOURCES;LIBRARIES;LABELS;PRECOMPILE;LAUNCHER" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  set_target_properties(${name} PROPERTIES TARNELO_BATCH_SIZE ${TARNELO_TEST_BATCH_SIZE})
  target_link_libraries(${name} PRIVATE ${ARG_LIBRARIES} GTest::gtest GTest::gtest_main GTest::gmock)
  tarnelo_precompile_test_headers(${name} ${ARG_PRECOMPILE})
  tarnelo_sanitizer_environment(environment "${ARG_TSAN_OPTIONS}")
  # The ffmpeg and ffprobe commands that tests run load OpenBLAS through a speech filter's library;
  # its worker threads, one for each core, spin for a while on starting, which on fifteen cores
  # took more time than the commands' own work.
  list(APPEND environment "MESA_SHADER_CACHE_DIR=${TARNELO_TEST_SHADER_CACHE}" "OPENBLAS_NUM_THREADS=1")
  set(tests)
  if(ARG_SHARDS)
    math(EXPR last_shard "${ARG_SHARDS} - 1")
    foreach(shard RANGE ${last_shard})
      add_test(NAME ${name}_shard${shard} COMMAND ${ARG_LAUNCHER} $<TARGET_FILE:${name}>)
      set_tests_properties(${name}_shard${shard} PROPERTIES
        ENVIRONMENT "${environment};GTEST_TOTAL_SHARDS=${ARG_SHARDS};GTEST_SHARD_INDEX=${shard}")
      list(APPEND tests ${name}_shard${shard})
    endforeach()
  else()
    add_test(NAME ${name} COMMAND ${ARG_LAUNCHER} $<TARGET_FILE:${name}>)
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${environment}")
    list(APPEND tests ${name})
  endif()
  if(ARG_COST)
    set_tests_properties(${tests} PROPERTIES COST ${ARG_COST})
  endif()
  if(NOT ARG_LABELS)
    return()
  endif()
  set_tests_properties(${tests} PROPERTIES LABELS "${ARG_LABELS}")
  foreach(label IN LISTS ARG_LABELS)
    if(NOT TARGET tests_${label})
      add_custom_target(tests_${label})
    endif()
    add_dependencies(tests_${label} ${name})
  endforeach()
endfunction()

# tarnelo_library_headers(<target>)
# Called from a library's folder. The library's own sources see every topic folder; the targets that
# link it see only its public headers (every header but the *_p.h ones), through forwarding headers
# in a generated folder, so that an internal header cannot be reached from above by accident. The
# library's tests and tools reach the internal headers through <target>_internal.
#
# The forwarding headers name their targets by relative paths, so that a build folder inside
# another checkout produces the same files and keeps the compiler cache warm.
function(tarnelo_library_headers target)
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS RELATIVE "${CMAKE_CURRENT_SOURCE_DIR}" "*.h")
  list(FILTER headers EXCLUDE REGEX "^tests/")
  set(forward_root "${PROJECT_BINARY_DIR}/include/${target}")
  set(topics)
  set(forwarded)
  foreach(header IN LISTS headers)
    get_filename_component(folder "${CMAKE_CURRENT_SOURCE_DIR}/${header}" DIRECTORY)
    list(APPEND topics "${folder}")
    if(header MATCHES "_p\\.h$")
      continue()
    endif()
    get_filename_component(name "${header}" NAME)
    file(RELATIVE_PATH target_path "${forward_root}" "${CMAKE_CURRENT_SOURCE_DIR}/${header}")
    file(CONFIGURE OUTPUT "${forward_root}/${name}" CONTENT "#include \"${target_path}\"\n" @ONLY)
    list(APPEND forwarded "${forward_root}/${name}")
  endforeach()
  # A header that was moved or made internal must not stay reachable through an old forward.
  file(GLOB stale "${forward_root}/*.h")
  list(REMOVE_ITEM stale ${forwarded})
  if(stale)
    file(REMOVE ${stale})
  endif()
  list(REMOVE_DUPLICATES topics)
  target_include_directories(${target} PRIVATE ${topics} INTERFACE "${forward_root}")
  add_library(${target}_internal INTERFACE)
  target_include_directories(${target}_internal INTERFACE ${topics})
endfunction()

# tarnelo_builtin_effects_library(<target>)
# For a library whose start-up registrations fill rows of the built-in effect registries: links it
# into the report of unfilled rows, so that the report shows what its rows hold.
function(tarnelo_builtin_effects_library target)
  if(TARGET sdk_effects_table_report)
    target_link_libraries(sdk_effects_table_report PRIVATE ${target})
  endif()
endfunction()
