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

# lld links the large test programs in a fraction of the time ld.bfd takes.
find_program(TARNELO_LLD ld.lld)
if(TARNELO_LLD)
  add_link_options(-fuse-ld=lld)
endif()
