# tarnelo_add_unity_sources(<target> <batch size> <source>...)
# Adds the sources to <target> compiled in batches of <batch size> files, one translation unit per
# batch, so that the headers the files share are parsed, and their inline code compiled, once per
# batch instead of once per file. A larger batch compiles a cold build faster but recompiles more
# files when one of them changes.
#
# A source whose file-local names clash with those of another file is marked
# SKIP_UNITY_BUILD_INCLUSION and compiled on its own. The batch files name their sources by
# relative paths (CMake's own UNITY_BUILD writes absolute ones), so that a build folder inside
# another checkout produces the same files and keeps the compiler cache warm.
option(TARNELO_UNITY_BUILD "Compile test sources in batches" ON)
set(TARNELO_UNITY_BATCH_SIZE 8 CACHE STRING "Test source files per batch")

function(tarnelo_add_unity_sources target batch_size)
  if(NOT TARNELO_UNITY_BUILD)
    target_sources(${target} PRIVATE ${ARGN})
    return()
  endif()
  set(batched)
  foreach(source IN LISTS ARGN)
    get_source_file_property(alone "${source}" SKIP_UNITY_BUILD_INCLUSION)
    if(alone)
      target_sources(${target} PRIVATE "${source}")
      continue()
    endif()
    list(APPEND batched "${source}")
  endforeach()
  # Still listed, for editors; the batches compile them and depend on them through their includes.
  target_sources(${target} PRIVATE ${batched})
  set_source_files_properties(${batched} PROPERTIES HEADER_FILE_ONLY ON)

  set(folder "${CMAKE_CURRENT_BINARY_DIR}/unity_${target}")
  list(LENGTH batched count)
  set(first 0)
  while(first LESS count)
    list(SUBLIST batched ${first} ${batch_size} batch)
    set(content "")
    foreach(source IN LISTS batch)
      get_filename_component(path "${source}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
      file(RELATIVE_PATH relative "${folder}" "${path}")
      string(APPEND content "#include \"${relative}\"\n")
    endforeach()
    set(batch_file "${folder}/batch_${first}.cpp")
    file(CONFIGURE OUTPUT "${batch_file}" CONTENT "${content}" @ONLY)
    target_sources(${target} PRIVATE "${batch_file}")
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      # GCC takes the included files for headers and warns where a test derives from a fixture of
      # the file's anonymous namespace; within one translation unit that is what the file means.
      set_source_files_properties("${batch_file}" PROPERTIES COMPILE_OPTIONS -Wno-subobject-linkage)
    endif()
    math(EXPR first "${first} + ${batch_size}")
  endwhile()
endfunction()
