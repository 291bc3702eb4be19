#include "CVxZelvanTextLayoutPositioner.h"

#include <algorithm>

namespace {

float alignedStart(float anchor, float extent, int alignment)
{
    if (alignment == 1)
        return anchor;
    if (alignment == 2)
        return anchor - extent;
    return anchor - extent / 2;
}

} // namespace

CVxZelvanTextLayoutPositioner::CVxZelvanTextLayoutPositioner(const float frame[4], float scale)
    : m_scale(scale)
{
    m_transform.translate(frame[0], frame[3]);
    m_transform.scale(scale, scale);
    m_transform.translate(0, (frame[1] - frame[3]) / scale);
    m_transform.scale(1, -1);
    // Worked out now, so that readers on other threads only read the transform.
    m_transform.type();
}

CVxZelvanTextLayoutPositioner::CVxZelvanTextLayoutPositioner(
    const float bounds[4], const float anchor[2], int horizontalAlignment, int verticalAlignment, float scale)
    : m_scale(scale)
{
    const float width = std::max(scale * bounds[2], 1.0f);
    const float height = std::max(scale * bounds[3], 1.0f);
    m_transform.translate(
        alignedStart(anchor[0], width, horizontalAlignment), alignedStart(anchor[1], height, verticalAlignment));
    m_transform.scale(scale, scale);
    m_transform.translate(-bounds[0], bounds[1] + bounds[3]);
    m_transform.scale(1, -1);
    m_transform.type();
}

CVxPointF CVxZelvanTextLayoutPositioner::mapPoint(const CVxPointF& point) const
{
    return m_transform.map(point);
}

std::array<float, 4> CVxZelvanTextLayoutPositioner::mapRect(const CVxRectF& rect) const
{
    const CVxPointF first = mapPoint({ rect.x, rect.y });
    const CVxPointF second = mapPoint({ rect.x + rect.width, rect.y + rect.height });
    return { first.x, first.y, second.x, second.y };
}
