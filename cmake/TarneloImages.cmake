# tarnelo_bake_svg_image(<output.png> <source.svg> <width> <height>)
# tarnelo_bake_solid_image(<output.png> <width> <height> <#AARRGGBB>)
# Build steps that write a PNG picture with imagebake: rendered from one of our SVG sources, or one
# colour all over. The output is meant for tarnelo_add_built_qt_resources in the same folder.
function(tarnelo_bake_svg_image output source width height)
  get_filename_component(source "${source}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
  get_filename_component(name "${output}" NAME)
  add_custom_command(OUTPUT "${output}"
    COMMAND imagebake svg "${source}" ${width} ${height} "${output}"
    DEPENDS imagebake "${source}"
    COMMENT "Rendering the picture ${name}"
    VERBATIM)
endfunction()

function(tarnelo_bake_solid_image output width height colour)
  get_filename_component(name "${output}" NAME)
  add_custom_command(OUTPUT "${output}"
    COMMAND imagebake solid ${width} ${height} "${colour}" "${output}"
    DEPENDS imagebake
    COMMENT "Filling the picture ${name}"
    VERBATIM)
endfunction()

# tarnelo_add_built_qt_resources(<target> <name> <prefix> <folder> <file>...)
# Like tarnelo_add_qt_resources for files that build steps of this folder write into <folder>: a
# resource file listing them under <prefix> is written beside them, and rcc waits for them.
function(tarnelo_add_built_qt_resources target name prefix folder)
  set(entries "")
  foreach(file IN LISTS ARGN)
    string(APPEND entries "    <file>${file}</file>\n")
  endforeach()
  set(qrc "${folder}/${name}.qrc")
  file(CONFIGURE OUTPUT "${qrc}" CONTENT
    "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n  <qresource prefix=\"${prefix}\">\n${entries}  </qresource>\n</RCC>\n")
  qt5_add_resources(sources "${qrc}" OPTIONS --format-version 3)
  set(library ${target}_qrc_${name})
  add_library(${library} OBJECT ${sources})
  target_link_libraries(${library} PRIVATE Qt5::Core)
  tarnelo_link_registering_objects(${target} ${library})
endfunction()
