#include "CVxLinePaintingGeometry_p.h"

#include <algorithm>
#include <cmath>

namespace {

float squaredDistance(float ax, float ay, float bx, float by)
{
    return (ax - bx) * (ax - bx) + (ay - by) * (ay - by);
}

// The pen as a path keeps it: no negative widths.
SVxLinePen kept(const SVxLinePen& pen)
{
    SVxLinePen result = pen;
    result.thickness = std::max(result.thickness, 0.0f);
    result.antialias = std::max(result.antialias, 0.0f);
    return result;
}

} // namespace

void CVxLinePaintingGeometry::MoveTo(float x, float y, const SVxLinePen& pen)
{
    m_path.clear();
    m_pathOpen = true;
    m_path.push_back({ x, y, kept(pen) });
}

void CVxLinePaintingGeometry::LineTo(float x, float y, const SVxLinePen& pen)
{
    if (!m_pathOpen)
        return;
    AddPoint(x, y, pen);
}

void CVxLinePaintingGeometry::AddPoint(float x, float y, const SVxLinePen& pen)
{
    const SPathPoint& last = m_path.back();
    // Closer than a pixel adds nothing to the stroke.
    if (!(squaredDistance(x, y, last.x, last.y) >= 1.0f))
        return;
    m_path.push_back({ x, y, kept(pen) });
}

void CVxLinePaintingGeometry::EndPath(int lineType, int markerType, bool closed)
{
    if (!m_pathOpen)
        return;
    m_pathOpen = false;
    std::vector<SPathPoint> points;
    points.swap(m_path);
    if (points.size() < 2)
        return;
    const bool isClosed = closed && points.size() >= 3;
    if (isClosed && squaredDistance(points.back().x, points.back().y, points[0].x, points[0].y) >= 1.0f)
        points.push_back(points[0]);
    const std::size_t n = points.size();
    const std::uint32_t base = std::uint32_t(m_vertices.size());

    std::vector<float> cumulative(n, 0.0f);
    for (std::size_t i = 1; i < n; ++i) {
        cumulative[i] = cumulative[i - 1]
            + std::sqrt(squaredDistance(points[i].x, points[i].y, points[i - 1].x, points[i - 1].y));
    }
    const float total = cumulative[n - 1];
    for (std::size_t i = 0; i < n; ++i) {
        const SPathPoint& p = points[i];
        const SPathPoint& previous = i > 0 ? points[i - 1] : (isClosed ? points[n - 2] : p);
        const SPathPoint& next = i + 1 < n ? points[i + 1] : (isClosed ? points[1] : p);
        for (const float side : { -1.0f, 1.0f }) {
            m_vertices.push_back({ p.pen.color, { p.pen.thickness, p.pen.antialias, float(lineType), float(markerType) },
                { p.x, p.y }, { previous.x, previous.y, next.x, next.y }, side, cumulative[i], total,
                float(VxLineBodyVertex) });
        }
    }
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const std::uint32_t o = base + std::uint32_t(2 * i);
        m_indices.insert(m_indices.end(), { o, o + 1, o + 2, o + 2, o + 1, o + 3 });
    }
    if (markerType != -1 && !isClosed)
        AddArrowHeads(points, lineType, markerType, total);
}

// Two quads, one at each end, whose vertices the vertex stage places by their arrow kind.
void CVxLinePaintingGeometry::AddArrowHeads(
    const std::vector<SPathPoint>& points, int lineType, int markerType, float total)
{
    const std::uint32_t e = std::uint32_t(m_vertices.size());
    m_indices.insert(m_indices.end(), { e + 2, e + 3, e, e, e + 3, e + 1, e + 4, e + 5, e + 6, e + 6, e + 5, e + 7 });
    const SPathPoint& first = points[0];
    const SPathPoint& second = points[1];
    const SPathPoint& last = points.back();
    const SPathPoint& beforeLast = points[points.size() - 2];
    const auto head = [&](const SPathPoint& at, const SPathPoint& previous, const SPathPoint& next, float length) {
        for (const EVxLineArrowVertex kind : { VxLineArrowBaseVertex, VxLineArrowTipVertex }) {
            for (const float side : { -1.0f, 1.0f }) {
                m_vertices.push_back({ at.pen.color,
                    { at.pen.thickness, at.pen.antialias, float(lineType), float(markerType) }, { at.x, at.y },
                    { previous.x, previous.y, next.x, next.y }, side, length, length, float(kind) });
            }
        }
    };
    head(first, first, second, 0.0f);
    head(last, beforeLast, last, total);
}
