#include "VxShapeMaskGeometry_p.h"

#include "CVxMessageLogger.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kMaskDegreesToRadians = 3.1415927f / 180.0f;
constexpr int kEllipsePoints = 80;
constexpr int kCurveSamples = 40;
constexpr int kMostSplitPasses = 1000;

struct SMaskVec {
    float x;
    float y;
};

SMaskVec PointOf(const std::vector<float>& points, std::size_t i)
{
    return { points[2 * i], points[2 * i + 1] };
}

SMaskVec PointOf(const SVxMaskPolygon& polygon, std::size_t i)
{
    return PointOf(polygon.points, i);
}

float Cross(SMaskVec a, SMaskVec b)
{
    return a.x * b.y - a.y * b.x;
}

float Length(SMaskVec v)
{
    return std::sqrt(v.x * v.x + v.y * v.y);
}

// Unit length in double precision; a vector already of unit length stays as it is, a vanishing one
// becomes zero.
SMaskVec Normalised(SMaskVec v)
{
    const double squared = double(v.x) * v.x + double(v.y) * v.y;
    if (std::fabs(squared - 1.0) <= 1e-12)
        return v;
    if (squared <= 1e-12)
        return { 0.0f, 0.0f };
    const double length = std::sqrt(squared);
    return { float(v.x / length), float(v.y / length) };
}

// A vector whose squared length is at most 1e-12 stays as it is.
SMaskVec NormalisedOrKept(SMaskVec v)
{
    const double squared = double(v.x) * v.x + double(v.y) * v.y;
    if (squared <= 1e-12)
        return v;
    const double length = std::sqrt(squared);
    return { float(v.x / length), float(v.y / length) };
}

// Whether the turn at vertex i + 1 bends against the polygon's orientation.
bool IsReflexTurn(const SVxMaskPolygon& polygon, std::size_t i)
{
    const std::size_t n = polygon.Size();
    const SMaskVec a = PointOf(polygon, i);
    const SMaskVec b = PointOf(polygon, (i + 1) % n);
    const SMaskVec c = PointOf(polygon, (i + 2) % n);
    const float z = Cross({ b.x - a.x, b.y - a.y }, { c.x - b.x, c.y - b.y });
    return polygon.orientation == 1 ? z < 0 : z > 0;
}

// The control polygon's edges all run along one line.
bool IsStraightSegment(const SMaskVec (&p)[4])
{
    bool haveReference = false;
    SMaskVec reference {};
    for (int k = 0; k < 3; ++k) {
        const SMaskVec edge { p[k + 1].x - p[k].x, p[k + 1].y - p[k].y };
        const SMaskVec unit = NormalisedOrKept(edge);
        if (Length(unit) <= 1e-5f)
            continue;
        if (!haveReference) {
            reference = unit;
            haveReference = true;
            continue;
        }
        const float dot = reference.x * unit.x + reference.y * unit.y;
        if (std::fabs(dot - 1.0f) > 1e-5f && std::fabs(dot + 1.0f) > 1e-5f)
            return false;
    }
    return true;
}

SVxMaskPolygon EllipseOutline(const SVxMaskRegion& region)
{
    SVxMaskPolygon polygon;
    const float theta = region.ellipse.theta * kMaskDegreesToRadians;
    const float c = std::cos(theta);
    const float s = std::sin(theta);
    for (int i = 0; i < kEllipsePoints; ++i) {
        const float u = float(i) * 0.07853982f;
        const float ca = std::cos(u) * region.ellipse.a;
        const float sb = std::sin(u) * region.ellipse.b;
        polygon.Append(ca * c - sb * s + region.ellipse.centerX, ca * s + sb * c + region.ellipse.centerY);
    }
    return polygon;
}

// The piece of the polygon from vertex first to vertex last, walking forwards and wrapping.
SVxMaskPolygon PieceOf(const SVxMaskPolygon& polygon, std::size_t first, std::size_t last)
{
    SVxMaskPolygon piece;
    piece.intensity = polygon.intensity;
    const std::size_t n = polygon.Size();
    for (std::size_t i = first;; i = (i + 1) % n) {
        piece.Append(polygon.X(i), polygon.Y(i));
        if (i == last)
            break;
    }
    return piece;
}

void AppendVertex(SVxMaskMesh& mesh, float x, float y, float intensity)
{
    mesh.vertices.insert(mesh.vertices.end(), { x, y, intensity });
}

