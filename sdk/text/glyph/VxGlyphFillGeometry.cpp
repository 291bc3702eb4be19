#include "VxGlyphFillGeometry.h"

#include "VxFitGlyphMask.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kDegrees = 180 / 3.14159265358979323846f;

} // namespace

std::pair<CVxPointF, CVxPointF> GradientEndpoints(const CVxRectF& box, float angle)
{
    float b = std::fmod(angle, 360.0f);
    if (b < 0)
        b += 360;
    const float c = b > 180 ? b - 180 : b;
    const float d = std::atan(box.height / box.width) * kDegrees;
    const float tangent = std::tan(c / kDegrees);
    float dx = 0;
    float dy = 0;
    if (d < c && c < 180 - d) {
        // Through the top and bottom edges.
        dy = -box.height / 2;
        dx = box.height / 2 / tangent;
    } else {
        dy = (c <= d ? -box.width : box.width) * 0.5f * tangent;
        dx = (c <= d ? box.width : -box.width) * 0.5f;
    }
    const CVxPointF centre { box.x + box.width / 2, box.y + box.height / 2 };
    const CVxPointF end { centre.x + dx, centre.y + dy };
    const CVxPointF start { centre.x - dx, centre.y - dy };
    if (b > 180)
        return { end, start };
    return { start, end };
}

CVxRectF GradientFillBox(const SVxTextGlyphInfo& glyph, float margin)
{
    CVxRectF box = glyph.rect;
    if (!glyph.isDecoration)
        box = { glyph.rect.x, glyph.originY - glyph.ascent, glyph.rect.width, glyph.ascent + glyph.descent };
    return margin > 0 ? VxGrowRect(box, margin) : box;
}

CVxRectF ImageFillRect(const CQelTexture* image, const SVxTextGlyphInfo& glyph, float margin)
{
    if (!image)
        return {};
    const SQelSize size = image->GetSize();
    const CVxRectF& r = glyph.rect;
    float top = 0;
    float height = 0;
    if (glyph.isDecoration) {
        top = r.y + r.height - glyph.ascent - margin;
        height = glyph.ascent + glyph.descent + 2 * margin;
    } else {
        top = std::min(glyph.originY - glyph.ascent, r.y) - margin;
        height = std::max(glyph.originY + glyph.descent, r.y + r.height) + margin - top;
    }
    const float aspect = size.height > 0 ? float(size.width) / float(size.height) : 1;
    return { r.x - margin, top, aspect * height, height };
}
