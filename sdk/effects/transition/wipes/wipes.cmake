# The wipe descriptions the application's common transitions name
# (":/appfx/storyboard/transition/<name>/<file><aspect>.xml"), one per timeline aspect, with the
# pictures they draw rendered from their SVG sources, compiled into the bundle "appfx_wipes".
set(wipes_source "${CMAKE_CURRENT_SOURCE_DIR}/transition/wipes")
set(wipes_root "${CMAKE_CURRENT_BINARY_DIR}/wipes")
set(wipes_folder "${wipes_root}/appfx/storyboard/transition")
# Aspect suffix, scene width, scene height; 16:9 has no suffix.
set(wipe_aspects "-" 1280 720 "1v1" 720 720 "9v16" 720 1280 "4v3" 960 720 "3v4" 720 960 "18v9" 1440 720
  "9v18" 720 1440)
# Description files and the pictures each transition's folder holds.
set(wipe_transitions
  "diptoblack|wipemask,wipeoverlay|white,black"
  "diptowhite|wipemask,wipeoverlay|white"
  "pushright|wipemask|white"
  "pushup|wipemask|white"
  "star|wipemask|star"
  "stretchin|wipemask|white"
  "lensflare|wipemask,wipeoverlay|white,flare,ring")

set(wipe_pictures)
foreach(transition IN LISTS wipe_transitions)
  string(REPLACE "|" ";" parts "${transition}")
  list(GET parts 0 name)
  list(GET parts 1 files)
  list(GET parts 2 pictures)
  string(REPLACE "," ";" files "${files}")
  string(REPLACE "," ";" pictures "${pictures}")
  set(aspects ${wipe_aspects})
  while(aspects)
    list(POP_FRONT aspects suffix SCENE_W SCENE_H)
    if(suffix STREQUAL "-")
      set(suffix "")
    endif()
    math(EXPR SCENE_HALF_W "${SCENE_W} / 2")
    if(SCENE_W GREATER SCENE_H)
      set(SCENE_LONG ${SCENE_W})
      set(SCENE_SHORT ${SCENE_H})
    else()
      set(SCENE_LONG ${SCENE_H})
      set(SCENE_SHORT ${SCENE_W})
    endif()
    foreach(file IN LISTS files)
      configure_file("${wipes_source}/${name}/${file}.xml.in" "${wipes_folder}/${name}/${file}${suffix}.xml" @ONLY)
    endforeach()
  endwhile()
  foreach(picture IN LISTS pictures)
    set(output "${wipes_folder}/${name}/${picture}.png")
    add_custom_command(OUTPUT "${output}"
      COMMAND svgrender picture "${wipes_source}/art/${picture}.svg" "${output}"
      DEPENDS svgrender "${wipes_source}/art/${picture}.svg"
      COMMENT "Drawing the ${name} wipe's ${picture}.png"
      VERBATIM)
    list(APPEND wipe_pictures "${output}")
  endforeach()
endforeach()
tarnelo_add_resources(sdk_effects appfx_wipes "${wipes_root}" DEPENDS ${wipe_pictures})
