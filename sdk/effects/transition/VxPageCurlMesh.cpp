#include "VxPageCurlMesh_p.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr double kCurlPi = 3.141592653589793;
constexpr float kHalfPiF = 1.5707964f;
constexpr float kPiF = 3.1415927f;
constexpr double kCurlTiny = 1e-13;
// Points of a sweep segment, at 0.03 apart: the ceiling of 1 / 0.03.
constexpr int kSweepSteps = 34;

struct SCurlPoint {
    float x = 0;
    float y = 0;
};

bool nearAngle(double value, double target)
{
    return std::fabs(value - target) < kCurlTiny;
}

SCurlPoint lerpPoint(const SCurlPoint& from, const SCurlPoint& to, float fraction)
{
    return { from.x + (to.x - from.x) * fraction, from.y + (to.y - from.y) * fraction };
}

float curlRadians(float degrees)
{
    return float(double(degrees) * kCurlPi / 180.0);
}

// Rails along two parallel edges, 101 points each at t = 0, 0.01, ... 1 (t summed in single precision).
template <typename Place>
std::size_t edgeRails(Place place, std::vector<SVxCurlVertex>* out)
{
    std::vector<SVxCurlVertex> railB;
    float t = 0;
    for (int i = 0; i <= 100; ++i, t += 0.01f) {
        SVxCurlVertex a;
        SVxCurlVertex b;
        place(t, a, b);
        out->push_back(a);
        railB.push_back(b);
    }
    out->insert(out->end(), railB.begin(), railB.end());
    return out->size();
}

bool onSpan(float value, float low, float high)
{
    return (low <= value && value <= high) || std::fabs(value - low) <= 0.1f || std::fabs(value - high) <= 0.1f;
}

void appendUnique(std::vector<SCurlPoint>& rail, const SCurlPoint& point)
{
    for (const SCurlPoint& held : rail) {
        if (std::fabs(held.x - point.x) <= 0.001f && std::fabs(held.y - point.y) <= 0.001f)
            return;
    }
    rail.push_back(point);
}

