# tarnelo_add_resources(<target> <name> <folder> [VERSION 1|2] [NO_COMPRESS] [DEPENDS <file>...])
# Compiles the files below <folder> into the resource bundle <name> (a C++ identifier) with vxrcc
# and links it into <target>, whose start-up then registers it: its files are the ":/" paths, named
# by their paths relative to <folder>. The generated source also defines
# `int VxRegisterResources_<name>()` for an initialisation step that names its bundles, and
# `int VxUnregisterResources_<name>()` for tests that need the bundle's files missing. VERSION is
# the bundle format (2 by default); NO_COMPRESS stores every file as it is. DEPENDS names files that
# a build step writes into <folder>, which the bundle must wait for.
#
# Nothing refers to the registering object, so it is linked as an object, never as an archive
# member that the linker could drop: into <target> itself, or, for a static or interface library,
# into every target that links it.
function(tarnelo_add_resources target name folder)
  cmake_parse_arguments(ARG "NO_COMPRESS" "VERSION" "DEPENDS" ${ARGN})
  get_filename_component(folder "${folder}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
  # Folders too, so that a file added to or removed from one rebuilds the bundle.
  file(GLOB_RECURSE inputs CONFIGURE_DEPENDS LIST_DIRECTORIES true "${folder}/*")
  set(options)
  if(ARG_VERSION)
    list(APPEND options --format-version ${ARG_VERSION})
  endif()
  if(ARG_NO_COMPRESS)
    list(APPEND options --no-compress)
  endif()
  set(output "${CMAKE_CURRENT_BINARY_DIR}/resources/${name}.cpp")
  add_custom_command(OUTPUT "${output}"
    COMMAND vxrcc ${options} --name ${name} --output "${output}" "${folder}"
    DEPENDS vxrcc "${folder}" ${inputs} ${ARG_DEPENDS}
    COMMENT "Compiling the resource bundle ${name}"
    VERBATIM)
  set(library ${target}_resources_${name})
  add_library(${library} OBJECT "${output}")
  # sdk_io's headers without linking sdk_io, whose own start-up objects may come from here.
  target_include_directories(${library} PRIVATE "$<TARGET_PROPERTY:sdk_io,INTERFACE_INCLUDE_DIRECTORIES>")
  target_link_libraries(${library} PRIVATE sdk_core)
  tarnelo_link_registering_objects(${target} ${library})
endfunction()

# Links the OBJECT library <objects>, whose objects only register themselves, into <target>, or, for
# a static or interface library, into every target that links it.
function(tarnelo_link_registering_objects target objects)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "STATIC_LIBRARY" OR type STREQUAL "INTERFACE_LIBRARY")
    target_link_libraries(${target} INTERFACE "$<TARGET_OBJECTS:${objects}>")
  else()
    target_link_libraries(${target} PRIVATE ${objects})
  endif()
endfunction()

# tarnelo_add_qt_resources(<target> <qrc>)
# Compiles the Qt resource file <qrc> (Qt's rcc, format version 3) into <target>: its files are the
# ":/" paths that QFile and the style sheet open, registered before main and released at exit.
# Like the bundles above, the registering object is linked as an object, so that no linker drops
# it from a program that never names it.
function(tarnelo_add_qt_resources target qrc)
  get_filename_component(name "${qrc}" NAME_WE)
  set(library ${target}_qrc_${name})
  add_library(${library} OBJECT "${qrc}")
  set_target_properties(${library} PROPERTIES AUTORCC ON AUTORCC_OPTIONS "--format-version;3")
  target_link_libraries(${library} PRIVATE Qt5::Core)
  tarnelo_link_registering_objects(${target} ${library})
endfunction()
