#include "VxKaleidoMesh_p.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kSqrt3 = 1.7320508f;
constexpr float kMaxZDist = 1000.0f;
constexpr float kMaxSlices = 24.0f;

struct SPoint {
    float x;
    float y;
};

SPoint turned(float x, float y, float cosine, float sine)
{
    return { x * cosine - y * sine, x * sine + y * cosine };
}

bool usable(const SVxKaleidoFrame& frame)
{
    return frame.width > 0 && frame.height > 0 && std::isfinite(frame.proxyScale);
}

// Scales that keep a circle round in clip space: (1, W / H) on wide frames, else (H / W, 1), with
// L the longer side.
struct SAspect {
    float longer;
    float ax;
    float ay;
};

SAspect aspectOf(float w, float h)
{
    if (w >= h)
        return { w, 1.0f, w / h };
    return { h, h / w, 1.0f };
}

// The range of lattice steps k for which centre + k * step (plus the other axis's part, bounded by
// spread) can lie within reach of [low, high]. Inclusive, clamped to [first, last].
void clampRange(float low, float high, int first, int last, int* from, int* to)
{
    // Clamped before the conversion, so that far-off centres stay within int.
    *from = int(std::floor(std::clamp(low, float(first), float(last + 1))));
    *to = int(std::ceil(std::clamp(high, float(first - 1), float(last))));
}

} // namespace

SVxKaleidoMesh VxHexagonMesh(const SVxKaleidoFrame& frame, float zDist, float centerX, float centerY, float rotation)
{
    SVxKaleidoMesh mesh;
    if (!usable(frame) || !(zDist > 0.0f) || !std::isfinite(centerX) || !std::isfinite(centerY)
        || !std::isfinite(rotation))
        return mesh;
    const float z = std::min(zDist, kMaxZDist);
    const int n = int(z);
    const float w = float(frame.width);
    const float h = float(frame.height);
    const float cx = centerX * frame.proxyScale;
    const float cy = centerY * frame.proxyScale;
    const float theta = rotation / 360.0f * 2.0f * kPi;
    const float cosine = std::cos(theta);
    const float sine = std::sin(theta);
    const float s = (2.0f * h / kSqrt3) / z;
    if (!std::isfinite(s))
        return mesh;

    // The one triangle every hexagon shows: apex at the middle of the top edge, base on the bottom.
    const float midX = float(frame.width / 2);
    const float midY = float(frame.height / 2);
    const SPoint apex = turned(0.0f, h - midY, cosine, sine);
    const SPoint left = turned(-h / kSqrt3, -midY, cosine, sine);
    const SPoint right = turned(h / kSqrt3, -midY, cosine, sine);
    const SPoint a { (midX + apex.x) / w, (midY + apex.y) / h };
    const SPoint b { (midX + left.x) / w, (midY + left.y) / h };
    const SPoint c { (midX + right.x) / w, (midY + right.y) / h };

    const SAspect aspect = aspectOf(w, h);
    const float d = 2.0f * s / aspect.longer;

    // Centres lie at (cx, cy) + R(3s i + 1.5s j, (sqrt 3 / 2) s j + (sqrt 3 / 4) s). In the unturned
    // frame of the grid, j follows from the y offset and i from the x offset given j; the frame's
    // corners, widened by one circumradius, bound both.
    const int first = -5 - n;
    const int last = n + 5;
    float lowJ = INFINITY;
    float highJ = -INFINITY;
    float lowX = INFINITY;
    float highX = -INFINITY;
    for (const SPoint corner : { SPoint { -s, -s }, SPoint { w + s, -s }, SPoint { -s, h + s }, SPoint { w + s, h + s } }) {
        const SPoint local = turned(corner.x - cx, corner.y - cy, cosine, -sine);
        const float j = (local.y - kSqrt3 / 4.0f * s) / (kSqrt3 / 2.0f * s);
        lowJ = std::min(lowJ, j);
        highJ = std::max(highJ, j);
        lowX = std::min(lowX, local.x);
        highX = std::max(highX, local.x);
    }
    int fromJ = 0;
    int toJ = 0;
    clampRange(lowJ, highJ, first, last, &fromJ, &toJ);
    int fromI = 0;
    int toI = 0;
    clampRange((lowX - 1.5f * s * float(toJ)) / (3.0f * s), (highX - 1.5f * s * float(fromJ)) / (3.0f * s), first,
        last, &fromI, &toI);

    for (int i = fromI; i <= toI; ++i) {
        for (int j = fromJ; j <= toJ; ++j) {
            const SPoint offset = turned(3.0f * s * float(i) + 1.5f * s * float(j),
                kSqrt3 / 2.0f * s * float(j) + kSqrt3 / 4.0f * s, cosine, sine);
            const float px = cx + offset.x;
            const float py = cy + offset.y;
            // Hexagons wholly outside the frame are left out.
            const float nearX = std::clamp(px, 0.0f, w);
            const float nearY = std::clamp(py, 0.0f, h);
            if ((px - nearX) * (px - nearX) + (py - nearY) * (py - nearY) > s * s)
                continue;
            const float x = 2.0f * px / w - 1.0f;
            const float y = 2.0f * py / h - 1.0f;
            const std::uint32_t middle = std::uint32_t(mesh.vertices.size());
            mesh.vertices.push_back({ x, y, a.x, a.y });
            for (int k = 0; k < 6; ++k) {
                const float angle = float(k) * kPi / 3.0f + theta;
                const SPoint& rim = k % 2 == 0 ? b : c;
                mesh.vertices.push_back(
                    { x + std::cos(angle) * d * aspect.ax, y + std::sin(angle) * d * aspect.ay, rim.x, rim.y });
            }
            for (std::uint32_t k = 0; k < 6; ++k)
                mesh.indices.insert(mesh.indices.end(), { middle, middle + 1 + k, middle + 1 + (k + 1) % 6 });
        }
    }
    return mesh;
}

