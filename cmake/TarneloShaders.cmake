# tarnelo_add_shaders(<target> <folder>...)
# Bakes every GLSL stage of the folders (files ending in .vert, .frag or .comp, written for OpenGL
# 4.5) into a shader collection with shaderbake and puts the collections into <target>'s one
# resource bundle, where programs load them as ":/shaders/<file name>.zvc". File names must be
# unique across the folders. A vertex or fragment stage that starts "#version 430" gets only the
# dialects of compute stages (GLSL ES 3.10 and 4.30), for storage buffers in graphics passes; a
# vertex stage that reads textures only the dialects with uniform blocks (GLSL 1.50 and ES 3.00),
# since devices of the older ones need not read textures there. Files
# ending in .glsl are not baked: stages of any of the folders pull them in with
# `#include "name.glsl"`, found in the stage's own folder first.
#
# One shaderbake run bakes a batch of TARNELO_SHADER_BATCH_SIZE stages: setting glslang up costs a
# run several times what compiling a stage does, most of all in the sanitizer builds.
set(TARNELO_SHADER_BATCH_SIZE 16 CACHE STRING "GLSL stages baked by one shaderbake run")

function(tarnelo_add_shaders target)
  set(sources)
  set(includes)
  set(include_options)
  foreach(folder IN LISTS ARGN)
    get_filename_component(folder "${folder}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
    list(APPEND include_options --include "${folder}")
    file(GLOB found CONFIGURE_DEPENDS "${folder}/*.vert" "${folder}/*.frag" "${folder}/*.comp")
    list(APPEND sources ${found})
    file(GLOB shared CONFIGURE_DEPENDS "${folder}/*.glsl")
    list(APPEND includes ${shared})
  endforeach()
  set(root "${CMAKE_CURRENT_BINARY_DIR}/baked_shaders_${target}")
  file(MAKE_DIRECTORY "${root}/shaders")
  set(collections)
  list(LENGTH sources count)
  set(first 0)
  while(first LESS count)
    list(SUBLIST sources ${first} ${TARNELO_SHADER_BATCH_SIZE} batch)
    set(outputs)
    set(names)
    foreach(source IN LISTS batch)
      get_filename_component(name "${source}" NAME)
      list(APPEND outputs "${root}/shaders/${name}.zvc")
      list(APPEND names "${name}")
    endforeach()
    list(JOIN names " " names)
    add_custom_command(OUTPUT ${outputs}
      COMMAND shaderbake --output-folder "${root}/shaders" ${include_options} ${batch}
      DEPENDS shaderbake ${batch} ${includes}
      COMMENT "Baking the shaders ${names}"
      VERBATIM)
    list(APPEND collections ${outputs})
    math(EXPR first "${first} + ${TARNELO_SHADER_BATCH_SIZE}")
  endwhile()
  # Collections are zlib streams already.
  tarnelo_add_resources(${target} shaders_${target} "${root}" NO_COMPRESS DEPENDS ${collections})
endfunction()
