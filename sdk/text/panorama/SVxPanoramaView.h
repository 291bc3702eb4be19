#pragma once

#include "CVxMatrix4x4.h"
#include "SVxRect.h"

#include <cstdint>

// A virtual camera looking into a panorama (an equirectangular 360-degree image: u once around the
// horizon, v from the bottom pole at 0 to the top pole at 1). Directions are (pitch, yaw) in
// radians: pitch from the top pole (π/2 at the horizon), yaw about the vertical axis; the camera
// looks along -z with y up. Plain value; the functions keep no state.
struct SVxPanoramaView {
    float pitch = 0;
    float yaw = 0;
    float verticalAngle = 0; // the field of view, at most 2π/3
    // What the view spans on the sphere: verticalAngle x aspect / cos(verticalAngle / 2).
    float horizontalAngle = 0;
    float horizontalAngleCopy = 0;
    float verticalAngleCopy = 0;
    // The angles of the flat picture: verticalAngle x aspect, and verticalAngle.
    float flatHorizontalAngle = 0;
    float flatVerticalAngle = 0;

    // The share of a panorama of that size the view covers, in whole pixels (beyond the 32-bit
    // range: its largest value).
    void regionPixelSize(
        std::uint32_t panoramaWidth, std::uint32_t panoramaHeight, std::uint32_t& width, std::uint32_t& height) const;
};

// direction is (pitch, yaw).
void VxSetupPanoramaView(const float direction[2], float fieldOfView, float aspect, SVxPanoramaView& view);

// The rectangle of texture coordinates (left, top, right, bottom; top above bottom) the view sees,
// its angles scaled; the whole panorama when showAll is not 0.
SVxRectF VxPanoramaVisibleRegion(
    const SVxPanoramaView& view, float horizontalScale, float verticalScale, float showAll);
// The same for a view of those angles: the full width when a pole is in view or the view crosses
// the seam, the whole panorama for angles of 0.9π vertically or 1.8π across and beyond.
SVxRectF VxPanoramaRegionForAngles(const SVxPanoramaView& view, float angleV, float angleH);

// The camera's rotation for a direction (pitch, yaw).
CVxMatrix4x4 VxPanoramaViewMatrix(const float direction[2]);
