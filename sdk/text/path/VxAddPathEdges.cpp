#include "VxAddPathEdges.h"

#include "CVxCoverageRasterizer.h"
#include "CVxGraphicsPath.h"
#include "CVxGraphicsPathIterator.h"
#include "VxPathFlattening.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {

// Clip-space w below this is taken as at or behind the eye, as VxPathDeviceArea takes it.
constexpr double kNearestClipW = 1e-6;

// A linear function of a path point.
struct SLinear {
    double x = 0;
    double y = 0;
    double c = 0;

    double at(const CVxPointF& p) const { return x * p.x + y * p.y + c; }
};

SLinear combine(double a, const SLinear& f, double b, const SLinear& g)
{
    return { a * f.x + b * g.x, a * f.y + b * g.y, a * f.c + b * g.c };
}

// The homogeneous pixel coordinates of a path point, and the planes that bound what the GPU keeps
// of a primitive: w past the eye, -w <= z <= w.
struct SDeviceMap {
    SLinear column;
    SLinear row;
    SLinear w;
    std::array<SLinear, 3> planes;
};

SDeviceMap deviceMap(
    const CVxMatrix4x4& mvp, const SVxPathViewport& viewport, const SVxPathViewport& area, float topClipY)
{
    const float* m = mvp.constData();
    const SLinear x { m[0], m[4], m[12] };
    const SLinear y { m[1], m[5], m[13] };
    const SLinear z { m[2], m[6], m[14] };
    const SLinear w { m[3], m[7], m[15] };
    const double halfWidth = viewport.width / 2.0;
    const double halfHeight = viewport.height / 2.0;
    SDeviceMap map;
    map.column = combine(halfWidth, x, double(viewport.x) - area.x + halfWidth, w);
    map.row = combine(-halfHeight * topClipY, y, double(viewport.y) - area.y + halfHeight, w);
    map.w = w;
    map.planes = { SLinear { w.x, w.y, w.c - kNearestClipW }, combine(1, z, 1, w), combine(-1, z, 1, w) };
    return map;
}

// The most pixels one path unit spans near the box's corners in front of the eye (everywhere, for
// an affine map), and so the flattening tolerance that keeps curves within a quarter of a pixel.
float flatteningTolerance(const SDeviceMap& map, const std::array<CVxPointF, 4>& corners)
{
    double scale = 0;
    for (const CVxPointF& p : corners) {
        const double w = map.w.at(p);
        if (!(w >= kNearestClipW))
            continue;
        const double column = map.column.at(p);
        const double row = map.row.at(p);
        const double ww = w * w;
        const double a = (map.column.x * w - column * map.w.x) / ww;
        const double b = (map.column.y * w - column * map.w.y) / ww;
        const double c = (map.row.x * w - row * map.w.x) / ww;
        const double d = (map.row.y * w - row * map.w.y) / ww;
        scale = std::max(scale, std::sqrt(a * a + b * b + c * c + d * d));
    }
    return float(std::max(0.25 / std::max(scale, 1e-5), 1e-4));
}

// The part of the closed polygon where the plane is not negative (Sutherland and Hodgman).
void clipPolygon(const SLinear& plane, const std::vector<CVxPointF>& points, std::vector<CVxPointF>& kept)
{
    kept.clear();
    const std::size_t count = points.size();
    for (std::size_t i = 0; i < count; ++i) {
        const CVxPointF& a = points[i];
        const CVxPointF& b = points[(i + 1) % count];
        const double da = plane.at(a);
        const double db = plane.at(b);
        if (da >= 0)
            kept.push_back(a);
        if ((da >= 0) != (db >= 0)) {
            const double t = da / (da - db);
            kept.push_back({ float(a.x + t * (double(b.x) - a.x)), float(a.y + t * (double(b.y) - a.y)) });
        }
    }
}

struct SDevicePoint {
    double x;
    double y;
};

class CPolygonFeeder {
public:
    CPolygonFeeder(const SDeviceMap& map, bool clip, CVxCoverageRasterizer& rasterizer)
        : m_map(map)
        , m_clip(clip)
        , m_rasterizer(rasterizer)
    {
    }

    // Takes the subpath collected in points and empties it.
    void Add(std::vector<CVxPointF>& points)
    {
        if (m_clip) {
            for (const SLinear& plane : m_map.planes) {
                clipPolygon(plane, points, m_clipped);
                points.swap(m_clipped);
            }
        }
        if (points.size() >= 3 && Map(points)) {
            const std::size_t count = m_device.size();
            for (std::size_t i = 0; i < count; ++i) {
                const SDevicePoint& a = m_device[i];
                const SDevicePoint& b = m_device[(i + 1) % count];
                m_rasterizer.AddEdge(a.x, a.y, b.x, b.y);
            }
        }
        points.clear();
    }

private:
    bool Map(const std::vector<CVxPointF>& points)
    {
        m_device.clear();
        for (const CVxPointF& p : points) {
            const double w = m_map.w.at(p);
            const SDevicePoint device { m_map.column.at(p) / w, m_map.row.at(p) / w };
            if (!std::isfinite(device.x) || !std::isfinite(device.y))
                return false;
            m_device.push_back(device);
        }
        return true;
    }

    const SDeviceMap& m_map;
    bool m_clip;
    CVxCoverageRasterizer& m_rasterizer;
    std::vector<CVxPointF> m_clipped;
    std::vector<SDevicePoint> m_device;
};

// Appends the curve's flattened points after its start, which points already ends with.
void appendCurve(const CVxPointF* segment, std::int32_t degree, float tolerance, std::vector<CVxPointF>& points)
{
    const std::int32_t budget = VxSegmentPointBudget(segment, degree, tolerance);
    const std::size_t start = points.size();
    points.resize(start + std::size_t(budget));
    const std::int32_t count = VxFlattenSegment(segment, degree, tolerance, budget, points.data() + start);
    points.resize(start + std::size_t(count));
}

} // namespace

void VxAddPathEdges(const CVxGraphicsPath& path, const CVxPointF& minimum, const CVxPointF& maximum,
    const CVxMatrix4x4& mvp, const SVxPathViewport& viewport, const SVxPathViewport& area, float topClipY,
    CVxCoverageRasterizer& rasterizer)
{
    const SDeviceMap map = deviceMap(mvp, viewport, area, topClipY);
    const std::array<CVxPointF, 4> corners
        = { minimum, CVxPointF { maximum.x, minimum.y }, CVxPointF { minimum.x, maximum.y }, maximum };
    // The planes are linear: where the box's corners all keep a plane, the whole path keeps it, and
    // where they all leave it, nothing is left.
    bool clip = false;
    for (const SLinear& plane : map.planes) {
        const auto kept
            = std::count_if(corners.begin(), corners.end(), [&](const CVxPointF& p) { return plane.at(p) >= 0; });
        if (kept == 0)
            return;
        clip = clip || kept < 4;
    }
    const float tolerance = flatteningTolerance(map, corners);
    CPolygonFeeder feeder(map, clip, rasterizer);
    std::vector<CVxPointF> points;
    CVxGraphicsPathIterator iterator(&path, 1);
    CVxPointF segment[4];
    for (;;) {
        const std::int32_t type = iterator.next(segment);
        if (type == VxIterDone)
            break;
        if (type == VxIterMoveTo) {
            feeder.Add(points);
            points.push_back(segment[0]);
        } else if (type == VxIterLine) {
            points.push_back(segment[1]);
        } else {
            appendCurve(segment, type, tolerance, points);
        }
    }
    feeder.Add(points);
}
