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
  foreach(source IN LISTS sources)
    get_filename_component(name "${source}" NAME)
    set(collection "${root}/shaders/${name}.zvc")
    add_custom_command(OUTPUT "${collection}"
      COMMAND shaderbake --output "${collection}" ${include_options} "${source}"
      DEPENDS shaderbake "${source}" ${includes}
      COMMENT "Baking the shader ${name}"
      VERBATIM)
    list(APPEND collections "${collection}")
  endforeach()
  # Collections are zlib streams already.
  tarnelo_add_resources(${target} shaders_${target} "${root}" NO_COMPRESS DEPENDS ${collections})
endfunction()
