# tarnelo_add_art(<target> <name> [FRAMES_PER_SECOND <n>]
#                 [PICTURES <resource path> <source.svg> ...] [ANIMATIONS <resource path> <source.svg> ...]
#                 [FILES <resource path> <built file> ...])
# Draws the application's art at build time and compiles it into <target> as the Qt resource file
# <name>.qrc: each picture is its SVG source drawn at the source's own size into the PNG named by
# the resource path (":/<resource path>"); each animation is an SVG of frame groups (svgrender's
# SvgFrames.h) drawn frame by frame and joined into the GIF (or, for a ".webp" resource path, the
# lossless animated WebP) of its resource path by the ffmpeg command, at FRAMES_PER_SECOND (10
# unless given), looping. Sources are relative to the calling
# folder. FILES are made by other build steps of the calling folder (paths relative to its build
# folder) and compiled in as they are. Like the other resources, the registering object is linked
# as an object.
find_program(FFMPEG_PROGRAM ffmpeg REQUIRED)

function(tarnelo_add_art target name)
  cmake_parse_arguments(ARG "" "FRAMES_PER_SECOND" "PICTURES;ANIMATIONS;FILES" ${ARGN})
  if(NOT ARG_FRAMES_PER_SECOND)
    set(ARG_FRAMES_PER_SECOND 10)
  endif()
  set(root "${CMAKE_CURRENT_BINARY_DIR}/art_${name}")
  set(outputs)
  set(entries "")

  while(ARG_PICTURES)
    list(POP_FRONT ARG_PICTURES resource source)
    get_filename_component(source "${source}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
    set(output "${root}/${resource}")
    get_filename_component(folder "${output}" DIRECTORY)
    add_custom_command(OUTPUT "${output}"
      COMMAND ${CMAKE_COMMAND} -E make_directory "${folder}"
      COMMAND svgrender picture "${source}" "${output}"
      DEPENDS svgrender "${source}"
      COMMENT "Drawing ${resource}"
      VERBATIM)
    list(APPEND outputs "${output}")
    string(APPEND entries "    <file alias=\"${resource}\">${output}</file>\n")
  endwhile()

  while(ARG_ANIMATIONS)
    list(POP_FRONT ARG_ANIMATIONS resource source)
    get_filename_component(source "${source}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
    set(output "${root}/${resource}")
    get_filename_component(folder "${output}" DIRECTORY)
    get_filename_component(stem "${resource}" NAME_WE)
    get_filename_component(format "${resource}" LAST_EXT)
    get_filename_component(kind "${resource}" DIRECTORY)
    get_filename_component(kind "${kind}" NAME)
    # Two animations of one name in different folders keep their frames apart.
    set(frames "${root}/frames/${kind}/${stem}")
    if(format STREQUAL ".webp")
      set(encoding -c:v libwebp_anim -lossless 1)
    else()
      # Frames are opaque: the whole palette goes to their colours, none to transparency.
      set(encoding -filter_complex
        "split[a][b]$<SEMICOLON>[a]palettegen=reserve_transparent=0:stats_mode=full[p]$<SEMICOLON>[b][p]paletteuse=dither=none")
    endif()
    add_custom_command(OUTPUT "${output}"
      COMMAND ${CMAKE_COMMAND} -E make_directory "${folder}"
      COMMAND svgrender frames "${source}" "${frames}"
      COMMAND ${FFMPEG_PROGRAM} -v error -y -framerate ${ARG_FRAMES_PER_SECOND} -i "${frames}/frame-%03d.png"
        ${encoding} -loop 0 "${output}"
      DEPENDS svgrender "${source}"
      COMMENT "Animating ${resource}"
      VERBATIM)
    list(APPEND outputs "${output}")
    string(APPEND entries "    <file alias=\"${resource}\">${output}</file>\n")
  endwhile()

  while(ARG_FILES)
    list(POP_FRONT ARG_FILES resource file)
    get_filename_component(file "${file}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_BINARY_DIR}")
    string(APPEND entries "    <file alias=\"${resource}\">${file}</file>\n")
  endwhile()

  # Written at configure time: the resource compiler's rule reads its inputs from it.
  set(qrc "${root}/${name}.qrc")
  file(CONFIGURE OUTPUT "${qrc}" @ONLY
    CONTENT "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n  <qresource prefix=\"/\">\n${entries}  </qresource>\n</RCC>\n")
  qt5_add_resources(compiled "${qrc}" OPTIONS --format-version 3)
  set(library ${target}_art_${name})
  add_library(${library} OBJECT ${compiled})
  target_link_libraries(${library} PRIVATE Qt5::Core)
  tarnelo_link_registering_objects(${target} ${library})
endfunction()
