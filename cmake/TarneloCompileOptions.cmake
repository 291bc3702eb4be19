# Warnings and sanitizers shared by every target of the project.
add_compile_options(-Wall -Wextra)

# The SDK exports only what is marked for plug-ins (VX_EXPORT); everything else stays internal.
set(CMAKE_CXX_VISIBILITY_PRESET hidden)
set(CMAKE_VISIBILITY_INLINES_HIDDEN ON)

if(TARNELO_SANITIZE)
  add_compile_options(-fsanitize=${TARNELO_SANITIZE} -fno-omit-frame-pointer)
  add_link_options(-fsanitize=${TARNELO_SANITIZE})
  if(TARNELO_SANITIZE MATCHES "undefined")
    # A report must fail the test that caused it, not scroll past.
    add_compile_options(-fno-sanitize-recover=undefined)
  endif()
endif()

# tarnelo_optimize_in_sanitizer_builds(<source>...)
# Sources of the current folder whose loops the tests run most, compiled at -O1 in the sanitizer
# builds: unoptimised, every step of such a loop is an out-of-line call under the sanitizers, and a
# few of them took much of the tests' time. -O1 still instruments every access. The target's
# precompiled header, made unoptimised, does not fit them.
function(tarnelo_optimize_in_sanitizer_builds)
  if(TARNELO_SANITIZE)
    set_property(SOURCE ${ARGN} APPEND PROPERTY COMPILE_OPTIONS -O1)
    set_property(SOURCE ${ARGN} PROPERTY SKIP_PRECOMPILE_HEADERS ON)
  endif()
endfunction()

# lld links the large test programs in a fraction of the time ld.bfd takes.
find_program(TARNELO_LLD ld.lld)
if(TARNELO_LLD)
  add_link_options(-fuse-ld=lld)
endif()
