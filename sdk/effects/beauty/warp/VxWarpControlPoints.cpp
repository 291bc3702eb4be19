/*
 * Turns the control points of warp descriptions into flat lists for drawing. For each warp, point
 * and face, VxComputeWarpPoints finds the landmark, shifts it by the bias, projects it together
 * with its ellipse and derives the zoom or distortion coefficients. A point is appended only after
 * its last check, to all four lists at once, so one index means the same point in each.
 * VxWarpPointsOfOp then separates the points by op. Lengths in a description are multiples of the
 * face's eye distance.
 */
#include "VxWarpControlPoints_p.h"

#include "CVxVector4D.h"
#include "VxFaceGeometry.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

void SVxWarpPointLists::clear()
{
    positions.clear();
    ops.clear();
    coefficients.clear();
    ellipses.clear();
}

namespace {

// The two type values are the bits that warpTypeFromName gives for "general" and "mouthSizeWarp",
// and 107 is the derived mouth centre of VxWarpLandmark; they must change together.
constexpr std::int32_t kGeneralWarpType = 1;
constexpr std::int32_t kMouthSizeWarpType = 0x4000;
constexpr std::int32_t kMouthCentreId = 107;
// The mouth lens reaches a little past the lips.
constexpr float kMouthLensReach = 1.1f * 0.5f;

CVxVector3D warpPointProjected(const CVxMatrix4x4& matrix, const CVxVector3D& point)
{
    // The division by w gives device coordinates; depth is dropped, as the lists hold only x and
    // y.
    const CVxVector4D clip = matrix * CVxVector4D { point.x, point.y, point.z, 1 };
    return { clip.x / clip.w, clip.y / clip.w, 0 };
}

float warpPointDistance(const SVxWarpFace& face, std::int32_t landmarkCount, std::int32_t a, std::int32_t b)
{
    CVxVector3D first;
    CVxVector3D second;
    VxWarpLandmark(face, landmarkCount, a, &first);
    VxWarpLandmark(face, landmarkCount, b, &second);
    return (first - second).length();
}

// The lens over the mouth, sized by the mouth itself; false when the mouth has no width or height.
bool warpPointMouthEllipse(const SVxWarpFace& face, std::int32_t landmarkCount, float ellipse[3])
{
    const bool small = landmarkCount == 68;
    const float width = warpPointDistance(face, landmarkCount, small ? 54 : 90, small ? 48 : 84);
    const float height = warpPointDistance(face, landmarkCount, small ? 51 : 87, small ? 57 : 93);
    const float u = width / face.eyeDistance * kMouthLensReach;
    const float v = height / face.eyeDistance * kMouthLensReach;
    // Written as negated comparisons so that a NaN is refused as well.
    if (!(u > 0) || !(v > 0))
        return false;
    ellipse[0] = u;
    // The ratio comes to 1 for a mouth wider than high and to u / v otherwise: u 0.6 and v 0.3
    // give 2 * 0.5 = 1, a circle, while u 0.3 and v 0.6 give 0.5.
    ellipse[1] = (u / v) * std::min(1.0f, v / u);
    ellipse[2] = 0;
    return true;
}

// k1..k4 of the lens; false when the two factors are equal and the lens does nothing.
bool warpPointLens(const SVxWarpControlPoint& point, float strength, std::array<float, 4>* k)
{
    // The strength's size blends both factors from 1 towards the point's trans values, so strength
    // 0 leaves both at 1 and the point is dropped as having no effect.
    const float t = std::fabs(strength);
    const float a = 1 - t + t * point.trans[0];
    float b = 1 - t + t * point.trans[1];
    // A negative strength mirrors b about a, which swaps the branch taken below: trans 0.8 and 0.7
    // give b 0.7 at strength 1, but 2 * 0.8 - 0.7 = 0.9 at strength -1.
    if (strength < 0)
        b = 2 * a - b;
    float h;
    float g;
    float e;
    // h is the square of the larger factor, e the smaller one. If either factor is exactly 1 a
    // divisor becomes 0, and the caller's finite check drops the point.
    if (b > a) {
        h = b * b;
        g = 1 - a;
        e = a;
    } else if (a > b) {
        h = a * a;
        g = 1 - b;
        e = b;
    } else {
        return false;
    }
    *k = { (1 - h) / g, (e - h) / (1 - h), b / a, b };
    return true;
}

bool warpPointFinite(std::initializer_list<float> values)
{
    for (const float value : values) {
        if (!std::isfinite(value))
            return false;
    }
    return true;
}

} // namespace