// Strips of an angle off the axes: rails where lines of slope tan(angle) through points swept across
// the page meet its edges, then the strips of the far corner.
std::size_t slantedRails(const SVxRectF& page, float angle, bool flip, std::vector<SVxCurlVertex>* out)
{
    const float r = curlRadians(angle);
    const float slope = std::tan(r);
    const bool caseF = (angle > 0 && angle < 90) || (angle > 180 && angle < 270);
    const float phi = caseF ? float(kCurlPi - double(float(kCurlPi / 2 - double(r)))) : float(kCurlPi / 2 - double(float(kCurlPi - double(r))));
    const float d = caseF ? page.top : page.bottom;
    const SCurlPoint start { page.right, caseF ? page.bottom : page.top };
    const float y1 = caseF ? page.top : page.bottom;
    const float y2 = caseF ? page.bottom : page.top;
    const SCurlPoint farCorner { page.left, caseF ? page.top : page.bottom };
    const float m = std::tan(phi);

    const float xe = page.right + (d - start.y) / m;
    const SCurlPoint exit = xe >= page.left ? SCurlPoint { xe, d } : SCurlPoint { page.left, start.y + m * (page.left - page.right) };
    const float c = start.y - m * page.right;
    float f1[2] = { page.right, y1 };
    float f2[2] = { page.left, y2 };
    VxProjectPointOntoLine(page.right, y1, m, -1, c, f1);
    VxProjectPointOntoLine(page.left, y2, m, -1, c, f2);
    const bool firstIsA = f1[0] >= f2[0];
    const SCurlPoint fa = firstIsA ? SCurlPoint { f1[0], f1[1] } : SCurlPoint { f2[0], f2[1] };
    const SCurlPoint fb = firstIsA ? SCurlPoint { f2[0], f2[1] } : SCurlPoint { f1[0], f1[1] };

    std::vector<SCurlPoint> samples;
    for (int k = 0; k < kSweepSteps; ++k)
        samples.push_back(lerpPoint(start, fa, k * 0.03f));
    for (int k = 0; k < kSweepSteps; ++k)
        samples.push_back(lerpPoint(fa, fb, k * 0.03f));
    for (int k = 0; k <= kSweepSteps; ++k)
        samples.push_back(lerpPoint(fb, exit, std::min(k * 0.03f, 1.0f)));

    const float leftEdge = std::ceil(page.left);
    const float rightEdge = std::floor(page.right);
    const float bottomEdge = std::ceil(page.bottom);
    const float topEdge = std::floor(page.top);
    std::vector<SCurlPoint> railA;
    std::vector<SCurlPoint> railB;
    railA.reserve(134);
    railB.reserve(134);
    for (const SCurlPoint& sample : samples) {
        const float b = sample.y - slope * sample.x;
        const float topX = (page.top - b) / slope;
        if (onSpan(topX, leftEdge, rightEdge))
            appendUnique(railB, { topX, topEdge });
        const float rightY = slope * page.right + b;
        const float bottomX = (page.bottom - b) / slope;
        const float leftY = slope * page.left + b;
        if (caseF) {
            if (onSpan(rightY, bottomEdge, topEdge))
                appendUnique(railB, { rightEdge, rightY });
            if (onSpan(bottomX, leftEdge, rightEdge))
                appendUnique(railA, { bottomX, bottomEdge });
            if (onSpan(leftY, bottomEdge, topEdge))
                appendUnique(railA, { leftEdge, leftY });
        } else {
            if (onSpan(leftY, bottomEdge, topEdge))
                appendUnique(railB, { leftEdge, leftY });
            if (onSpan(rightY, bottomEdge, topEdge))
                appendUnique(railA, { rightEdge, rightY });
            if (onSpan(bottomX, leftEdge, rightEdge))
                appendUnique(railA, { bottomX, bottomEdge });
        }
    }

    const float through = exit.y - slope * exit.x;
    SCurlPoint q1 = exit;
    SCurlPoint q2 = exit;
    VxIntersectLines(0, 1, -d, slope, -1, through, &q1.x, &q1.y);
    VxIntersectLines(1, 0, -page.left, slope, -1, through, &q2.x, &q2.y);
    std::vector<SCurlPoint>& firstCorner = caseF ? railB : railA;
    std::vector<SCurlPoint>& secondCorner = caseF ? railA : railB;
    for (int k = 1; k <= kSweepSteps; ++k)
        firstCorner.push_back(lerpPoint(q1, farCorner, std::min(k * 0.03f, 1.0f)));
    for (int k = 1; k <= kSweepSteps; ++k)
        secondCorner.push_back(lerpPoint(q2, farCorner, std::min(k * 0.03f, 1.0f)));

    const float width = page.right - page.left;
    const float height = page.top - page.bottom;
    const std::size_t n = std::min(railA.size(), railB.size());
    for (const std::vector<SCurlPoint>* rail : { &railA, &railB }) {
        for (std::size_t i = 0; i < n; ++i) {
            SVxCurlVertex vertex;
            vertex.x = (*rail)[i].x;
            vertex.y = (*rail)[i].y;
            vertex.u = vertex.x / width + 0.5f;
            const float v = vertex.y / height + 0.5f;
            vertex.v = flip ? 1 - v : v;
            out->push_back(vertex);
        }
    }
    return 2 * n;
}

int quadrantOf(float angle)
{
    if (angle >= 0 && angle <= 90)
        return 1;
    if (angle > 90 && angle <= 180)
        return 2;
    if (angle > 180 && angle <= 270)
        return 3;
    return 4;
}

// The step vector e across the axis (not normalised) and the axis point A for the progress.
struct SCurlAxis {
    SCurlPoint step;
    SCurlPoint point;
};

SCurlAxis curlAxis(const SVxRectF& page, float angle, float radius, float progress, int quadrant)
{
    const float dr = curlRadians(angle);
    const bool odd = quadrant == 1 || quadrant == 3;
    const float p = quadrant <= 2 ? progress : 1 - progress;
    const SCurlPoint corner { page.left, odd ? page.top : page.bottom };
    const SCurlPoint start { page.right, odd ? page.bottom : page.top };
    const float theta = odd ? kHalfPiF - dr : kPiF - dr;
    const float k = odd ? std::tan(kPiF - theta) : std::tan(kHalfPiF - theta);
    float foot[2] = { corner.x, corner.y };
    VxProjectPointOntoLine(corner.x, corner.y, k, -1, start.y - k * start.x, foot);
    const SCurlPoint f0 { foot[0], foot[1] };
    const float c = std::cos(theta);
    const float s = std::sin(theta);
    SCurlPoint from;
    SCurlPoint to;
    switch (quadrant) {
    case 1:
        from = start;
        to = { f0.x - 2 * radius * c, f0.y + 2 * radius * s };
        break;
    case 2:
        from = start;
        to = { f0.x - (radius * c + radius), f0.y - (radius * s + radius) };
        break;
    case 3:
        from = { page.right + radius * c + 2 * radius, page.bottom - radius * s - 2 * radius };
        to = f0;
        break;
    default:
        from = { page.right + radius * c + 2 * radius, page.top + radius * s + 2 * radius };
        to = f0;
        break;
    }
    SCurlAxis axis;
    axis.point = lerpPoint(from, to, p);
    if (nearAngle(angle, 90) || nearAngle(angle, 270)) {
        axis.step = { 1, 0 };
    } else {
        const float h0 = std::tan(dr);
        if (h0 >= -1 && h0 <= 1)
            axis.step = { h0, -1 };
        else if (h0 < -1)
            axis.step = { -1, 1 / h0 };
        else
            axis.step = { 1, -1 / h0 };
    }
    return axis;
}

