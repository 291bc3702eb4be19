#pragma once

#include "CVxPointF.h"
#include "CVxRectF.h"
#include "CVxTextLayoutPositioner.h"
#include "CVxTransform.h"

#include <array>

// Places a layout in a storyboard scene (scene units, y up): a layout point is mirrored, moved,
// scaled and moved again. Immutable; copies of its transform may be read from any thread.
class CVxZelvanTextLayoutPositioner : public CVxTextLayoutPositioner {
public:
    // The layout origin at the frame's corner (frame[0], frame[1]), layout y running down the scene.
    CVxZelvanTextLayoutPositioner(const float frame[4], float scale);
    // The layout's bounds {x, y, width, height} placed against a scene anchor: alignment 1 puts the
    // box's left (or bottom) edge on it, 2 the right (or top) edge, other values centre it.
    CVxZelvanTextLayoutPositioner(
        const float bounds[4], const float anchor[2], int horizontalAlignment, int verticalAlignment, float scale);

    float scale() const { return m_scale; }
    const CVxTransform& transform() const { return m_transform; }
    CVxPointF mapPoint(const CVxPointF& point) const;
    // The images of the corners (x, y) and (x + width, y + height) as {x0, y0, x1, y1}; y1 lies below y0.
    std::array<float, 4> mapRect(const CVxRectF& rect) const;

private:
    ~CVxZelvanTextLayoutPositioner() override = default;

    float m_scale;
    CVxTransform m_transform;
};
