#pragma once

#include "SVxPanoramaView.h"

#include <array>
#include <cstdint>

// The flat frame through which a caption or sticker is drawn before it is mapped onto a panorama
// (an equirectangular 360-degree frame), seen through the panorama view of the text library.
struct SVxPlanarSize {
    std::int32_t width = 0;
    std::int32_t height = 0;
};

// The size of the flat frame that covers the view's share of a width x height panorama, grown by
// scale (at least 1) and then shrunk to fit inside the panorama, keeping its proportions.
SVxPlanarSize VxPlanarSizeForPanorama(
    const SVxPanoramaView& view, std::int32_t width, std::int32_t height, double scale);
// Left, top, right, bottom of the drawn item inside the flat frame, in its unit square with y up:
// the whole square when the mapping value m is set, else the share that the item's scales h and l
// take of a frame grown by the larger of them.
std::array<double, 4> VxMappingRect(double h, double l, double m);
