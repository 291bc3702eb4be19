#pragma once

#include "SBenchRgbaPicture.h"

#include <string>

// One colour look written in the table formats the colour benchmarks compare, each made once in a
// temporary folder that lives as long as the program: the same map of colours, so that both sides
// of a row do the same work.

// A 33-level cube: ".zvlut" for the lut effect, ".cube" for FFmpeg's lut3d.
const std::string& benchLookZvlut();
const std::string& benchLookCube();
// A 512 x 512 LUT image of 8 x 8 tiles of 64 levels, for the lut effect.
const std::string& benchLookImage();
// The same 64 levels as FFmpeg's level-8 Hald picture (512 x 512).
const SBenchRgbaPicture& benchLookHald();