SVxKaleidoMesh VxFanMesh(const SVxKaleidoFrame& frame, float slices, float centerX, float centerY, float rotation)
{
    SVxKaleidoMesh mesh;
    if (!usable(frame) || !(slices >= 1.0f) || !std::isfinite(centerX) || !std::isfinite(centerY)
        || !std::isfinite(rotation))
        return mesh;
    const std::uint32_t wedges = 2 * std::uint32_t(std::min(slices, kMaxSlices));
    const float w = float(frame.width);
    const float h = float(frame.height);
    const float uc = centerX * frame.proxyScale / w;
    const float vc = centerY * frame.proxyScale / h;
    const float xc = 2.0f * uc - 1.0f;
    const float yc = 2.0f * vc - 1.0f;
    if (!std::isfinite(xc) || !std::isfinite(yc))
        return mesh;
    const float phi = rotation * 2.0f * kPi / 360.0f;
    const float step = 2.0f * kPi / float(wedges);
    const SAspect aspect = aspectOf(w, h);
    // A circle of 2W pixels whatever the aspect.
    const float reach = 4.0f * w / aspect.longer;
    const auto rim = [&](float angle) {
        return SPoint { xc + std::cos(angle) * reach * aspect.ax, yc + std::sin(angle) * reach * aspect.ay };
    };
    const SPoint p0 = rim(phi);
    const SPoint p1 = rim(phi + step);
    const SPoint t0 { (p0.x + 1.0f) / 2.0f, (p0.y + 1.0f) / 2.0f };
    const SPoint t1 { (p1.x + 1.0f) / 2.0f, (p1.y + 1.0f) / 2.0f };

    mesh.vertices.push_back({ xc, yc, uc, vc });
    for (std::uint32_t i = 0; i < wedges; ++i) {
        const SPoint at = rim(phi + float(i) * step);
        const SPoint& texture = i % 2 == 0 ? t0 : t1;
        mesh.vertices.push_back({ at.x, at.y, texture.x, texture.y });
    }
    mesh.vertices.push_back(mesh.vertices[1]);
    for (std::uint32_t j = 2; j <= wedges + 1; ++j)
        mesh.indices.insert(mesh.indices.end(), { 0, j - 1, j });
    return mesh;
}
