# tarnelo_batch_all_targets()
# Called once, at the end of the top-level CMakeLists.txt: compiles the sources of every library and
# program that the project's folders define in batches of TARNELO_LIBRARY_BATCH_SIZE files (a test
# binary's in batches of TARNELO_TEST_BATCH_SIZE), one translation unit per batch, so that the
# headers the files share are parsed, and their inline code compiled, once per batch instead of
# once per file. A library or test added later gets its batches without asking. A larger batch
# compiles a cold build faster but recompiles more files when one of them changes.
#
# A source compiles on its own where it must: when it is generated, has compile options,
# definitions or include folders of its own, skips the precompiled header, or is marked
# SKIP_UNITY_BUILD_INCLUSION because its file-local names clash with those of another file. The
# batch files name their sources by relative paths (CMake's own UNITY_BUILD writes absolute ones),
# so that a build folder inside another checkout produces the same files and keeps the compiler
# cache warm. A target whose property TARNELO_NO_BATCHES is set compiles every file on its own.
option(TARNELO_UNITY_BUILD "Compile the sources of each target in batches" ON)
# At 32 files a cold build compiles the library objects in about an eighth less CPU time than at 16,
# and the test objects in about a third less than at 8.
set(TARNELO_LIBRARY_BATCH_SIZE 32 CACHE STRING "Source files per batch of a library or program")
set(TARNELO_TEST_BATCH_SIZE 32 CACHE STRING "Source files per batch of a test binary")

function(tarnelo_batch_all_targets)
  if(NOT TARNELO_UNITY_BUILD)
    return()
  endif()
  tarnelo_batch_targets_below("${PROJECT_SOURCE_DIR}")
endfunction()

function(tarnelo_batch_targets_below folder)
  get_property(targets DIRECTORY "${folder}" PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    get_target_property(alone ${target} TARNELO_NO_BATCHES)
    if(NOT alone AND type MATCHES "^(STATIC_LIBRARY|OBJECT_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|EXECUTABLE)$")
      tarnelo_batch_target(${target})
    endif()
  endforeach()
  get_property(subfolders DIRECTORY "${folder}" PROPERTY SUBDIRECTORIES)
  foreach(subfolder IN LISTS subfolders)
    tarnelo_batch_targets_below("${subfolder}")
  endforeach()
endfunction()

# Whether <source> of <target> may share a translation unit with the target's other sources.
function(tarnelo_batchable target source result)
  set(${result} OFF PARENT_SCOPE)
  if(NOT source MATCHES "\\.(cpp|cc|cxx)$")
    return()
  endif()
  # A source that another target of the folder batched is marked a header by that batching only.
  get_source_file_property(batched "${source}" TARGET_DIRECTORY ${target} TARNELO_BATCHED)
  foreach(property GENERATED HEADER_FILE_ONLY SKIP_UNITY_BUILD_INCLUSION SKIP_PRECOMPILE_HEADERS COMPILE_OPTIONS
      COMPILE_DEFINITIONS COMPILE_FLAGS INCLUDE_DIRECTORIES)
    if(property STREQUAL "HEADER_FILE_ONLY" AND batched)
      continue()
    endif()
    get_source_file_property(value "${source}" TARGET_DIRECTORY ${target} ${property})
    if(value)
      return()
    endif()
  endforeach()
  set(${result} ON PARENT_SCOPE)
endfunction()

function(tarnelo_batch_target target)
  get_target_property(batch_size ${target} TARNELO_BATCH_SIZE)
  if(NOT batch_size)
    set(batch_size ${TARNELO_LIBRARY_BATCH_SIZE})
  endif()
  get_target_property(sources ${target} SOURCES)
  get_target_property(source_folder ${target} SOURCE_DIR)
  get_target_property(binary_folder ${target} BINARY_DIR)
  set(batched)
  foreach(source IN LISTS sources)
    if(source MATCHES "^\\$<")
      continue()
    endif()
    get_filename_component(path "${source}" ABSOLUTE BASE_DIR "${source_folder}")
    tarnelo_batchable(${target} "${path}" batchable)
    if(batchable)
      list(APPEND batched "${path}")
    endif()
  endforeach()
  list(LENGTH batched count)
  if(count LESS 2)
    return()
  endif()
  # Still listed, for editors; the batches compile them and depend on them through their includes.
  set_source_files_properties(${batched} TARGET_DIRECTORY ${target} PROPERTIES HEADER_FILE_ONLY ON TARNELO_BATCHED ON)

  set(folder "${binary_folder}/unity_${target}")
  set(first 0)
  while(first LESS count)
    list(SUBLIST batched ${first} ${batch_size} batch)
    set(content "")
    foreach(path IN LISTS batch)
      file(RELATIVE_PATH relative "${folder}" "${path}")
      string(APPEND content "#include \"${relative}\"\n")
    endforeach()
    set(batch_file "${folder}/batch_${first}.cpp")
    file(CONFIGURE OUTPUT "${batch_file}" CONTENT "${content}" @ONLY)
    target_sources(${target} PRIVATE "${batch_file}")
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      # GCC takes the included files for headers and warns where a test derives from a fixture of
      # the file's anonymous namespace; within one translation unit that is what the file means.
      set_source_files_properties("${batch_file}" TARGET_DIRECTORY ${target} PROPERTIES
        COMPILE_OPTIONS -Wno-subobject-linkage)
    endif()
    math(EXPR first "${first} + ${batch_size}")
  endwhile()
endfunction()