void curl(SVxCurlVertex& vertex, const SCurlAxis& axis, const SVxCurlMeshParams& params, float radius, int quadrant)
{
    const SCurlPoint e = axis.step;
    const float s = ((vertex.x - axis.point.x) * e.x + (vertex.y - axis.point.y) * e.y) / (e.x * e.x + e.y * e.y);
    const bool forward = quadrant == 1 || quadrant == 4;
    if (!(forward ? s > 0 : s < 0)) {
        vertex.z = 0;
        return;
    }
    const SCurlPoint foot { vertex.x - s * e.x, vertex.y - s * e.y };
    const float halfTurn = kPiF * radius;
    if (params.mode == EVxCurlMode::Fold && std::fabs(s) > halfTurn) {
        const float beyond = forward ? s - halfTurn : s + halfTurn;
        vertex.x = foot.x - beyond * e.x;
        vertex.y = foot.y - beyond * e.y;
        vertex.z = 2 * radius;
        return;
    }
    // Layers beyond one turn roll on a smaller cylinder, inside the first.
    const float amplitude
        = params.mode == EVxCurlMode::Roll && std::fabs(s) > 2 * halfTurn ? radius * (1 - params.progress / 2) : radius;
    vertex.x = foot.x + e.x * std::sin(s / radius) * amplitude;
    vertex.y = foot.y + e.y * std::sin(s / radius) * amplitude;
    vertex.z = (1 - std::cos(s / radius)) * amplitude;
}

std::array<float, 3> difference(const SVxCurlVertex& a, const SVxCurlVertex& b)
{
    return { a.x - b.x, a.y - b.y, a.z - b.z };
}

std::array<float, 3> normalised(const std::array<float, 3>& v)
{
    const float squared = v[0] * v[0] + v[1] * v[1] + v[2] * v[2];
    if (squared <= 1e-12f)
        return { 0, 0, 0 };
    if (std::fabs(squared - 1) <= 1e-12f)
        return v;
    const float length = std::sqrt(squared);
    return { v[0] / length, v[1] / length, v[2] / length };
}

std::array<float, 3> faceNormal(const std::array<SVxCurlVertex, 4>& quad)
{
    const std::array<float, 3> a = difference(quad[0], quad[2]);
    const std::array<float, 3> b = difference(quad[3], quad[2]);
    return normalised({ a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0] });
}

void setNormal(SVxCurlVertex& vertex, const std::array<float, 3>& n)
{
    vertex.nx = n[0];
    vertex.ny = n[1];
    vertex.nz = n[2];
}

bool finitePage(const SVxRectF& page)
{
    return std::isfinite(page.left) && std::isfinite(page.right) && std::isfinite(page.top)
        && std::isfinite(page.bottom) && page.right > page.left && page.top > page.bottom;
}

} // namespace

bool VxProjectPointOntoLine(float x0, float y0, float a, float b, float c, float out[2])
{
    const float f = a * a + b * b;
    if (std::fabs(f) < kCurlTiny)
        return false;
    if (std::fabs(a * x0 + b * y0 + c) < kCurlTiny) {
        out[0] = x0;
        out[1] = y0;
        return true;
    }
    out[0] = (b * b * x0 - a * b * y0 - a * c) / f;
    out[1] = (a * a * y0 - a * b * x0 - b * c) / f;
    return true;
}

bool VxIntersectLines(float a1, float b1, float c1, float a2, float b2, float c2, float* x, float* y)
{
    if (std::fabs(a1 - a2) <= kCurlTiny && std::fabs(b1 - b2) <= kCurlTiny)
        return false;
    if (std::fabs(a1) <= kCurlTiny && std::fabs(b2) <= kCurlTiny) {
        *x = -c2;
        *y = -c1;
        return true;
    }
    if (std::fabs(b1) <= kCurlTiny && std::fabs(a2) <= kCurlTiny) {
        *x = -c1;
        *y = -c2;
        return true;
    }
    const float h = b1 * a2 - a1 * b2;
    *x = (c1 * b2 - b1 * c2) / h;
    *y = (a1 * c2 - c1 * a2) / h;
    return true;
}

