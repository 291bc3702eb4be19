#pragma once

#include <cstdint>

// The most pixels an image is decoded at. Decoders allocate the whole declared canvas, some even
// for a read of one region, so a file of a few bytes could otherwise cost gigabytes and minutes.
// The streaming context sets its own pixel limit when it is made; until then the largest that any
// context accepts holds. Any thread may read it. How reads keep to it: VxImageReading.h.
constexpr std::uint64_t kVxDefaultLargestImagePixels = 132710400;

void VxSetLargestImagePixels(std::uint64_t pixels);
std::uint64_t VxLargestImagePixels();
