#pragma once

#include <cstdint>

// What one unit of a plane holds; each channel or sample of a unit is interpolated by itself.
enum VxcScaleUnit : int {
    VxcScaleUnitByte = 1, // one 8-bit channel
    VxcScaleUnitTwoBytes = 2, // two 8-bit channels
    VxcScaleUnitFourBytes = 4, // four 8-bit channels
    VxcScaleUnitWord = 8, // one 16-bit sample
    VxcScaleUnitTwoWords = 9, // two 16-bit samples
};

// Resamples one plane bilinearly in 16.16 fixed point; widths count units, line sizes bytes (a
// negative one walks upwards). When enlarging, the first target unit sits on the first source
// unit and the last one just before the last source unit; otherwise unit centres map to unit
// centres. Equal sizes copy the rows.
//
// False, with a report and nothing written, for an unknown unit, a side above 65535, a negative
// size, an empty source for a target that is not empty, a missing plane, lines shorter than a row,
// or planes that overlap. An empty target is done at once.
bool VxcScalePlane(const std::uint8_t* source, int sourceLineSize, int sourceWidth, int sourceHeight,
    std::uint8_t* target, int targetLineSize, int targetWidth, int targetHeight, int unit);