std::size_t VxBuildCurlOutline(const SVxRectF& page, float angle, bool flip, std::vector<SVxCurlVertex>* out)
{
    out->clear();
    const float width = page.right - page.left;
    const float height = page.top - page.bottom;
    const auto vOf = [flip](float v) { return flip ? 1 - v : v; };
    if (nearAngle(angle, 0) || nearAngle(angle, 180) || nearAngle(angle, 360)) {
        return edgeRails(
            [&](float t, SVxCurlVertex& a, SVxCurlVertex& b) {
                a.x = page.left;
                b.x = page.right;
                a.y = b.y = page.bottom + height * t;
                a.u = 0;
                b.u = 1;
                a.v = b.v = vOf(t);
            },
            out);
    }
    if (nearAngle(angle, 90)) {
        return edgeRails(
            [&](float t, SVxCurlVertex& a, SVxCurlVertex& b) {
                a.x = b.x = page.right + (page.left - page.right) * t;
                a.y = page.bottom;
                b.y = page.top;
                a.u = b.u = 1 - t;
                a.v = vOf(0);
                b.v = vOf(1);
            },
            out);
    }
    if (nearAngle(angle, 270)) {
        return edgeRails(
            [&](float t, SVxCurlVertex& a, SVxCurlVertex& b) {
                a.x = b.x = page.left + width * t;
                a.y = page.top;
                b.y = page.bottom;
                a.u = b.u = t;
                a.v = vOf(1);
                b.v = vOf(0);
            },
            out);
    }
    return slantedRails(page, angle, flip, out);
}

SVxCurlMesh VxBuildCurlMesh(const SVxCurlMeshParams& params, const SVxRectF& page)
{
    SVxCurlMesh mesh;
    const float radius = (page.right - page.left) * 0.3f * params.radiusFraction;
    if (!finitePage(page) || !std::isfinite(params.angle) || !std::isfinite(params.progress)
        || !std::isfinite(radius) || !(radius > 0))
        return mesh;
    std::vector<SVxCurlVertex> outline;
    const std::size_t n = VxBuildCurlOutline(page, params.angle, params.flip, &outline) / 2;
    if (n < 2)
        return mesh;
    const int quadrant = quadrantOf(params.angle);
    const SCurlAxis axis = curlAxis(page, params.angle, radius, params.progress, quadrant);
    for (SVxCurlVertex& vertex : outline)
        curl(vertex, axis, params, radius, quadrant);

    std::vector<std::array<SVxCurlVertex, 4>> quads;
    for (std::size_t k = 0; k + 1 < n; ++k)
        quads.push_back({ outline[n + k], outline[k], outline[n + k + 1], outline[k + 1] });
    std::vector<std::array<float, 3>> faces;
    for (const std::array<SVxCurlVertex, 4>& quad : quads)
        faces.push_back(faceNormal(quad));
    for (std::size_t k = 0; k < quads.size(); ++k) {
        const std::array<float, 3>& own = faces[k];
        const std::array<float, 3> before = k == 0 ? own
                                                   : normalised({ own[0] + faces[k - 1][0], own[1] + faces[k - 1][1],
                                                       own[2] + faces[k - 1][2] });
        const std::array<float, 3> after = k + 1 == quads.size()
            ? own
            : normalised({ own[0] + faces[k + 1][0], own[1] + faces[k + 1][1], own[2] + faces[k + 1][2] });
        setNormal(quads[k][0], before);
        setNormal(quads[k][1], before);
        setNormal(quads[k][2], after);
        setNormal(quads[k][3], after);
    }
    std::sort(quads.begin(), quads.end(), [](const std::array<SVxCurlVertex, 4>& a, const std::array<SVxCurlVertex, 4>& b) {
        return a[1].z + a[3].z < b[1].z + b[3].z;
    });
    for (std::size_t q = 0; q < quads.size(); ++q) {
        mesh.vertices.insert(mesh.vertices.end(), quads[q].begin(), quads[q].end());
        const std::uint16_t first = std::uint16_t(4 * q);
        for (const std::uint16_t offset : { 0, 2, 1, 1, 2, 3 })
            mesh.indices.push_back(std::uint16_t(first + offset));
    }
    return mesh;
}