void AppendTriangle(SVxMaskMesh& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c)
{
    mesh.indices.insert(mesh.indices.end(), { a, b, c });
}

SVxMaskMesh MeshOf(const SVxMaskPolygon& outer, const SVxMaskPolygon& inner)
{
    SVxMaskMesh mesh;
    const std::uint32_t n = std::uint32_t(outer.Size());
    for (std::uint32_t i = 0; i < n; ++i) {
        AppendVertex(mesh, outer.X(i), outer.Y(i), outer.intensity);
        AppendVertex(mesh, inner.X(i), inner.Y(i), inner.intensity);
    }
    // The soft edge: a closed strip between the two outlines.
    for (std::uint32_t i = 0; i + 1 < n; ++i) {
        AppendTriangle(mesh, 2 * i, 2 * i + 1, 2 * i + 2);
        AppendTriangle(mesh, 2 * i + 2, 2 * i + 3, 2 * i + 1);
    }
    AppendTriangle(mesh, 2 * n - 2, 2 * n - 1, 0);
    AppendTriangle(mesh, 0, 1, 2 * n - 1);
    // The inside: a fan over each convex piece of the inner outline.
    std::uint32_t base = 2 * n;
    for (const SVxMaskPolygon& piece : CVxShapeMaskGeometry::SplitIntoConvexPolygons({ inner })) {
        const std::uint32_t m = std::uint32_t(piece.Size());
        for (std::uint32_t t = base + 2; m >= 3 && t <= base + m - 1; ++t)
            AppendTriangle(mesh, base, t - 1, t);
        for (std::uint32_t i = 0; i < m; ++i)
            AppendVertex(mesh, piece.X(i), piece.Y(i), piece.intensity);
        base += m;
    }
    return mesh;
}

} // namespace

void CVxShapeMaskGeometry::BuildMeshes(SVxShapeMaskRenderParams& params)
{
    if (!params.regionInfo)
        return;
    const float width = float(params.imagePosition.width);
    const float height = float(params.imagePosition.height);
    for (const SVxMaskRegion& region : params.regionInfo->regions()) {
        params.meshes.emplace_back();
        SVxMaskPolygon outline;
        switch (region.regionType) {
        case VxMaskRegionPolygon:
            outline.points = region.points;
            break;
        case VxMaskRegionEllipse:
            outline = EllipseOutline(region);
            break;
        case VxMaskRegionMirror:
            outline.points = BuildMirrorBand(region.mirror.centerX, region.mirror.centerY, region.mirror.distance,
                region.mirror.theta, width, height);
            params.fixedFeatherWidth = true;
            break;
        case VxMaskRegionCubicCurve:
            outline.points = RemoveDuplicatePoints(FlattenCubicCurve(region.points));
            break;
        default:
            break;
        }
        // An odd coordinate left over has no partner and makes no point.
        outline.points.resize(outline.Size() * 2);
        ComputeOrientation(outline);
        if (outline.points.empty() || outline.orientation == -1)
            continue;
        ClassifyPolygon(outline);
        if (region.regionType == VxMaskRegionCubicCurve)
            outline = SimplifyCurvePolygon(outline);
        if (outline.Size() == 0)
            continue;
        outline = TransformPolygon(outline, region, width, height, params.coordinateMode);
        SVxMaskPolygon outer;
        SVxMaskPolygon inner;
        FeatherPolygon(outline, params, outer, inner);
        if (params.coordinateMode == 1) {
            outer = TimelineToNdc(outer, width, height, params.proxyScale);
            inner = TimelineToNdc(inner, width, height, params.proxyScale);
        }
        SVxMaskMesh mesh = MeshOf(outer, inner);
        // Coordinates beyond a float's range cannot be drawn; the region is left out.
        if (std::all_of(mesh.vertices.begin(), mesh.vertices.end(), [](float v) { return std::isfinite(v); }))
            params.meshes.back() = std::move(mesh);
    }
}

