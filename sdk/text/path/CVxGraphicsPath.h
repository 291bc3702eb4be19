#pragma once

#include "CVxPointF.h"
#include "CVxRefCountedObjBase.h"
#include "SVxPathSegment.h"

#include <cstdint>
#include <vector>

class QPainterPath;

enum EVxPathElement : std::uint8_t { VxPathMoveTo = 0, VxPathLineTo = 1, VxPathQuadTo = 2, VxPathCubicTo = 3 };

// Join styles of CVxGraphicsPath::stroke; any value but bevel and miter joins round.
enum EVxStrokeJoin : std::int32_t { VxStrokeBevelJoin = 0, VxStrokeMiterJoin = 1, VxStrokeRoundJoin = 2 };

// A 2D vector path: subpaths of lines, quadratic and cubic Bezier curves. There is no close
// element: every consumer treats each subpath as closed. The first element is always a moveTo, two
// moveTos never follow each other, and a lineTo never ends within 1e-5 of the point before it.
//
// Shared by reference counting; built on one thread, it may be read on others once it no longer
// changes. The segment table that stroking uses is rebuilt inside stroke, so one path is stroked by
// one thread at a time.
class CVxGraphicsPath : public CVxRefCountedObjBase {
public:
    CVxGraphicsPath() = default;

    // Replaces the point of a trailing moveTo, else opens a subpath at p.
    void moveTo(const CVxPointF& p);
    // Each opens a subpath at (0, 0) when none is open. A lineTo to (within 1e-5 of) the last point
    // adds nothing.
    void lineTo(const CVxPointF& p);
    void quadTo(const CVxPointF& control, const CVxPointF& p);
    void cubicTo(const CVxPointF& control1, const CVxPointF& control2, const CVxPointF& p);

    // No elements, or a single moveTo.
    bool isEmpty() const;

    // Element types Qt may add beyond the four are logged and skipped.
    static CVxRefPtr<CVxGraphicsPath> fromQPainterPath(const QPainterPath& path);
    QPainterPath toQPainterPath() const;

    // The outline of a stroke of that width along every subpath, with the join style at every
    // vertex and no caps (subpaths are closed); to be filled with the non-zero winding rule. Empty
    // for an empty path or a width of at most 0.01.
    CVxRefPtr<CVxGraphicsPath> stroke(float width, std::int32_t joinStyle);
    // Rebuilds the segment table when the path changed since it was last built.
    void updateSegments();

    const std::vector<std::uint8_t>& elements() const { return m_elements; }
    // The points of all elements in element order: one for a moveTo or lineTo, two for a quadTo,
    // three for a cubicTo.
    const std::vector<CVxPointF>& points() const { return m_points; }
    // One closed chain per subpath, as updateSegments last built it.
    const std::vector<std::vector<SVxPathSegment>>& segments() const { return m_segments; }
    bool isChanged() const { return m_changed; }

private:
    ~CVxGraphicsPath() override = default;
    void openSubpathIfNone();

    std::vector<std::uint8_t> m_elements;
    std::vector<CVxPointF> m_points;
    std::int32_t m_subpathStart = -1;
    bool m_changed = true;
    std::vector<std::vector<SVxPathSegment>> m_segments;
};
