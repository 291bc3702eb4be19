#pragma once

#include "CVxMatrix4x4.h"
#include "CVxPointF.h"
#include "SVxPathViewport.h"

class CVxCoverageRasterizer;
class CVxGraphicsPath;

// Gives the rasterizer the outline of the path (every subpath closed) in the pixels of the area, as
// a GPU would rasterise it: curves flattened to a quarter of a pixel, points mapped through mvp into
// the viewport (topClipY as VxPathDeviceArea takes it), and each subpath first cut to the part the
// GPU keeps, in front of the eye and between the depth planes. [minimum, maximum] holds every point
// of the path. A subpath that maps to no finite point is left out whole.
void VxAddPathEdges(const CVxGraphicsPath& path, const CVxPointF& minimum, const CVxPointF& maximum,
    const CVxMatrix4x4& mvp, const SVxPathViewport& viewport, const SVxPathViewport& area, float topClipY,
    CVxCoverageRasterizer& rasterizer);
