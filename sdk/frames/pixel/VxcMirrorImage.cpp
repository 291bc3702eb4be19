/*
 * Reverses the order of the units in each row of each plane and leaves the order of the rows
 * alone. The format, the pointers and size, and then the planes are checked before the first row
 * is written.
 */
#include "VxcTransformImage.h"

#include "VxcImageCheck_p.h"
#include "VxcImageRows_p.h"
#include "VxcLog.h"
#include "VxcRowKernels_p.h"
#include "VxcTurnPlanes_p.h"

bool VxcMirrorImage(const SVxImagePlanes* source, int format, int width, int height, SVxImagePlanes* target)
{
    const SVxcTurnFormat* planes = VxcTurnFormatOf(format, false);
    if (!planes) {
        VxcLogf("Mirror image with format=%d is not supported!", format);
        return false;
    }
    if (!source || !target || !VxcAcceptSize(width, height))
        return false;
    // In-place work stays off: a mirrored unit lands elsewhere in its row, so writing over the
    // source would destroy units not yet read.
    if (!VxcAcceptImages(
            VxcImageAreaOf(*source, format, width, height), VxcImageAreaOf(*target, format, width, height)))
        return false;
    const SVxcTurnRows& turn = *VxcRowKernels().turn;
    for (int p = 0; p < planes->planeCount; ++p) {
        const SVxcTurnPlane& plane = planes->planes[p];
        const int units = VxcTurnPlaneSide(width, plane.halvedWidth);
        for (int r = 0; r < VxcTurnPlaneSide(height, plane.halvedHeight); ++r)
            turn.mirror(VxcRowOf(*source, p, r), VxcRowOf(*target, p, r), units, plane.unitBytes);
    }
    return true;
}