std::vector<float> CVxShapeMaskGeometry::FlattenCubicCurve(const std::vector<float>& points)
{
    std::vector<float> out;
    if (points.size() % 6 != 0) {
        CVxMessageLogger().error("Invalid bezier curve, points num has to be multiple of 3 ...");
        return out;
    }
    const std::size_t vertices = points.size() / 6;
    for (std::size_t b = 0; b < vertices; ++b) {
        const std::size_t next = (b + 1) % vertices;
        const SMaskVec p[4] = { PointOf(points, 3 * b), PointOf(points, 3 * b + 2), PointOf(points, 3 * next + 1),
            PointOf(points, 3 * next) };
        if (IsStraightSegment(p)) {
            out.insert(out.end(), { p[0].x, p[0].y, p[3].x, p[3].y });
            continue;
        }
        for (int i = 0; i < kCurveSamples; ++i) {
            const float t = float(i) / float(kCurveSamples);
            const float u = 1.0f - t;
            const float w0 = u * u * u;
            const float w1 = 3 * u * u * t;
            const float w2 = 3 * u * t * t;
            const float w3 = t * t * t;
            out.push_back(w0 * p[0].x + w1 * p[1].x + w2 * p[2].x + w3 * p[3].x);
            out.push_back(w0 * p[0].y + w1 * p[1].y + w2 * p[2].y + w3 * p[3].y);
        }
    }
    return out;
}

std::vector<float> CVxShapeMaskGeometry::RemoveDuplicatePoints(const std::vector<float>& points)
{
    std::vector<float> out;
    for (std::size_t i = 0; i + 1 < points.size(); i += 2) {
        const std::size_t kept = out.size();
        if (kept >= 2 && out[kept - 2] == points[i] && out[kept - 1] == points[i + 1])
            continue;
        out.insert(out.end(), { points[i], points[i + 1] });
    }
    if (out.size() >= 4 && out[0] == out[out.size() - 2] && out[1] == out[out.size() - 1])
        out.resize(out.size() - 2);
    return out;
}

std::vector<float> CVxShapeMaskGeometry::BuildMirrorBand(
    float centerX, float centerY, float distance, float thetaDegrees, float width, float height)
{
    // The angle as the band's pixels show it, seen in the coordinates.
    const float phi = std::atan(std::tan(thetaDegrees * kMaskDegreesToRadians) * width / height);
    const float c = std::cos(phi);
    const float s = std::sin(phi);
    SMaskVec p { centerX, 5000.0f };
    SMaskVec q { centerX, -5000.0f };
    if (std::fabs(c) >= 0.001f) {
        p = { centerX + 5000.0f * c, centerY + 5000.0f * s };
        q = { centerX - 5000.0f * c, centerY - 5000.0f * s };
    }
    const float g = std::max(distance, 0.001f);
    const double cw = double(c) * g * width;
    const double sh = double(s) * g * height;
    const float m = float(std::sqrt(cw * cw + sh * sh));
    const SMaskVec normal { -s * m / width, c * m / width };
    return { p.x + normal.x, p.y + normal.y, q.x + normal.x, q.y + normal.y, q.x - normal.x, q.y - normal.y,
        p.x - normal.x, p.y - normal.y };
}

void CVxShapeMaskGeometry::ComputeOrientation(SVxMaskPolygon& polygon)
{
    const std::size_t n = polygon.Size();
    float sum = 0.0f;
    for (std::size_t i = 0; i < n; ++i)
        sum += Cross(PointOf(polygon, i), PointOf(polygon, (i + 1) % n));
    if (!(std::fabs(sum) > 1e-5f)) {
        polygon.orientation = -1;
        return;
    }
    polygon.orientation = sum > 0 ? 1 : 0;
}

bool CVxShapeMaskGeometry::ClassifyPolygon(SVxMaskPolygon& polygon)
{
    if (polygon.Size() == 0)
        return false;
    ComputeOrientation(polygon);
    if (polygon.orientation == -1)
        return false;
    polygon.concave = 0;
    for (std::size_t i = 0; i + 1 < polygon.Size(); ++i) {
        if (IsReflexTurn(polygon, i)) {
            polygon.concave = 1;
            break;
        }
    }
    return true;
}

