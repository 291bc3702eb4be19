#pragma once

#include "CVxPointF.h"
#include "SVxColor.h"
#include "SVxGradientStop.h"

#include <cstdint>
#include <vector>

enum EVxPathPaintKind : std::int32_t { VxPathPaintSolid = 0, VxPathPaintLinearGradient = 1 };

// How CVxPathRenderer::DrawPath fills a path: a colour, or a linear gradient from start to end
// (path coordinates) through the stops. Colours are straight, not premultiplied. Plain value.
struct SVxPathPaint {
    std::int32_t kind = VxPathPaintSolid;
    SVxColor color;
    CVxPointF gradientStart;
    CVxPointF gradientEnd;
    std::vector<SVxGradientStop> stops;
};
