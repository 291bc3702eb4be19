# tarnelo_add_test(<name> SOURCES ... LIBRARIES ... [LABELS ...])
# One GoogleTest binary per module, registered with ctest as a single test so that a module's
# cases share one process start. Modules with threaded code carry the label "threaded", which
# selects them for the ThreadSanitizer run.
function(tarnelo_add_test name)
  if(NOT TARNELO_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBRARIES;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBRARIES} GTest::gtest GTest::gtest_main GTest::gmock)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tools/sanitizers/lsan.supp;UBSAN_OPTIONS=print_stacktrace=1;ASAN_OPTIONS=detect_leaks=1;TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1:suppressions=${PROJECT_SOURCE_DIR}/tools/sanitizers/tsan.supp")
  if(ARG_LABELS)
    set_tests_properties(${name} PROPERTIES LABELS "${ARG_LABELS}")
  endif()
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
  # A subfolder with a CMakeLists.txt of its own is another library (sdk/streaming/frames inside
  # sdk/streaming), not a topic of this one.
  file(GLOB_RECURSE nested RELATIVE "${CMAKE_CURRENT_SOURCE_DIR}" "*/CMakeLists.txt")
  foreach(lists IN LISTS nested)
    get_filename_component(folder "${lists}" DIRECTORY)
    list(FILTER headers EXCLUDE REGEX "^${folder}/")
  endforeach()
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