SVxMaskPolygon CVxShapeMaskGeometry::SimplifyCurvePolygon(const SVxMaskPolygon& source)
{
    SVxMaskPolygon result;
    const std::size_t n = source.Size();
    if (n < 3)
        return result;
    result.concave = source.concave;
    result.orientation = source.orientation;
    result.intensity = source.intensity;
    result.Append(source.X(0), source.Y(0));
    for (std::size_t i = 1; i < n; ++i) {
        const SMaskVec previous = PointOf(source, i - 1);
        const SMaskVec point = PointOf(source, i);
        const SMaskVec next = PointOf(source, (i + 1) % n);
        const SMaskVec back { point.x - previous.x, point.y - previous.y };
        const SMaskVec ahead { next.x - point.x, next.y - point.y };
        const float backLength = Length(back);
        if (backLength <= 1e-5f)
            continue;
        const float aheadLength = Length(ahead);
        if (aheadLength > 1e-5f) {
            const float cosine = (back.x * ahead.x + back.y * ahead.y) / (backLength * aheadLength);
            if (std::fabs(cosine - 1.0f) <= 1e-5f || std::fabs(cosine + 1.0f) <= 1e-5f)
                continue;
        }
        result.Append(point.x, point.y);
    }
    return result;
}

SVxMaskPolygon CVxShapeMaskGeometry::TransformPolygon(
    const SVxMaskPolygon& source, const SVxMaskRegion& transform, float width, float height, std::int32_t mode)
{
    SVxMaskPolygon result = source;
    const float r = transform.rotation * kMaskDegreesToRadians;
    const float c = std::cos(r);
    const float s = std::sin(r);
    for (std::size_t i = 0; i < source.Size(); ++i) {
        const float l = (source.X(i) - transform.anchorX) * transform.scaleX;
        const float k = (source.Y(i) - transform.anchorY) * transform.scaleY;
        float x = l * c - k * s;
        float y = k * c + l * s;
        if (mode != 1) {
            // Turned in pixel proportions, so a square stays square on a wide frame.
            x = (l * width * c - k * height * s) / width;
            y = (l * width * s + k * height * c) / height;
        }
        result.points[2 * i] = transform.anchorX + transform.tx + x;
        result.points[2 * i + 1] = transform.anchorY + transform.ty + y;
    }
    return result;
}

void CVxShapeMaskGeometry::FeatherPolygon(
    const SVxMaskPolygon& source, const SVxShapeMaskRenderParams& params, SVxMaskPolygon& outer, SVxMaskPolygon& inner)
{
    const std::size_t n = source.Size();
    for (SVxMaskPolygon* target : { &outer, &inner }) {
        target->concave = source.concave;
        target->orientation = source.orientation;
        target->points.clear();
    }
    const float e = params.featherWidth / 1000.0f * 4.0f;
    SMaskVec centroid { 0.0f, 0.0f };
    for (std::size_t i = 0; i < n; ++i) {
        centroid.x += source.X(i);
        centroid.y += source.Y(i);
    }
    centroid.x /= float(n);
    centroid.y /= float(n);
    outer.intensity = 0.0f;
    inner.intensity = e >= 1.0f ? (1.0f + 1.0f / e) * 0.5f * params.innerIntensity : params.innerIntensity;
    const float longer = float(std::max(params.imagePosition.width, params.imagePosition.height));
    float q = params.featherCompensation ? 5.12f / longer : 0.0f;
    if (params.coordinateMode == 1)
        q = q * 0.5f * longer;

    std::vector<SMaskVec> offsets(n);
    for (std::size_t i = 0; i < n; ++i) {
        const SMaskVec p = PointOf(source, i);
        const SMaskVec d { p.x - centroid.x, p.y - centroid.y };
        const SMaskVec u = Normalised(d);
        offsets[i] = { e * d.x + q * u.x, e * d.y + q * u.y };
        if (e >= 1.0f)
            inner.Append(centroid.x, centroid.y);
        else
            inner.Append(p.x - offsets[i].x, p.y - offsets[i].y);
    }
    if (!params.fixedFeatherWidth) {
        for (std::size_t i = 0; i < n; ++i)
            outer.Append(source.X(i) + offsets[i].x, source.Y(i) + offsets[i].y);
        return;
    }
    // A parallel offset of every edge, the corners mitred.
    const float h = e / 4.0f;
    const auto outward = [&](SMaskVec edge) {
        return Normalised(source.orientation == 0 ? SMaskVec { -edge.y, edge.x } : SMaskVec { edge.y, -edge.x });
    };
    for (std::size_t i = 0; i < n; ++i) {
        const SMaskVec previous = PointOf(source, (i + n - 1) % n);
        const SMaskVec point = PointOf(source, i);
        const SMaskVec next = PointOf(source, (i + 1) % n);
        const SMaskVec na = outward({ point.x - previous.x, point.y - previous.y });
        const SMaskVec nb = outward({ next.x - point.x, next.y - point.y });
        const SMaskVec a1 { previous.x + h * na.x, previous.y + h * na.y };
        const SMaskVec b1 { point.x + h * na.x, point.y + h * na.y };
        const SMaskVec a2 { point.x + h * nb.x, point.y + h * nb.y };
        const SMaskVec b2 { next.x + h * nb.x, next.y + h * nb.y };
        const float det = (a2.x - b2.x) * (b1.y - a1.y) - (b2.y - a2.y) * (a1.x - b1.x);
        if (std::fabs(det) < 0.0001f) {
            outer.Append(b1.x, b1.y);
            continue;
        }
        // Where the lines a1-b1 and a2-b2 meet.
        const float t = ((a2.x - a1.x) * (b2.y - a2.y) - (a2.y - a1.y) * (b2.x - a2.x))
            / ((b1.x - a1.x) * (b2.y - a2.y) - (b1.y - a1.y) * (b2.x - a2.x));
        outer.Append(a1.x + t * (b1.x - a1.x), a1.y + t * (b1.y - a1.y));
    }
}

