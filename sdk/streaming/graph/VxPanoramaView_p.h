#pragma once

#include <array>
#include <cstdint>

// The flat window through which a caption or sticker is drawn before it is mapped onto a
// panorama (an equirectangular 360-degree frame). Angles in radians.
struct SVxPanoramaView {
    double yaw = 0.0;
    double pitch = 0.0;
    // Limited to 120 degrees.
    double fieldOfView = 0.0;
    double verticalExtent = 0.0;
    double horizontalExtent = 0.0;
};

struct SVxPlanarSize {
    std::int32_t width = 0;
    std::int32_t height = 0;
};

SVxPanoramaView VxMakePanoramaView(double yaw, double pitch, double fieldOfView, double aspect);
// The size of the flat frame that covers the view's share of a width x height panorama, grown by
// scale (at least 1) and then shrunk to fit inside the panorama, keeping its proportions.
SVxPlanarSize VxPlanarSizeForPanorama(
    const SVxPanoramaView& view, std::int32_t width, std::int32_t height, double scale);
// Left, top, right, bottom of the drawn item inside the flat frame, in its unit square with y up:
// the whole square when the mapping value m is set, else the share that the item's scales h and l
// take of a frame grown by the larger of them.
std::array<double, 4> VxMappingRect(double h, double l, double m);
