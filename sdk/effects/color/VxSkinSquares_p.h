#pragma once

#include "CVxPointF.h"

#include <array>
#include <cstdint>
#include <vector>

// A square of skin on a face: its centre and side in pixels of the frame (y downwards), and its
// weight (the side squared) in the mean of the two.
struct SVxSkinSquare {
    float centerX = 0;
    float centerY = 0;
    float side = 0;
    float weight = 0;
};

// The two cheek squares placed by 106 face points: between points 6 and 82, and between 83 and 26,
// 0.85 of the distance a side. False for any other number of points.
bool VxSkinSquares(const std::vector<CVxPointF>& points, std::array<SVxSkinSquare, 2>* squares);

// The area-weighted mean colour (red, green, blue on 0 ... 1) of the squares' pixels in the luma
// band, from each square's mean as 8-bit RGBA (its alpha the share of pixels in the band). False
// when neither square has such a pixel, so that no colour is made of a zero denominator.
bool VxMeanSkinColour(const std::array<std::array<std::uint8_t, 4>, 2>& means,
    const std::array<SVxSkinSquare, 2>& squares, std::array<float, 3>* colour);