SVxMaskPolygon CVxShapeMaskGeometry::TimelineToNdc(
    const SVxMaskPolygon& source, float width, float height, const SVxRational& proxyScale)
{
    SVxMaskPolygon result = source;
    const float pn = float(proxyScale.num);
    const float pd = float(proxyScale.den);
    for (std::size_t i = 0; i < source.Size(); ++i) {
        result.points[2 * i] = 2.0f * source.X(i) / (width * pd / pn);
        result.points[2 * i + 1] = 2.0f * source.Y(i) / (height * pd / pn);
    }
    return result;
}

std::vector<SVxMaskPolygon> CVxShapeMaskGeometry::SplitIntoConvexPolygons(const std::vector<SVxMaskPolygon>& polygons)
{
    std::vector<SVxMaskPolygon> out;
    std::vector<SVxMaskPolygon> work = polygons;
    for (int pass = 0; !work.empty(); ++pass) {
        if (pass > kMostSplitPasses) {
            CVxMessageLogger().error("Failed to split concave polygon.");
            break;
        }
        std::vector<SVxMaskPolygon> next;
        for (const SVxMaskPolygon& polygon : work) {
            if (polygon.concave == 0) {
                out.push_back(polygon);
                continue;
            }
            for (SVxMaskPolygon& piece : SplitConcavePolygon(polygon))
                next.push_back(std::move(piece));
        }
        work = std::move(next);
    }
    return out;
}

std::vector<SVxMaskPolygon> CVxShapeMaskGeometry::SplitConcavePolygon(const SVxMaskPolygon& source)
{
    SVxMaskPolygon polygon = source;
    if (!ClassifyPolygon(polygon))
        return {};
    if (polygon.concave == 0)
        return { polygon };
    const std::size_t n = polygon.Size();
    if (n < 4) {
        CVxMessageLogger().error("Failed to split concave polygon:");
        for (std::size_t i = 0; i < n; ++i)
            CVxMessageLogger().error("%g, %g", double(polygon.X(i)), double(polygon.Y(i)));
        return {};
    }
    std::size_t r = 0;
    for (std::size_t i = 0; i + 1 < n && r == 0; ++i) {
        if (IsReflexTurn(polygon, i))
            r = i + 1;
    }
    if (r == 0)
        return {};
    const SMaskVec before = PointOf(polygon, r - 1);
    const SMaskVec reflex = PointOf(polygon, r);
    const SMaskVec edge { reflex.x - before.x, reflex.y - before.y };
    std::size_t j = (r + 2) % n;
    for (;; j = (j + 1) % n) {
        if (j == r - 1)
            return {};
        const SMaskVec p = PointOf(polygon, j);
        const float z = Cross(edge, { p.x - before.x, p.y - before.y });
        if (polygon.orientation == 1 ? z >= 0 : z <= 0)
            break;
    }
    std::vector<SVxMaskPolygon> pieces;
    for (SVxMaskPolygon piece :
        { PieceOf(polygon, std::min(j, r), std::max(j, r)), PieceOf(polygon, std::max(j, r), std::min(j, r)) }) {
        if (!ClassifyPolygon(piece))
            continue;
        pieces.push_back(std::move(piece));
    }
    return pieces;
}
