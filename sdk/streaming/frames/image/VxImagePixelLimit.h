#pragma once

#include "CVxString.h"

#include <cstdint>

// The most pixels an image may declare before any of it is decoded. Decoders allocate the whole
// declared canvas, some even for a read of one region, so a file of a few bytes could otherwise
// cost gigabytes and minutes. The streaming context sets its own pixel limit when it is made;
// until then the largest that any context accepts holds. Any thread may read it.
constexpr std::uint64_t kVxDefaultLargestImagePixels = 132710400;

void VxSetLargestImagePixels(std::uint64_t pixels);
std::uint64_t VxLargestImagePixels();

// False, logging why with the image's source (a path, or empty), when width x height is above the
// limit.
bool VxCheckDeclaredImageSize(int width, int height, const CVxString& source);
