#pragma once

#include "SVxGradientStop.h"

#include <cstdint>
#include <vector>

// Fills a 256-entry RGBA8 colour ramp (1024 bytes) from the stops: entry k holds the colour at
// position k / 256. Stops out of [0, 1] or not beyond the previous kept one are ignored; no stop
// gives opaque white. Premultiplied entries scale by the stop's alpha; otherwise they are opaque.
void VxFillGradientRamp(const std::vector<SVxGradientStop>& stops, bool premultiply, std::uint8_t* ramp);
