#pragma once

#include "CVxPointF.h"

class CVxAreaCoverageRasterizer;
class CVxGraphicsPath;

// Gives the rasterizer every subpath of the path, closed, with its curves flattened to a tenth of a
// pixel: a path point p lies at pixel ((p.x - origin.x) * scaleX, (p.y - origin.y) * scaleY).
// Nothing for scales that are not finite and positive.
void VxAddPathLines(const CVxGraphicsPath& path, const CVxPointF& origin, float scaleX, float scaleY,
    CVxAreaCoverageRasterizer& rasterizer);
