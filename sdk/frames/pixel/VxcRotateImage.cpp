/*
 * Rotates an image by choosing a path from the angle. Zero degrees goes to VxcTransformImage, 180
 * becomes a mirror into an upside-down view of the target, and 90 transposes the planes with the
 * source walked upwards. Every other value takes the 270 path, which walks the target upwards
 * instead. Pointers and size are checked before the choice.
 */
#include "VxcTransformImage.h"

#include "VxcImageCheck_p.h"
#include "VxcImagePlane.h"
#include "VxcImageRows_p.h"
#include "VxcLog.h"
#include "VxcRowKernels_p.h"
#include "VxcTurnPlanes_p.h"

namespace {

// Both quarter turns are a transposition: 90 degrees reads the source bottom-up, 270 writes the
// target bottom-up.
bool turnByQuarter(
    const SVxImagePlanes& source, int format, int width, int height, const SVxImagePlanes& target, bool clockwise)
{
    const SVxcTurnFormat* planes = VxcTurnFormatOf(format, true);
    if (!planes) {
        VxcLogf("Rotate image with format=%d is not supported!", format);
        return false;
    }
    // The target is described with width and height exchanged, since a quarter turn swaps the
    // sides.
    if (!VxcAcceptImages(VxcImageAreaOf(source, format, width, height), VxcImageAreaOf(target, format, height, width)))
        return false;
    const SVxcTurnRows& turn = *VxcRowKernels().turn;
    for (int p = 0; p < planes->planeCount; ++p) {
        const SVxcTurnPlane& plane = planes->planes[p];
        const int units = VxcTurnPlaneSide(width, plane.halvedWidth);
        const int rows = VxcTurnPlaneSide(height, plane.halvedHeight);
        // An empty plane has no last row; without this skip, rows - 1 or units - 1 would address
        // row -1.
        if (units == 0 || rows == 0)
            continue;
        const int sourceLineSize = source.lineSize[p];
        const int targetLineSize = target.lineSize[p];
        if (clockwise) {
            // Starting at the bottom row with a negated line size makes the first source column,
            // read upwards, the top row of the target.
            turn.transpose(VxcRowOf(source, p, rows - 1), -sourceLineSize, target.data[p], targetLineSize, units, rows,
                plane.unitBytes);
        } else {
            // The target plane has as many rows as the source has units, so its last row is units
            // - 1. The last source column ends up on top.
            turn.transpose(source.data[p], sourceLineSize, VxcRowOf(target, p, units - 1), -targetLineSize, units, rows,
                plane.unitBytes);
        }
    }
    return true;
}

} // namespace

bool VxcRotateImage(
    const SVxImagePlanes* source, int format, int width, int height, SVxImagePlanes* target, int degrees)
{
    if (!source || !target || !VxcAcceptSize(width, height))
        return false;
    switch (degrees) {
    case 0:
        return VxcTransformImage(source, format, width, height, target, false, false, 0);
    case 180: {
        // The view is a local copy, so the caller's pointers and line sizes stay as they were.
        // Mirroring reverses the columns and the view reverses the rows, which together make the
        // half turn.
        SVxImagePlanes bottomUp = *target;
        VxcFlipImageVertically(target, format, height, &bottomUp);
        return VxcMirrorImage(source, format, width, height, &bottomUp);
    }
    case 90:
        return turnByQuarter(*source, format, width, height, *target, true);
    default:
        return turnByQuarter(*source, format, width, height, *target, false);
    }
}