std::size_t VxComputeWarpPoints(const std::vector<SVxWarpEntry>& warps, const std::vector<SVxWarpFace>& faces,
    std::int32_t landmarkCount, SVxWarpPointLists* out)
{
    out->clear();
    for (const SVxWarpEntry& warp : warps) {
        for (const SVxWarpControlPoint& point : warp.points) {
            if (point.op != VxWarpOpZoom && point.op != VxWarpOpDistortion)
                continue;
            for (const SVxWarpFace& face : faces) {
                CVxVector3D landmark;
                // The eye distance is the unit of every length below, so a face with none, as for
                // an unknown landmark layout, contributes nothing.
                if (!(face.eyeDistance > 0) || !VxWarpLandmark(face, landmarkCount, point.id, &landmark))
                    continue;
                const float scale = face.eyeDistance;
                // The shift is made in model space, before projecting, so it follows the pose of
                // the face: eye distance 60 and bias 0.5 move the point by 30 units.
                const CVxVector3D placed { landmark.x + scale * point.bias[0], landmark.y + scale * point.bias[1],
                    landmark.z + scale * point.bias[2] };
                const CVxVector3D position = warpPointProjected(face.matrix, placed);

                float ellipse[3] = { point.ellipse[0], point.ellipse[1], point.ellipse[2] };
                // For these two warps the ellipse at the mouth centre is measured from the face
                // and replaces the described one.
                if ((warp.warpType == kMouthSizeWarpType || warp.warpType == kGeneralWarpType)
                    && point.id == kMouthCentreId && !warpPointMouthEllipse(face, landmarkCount, ellipse))
                    continue;
                SVxEllipse3D influence;
                // The second ellipse value is the ratio of x to y radius: 0.5 and 2 at eye
                // distance 60 give radii 30 and 15.
                influence.radiusX = ellipse[0] * scale;
                influence.radiusY = influence.radiusX / ellipse[1];
                influence.rotation[2] = float(double(ellipse[2]) * M_PI / 180.0);
                influence.centre[0] = placed.x;
                influence.centre[1] = placed.y;
                influence.centre[2] = placed.z;
                SVxEllipse2D projected;
                VxProjectEllipse(&projected, influence, face.matrix);
                const float r1 = projected.a;
                const float r2 = projected.b;
                // Both semi-axes must be positive, since their ratio is stored and the push limit
                // is built from them.
                if (!(r1 > 0) || !(r2 > 0))
                    continue;

                std::array<float, 4> coefficients {};
                if (point.op == VxWarpOpZoom) {
                    if (!warpPointLens(point, warp.strength, &coefficients))
                        continue;
                } else {
                    const float s = warp.strength;
                    // The push is applied in model space and both ends are projected, so dx and dy
                    // include the face's turn and perspective.
                    const CVxVector3D moved { placed.x + point.trans[0] * scale * s,
                        placed.y + point.trans[1] * scale * s, placed.z + point.trans[2] * scale * s };
                    const CVxVector3D target = warpPointProjected(face.matrix, moved);
                    float dx = target.x - position.x;
                    float dy = target.y - position.y;
                    // No further than twice the ellipse's reach in the direction of the push.
                    const float theta = std::atan2(dy, dx) - projected.angle;
                    // With r1 0.2 and r2 0.1, a push along the ellipse's own x axis may be 0.4
                    // long, one across it 0.2.
                    const float limit = 2 * std::hypot(r1 * std::cos(theta), r2 * std::sin(theta));
                    const float length = std::hypot(dx, dy);
                    // Scaling both parts by one factor keeps the direction; a length above the
                    // limit is never 0, so the division holds.
                    if (length > limit) {
                        dx *= limit / length;
                        dy *= limit / length;
                    }
                    coefficients = { dx, dy, 0, 0 };
                }
                // Descriptions may spell "nan" or "inf": such a point would poison its whole batch.
                if (!warpPointFinite({ position.x, position.y, r1 / r2, projected.angle, coefficients[0],
                        coefficients[1], coefficients[2], coefficients[3] }))
                    continue;
                out->positions.push_back({ position.x, position.y });
                out->ops.push_back(point.op);
                out->coefficients.push_back(coefficients);
                out->ellipses.push_back({ r1, r1 / r2, projected.angle });
            }
        }
    }
    return out->size();
}

SVxWarpPointLists VxWarpPointsOfOp(const SVxWarpPointLists& points, std::int32_t op)
{
    SVxWarpPointLists selected;
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (points.ops[i] != op)
            continue;
        selected.positions.push_back(points.positions[i]);
        selected.ops.push_back(op);
        selected.coefficients.push_back(points.coefficients[i]);
        selected.ellipses.push_back(points.ellipses[i]);
    }
    return selected;
}
