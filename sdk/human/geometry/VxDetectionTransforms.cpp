#include "VxDetectionTransforms.h"

#include "VxMirrorPairs.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kTransformScaleTolerance = 1e-4f;

bool scaleMatters(float scale)
{
    return std::fabs(scale - 1.0f) > kTransformScaleTolerance;
}

bool isIdentityTransform(int rotation, bool mirror, float scale)
{
    return rotation == 0 && !mirror && std::fabs(scale - 1.0f) < kTransformScaleTolerance;
}

void rotatePoints(std::vector<float>& points, SVxFrameSize size, int rotation)
{
    const float w = float(size.width);
    const float h = float(size.height);
    for (std::size_t i = 0; i + 1 < points.size(); i += 2) {
        const float x = points[i];
        const float y = points[i + 1];
        switch (rotation) {
        case 1:
            points[i] = h - y;
            points[i + 1] = x;
            break;
        case 2:
            points[i] = w - x;
            points[i + 1] = h - y;
            break;
        case 3:
            points[i] = y;
            points[i + 1] = w - x;
            break;
        default:
            break;
        }
    }
}

void mirrorPoints(std::vector<float>& points, float width)
{
    for (std::size_t i = 0; i + 1 < points.size(); i += 2)
        points[i] = width - points[i];
}

void scalePoints(std::vector<float>& points, float scale)
{
    if (!scaleMatters(scale))
        return;
    for (float& value : points)
        value *= scale;
}

void transformFacePoints(std::vector<float>& points, SVxFrameSize size, int rotation, bool mirror, float scale)
{
    VxTransformPoints(points, points, size, rotation, mirror, scale);
    if (mirror)
        VxMirrorPointArray(points);
}

} // namespace

void VxTransformPoints(
    std::vector<float>& out, const std::vector<float>& in, SVxFrameSize size, int rotation, bool mirror, float scale)
{
    out = in;
    if (isIdentityTransform(rotation, mirror, scale))
        return;
    if (mirror)
        mirrorPoints(out, float(size.width));
    rotatePoints(out, size, rotation);
    scalePoints(out, scale);
}

void VxTransformPointsRotateFirst(
    std::vector<float>& out, const std::vector<float>& in, SVxFrameSize size, int rotation, bool mirror, float scale)
{
    out = in;
    if (isIdentityTransform(rotation, mirror, scale))
        return;
    rotatePoints(out, size, rotation);
    if (mirror)
        mirrorPoints(out, float(rotation == 1 || rotation == 3 ? size.height : size.width));
    scalePoints(out, scale);
}

void VxTransformRect(std::array<float, 4>& out, const std::array<float, 4>& in, SVxFrameSize size, int rotation,
    bool mirror, float scale, bool rotateFirst)
{
    std::vector<float> corners(in.begin(), in.end());
    if (rotateFirst)
        VxTransformPointsRotateFirst(corners, corners, size, rotation, mirror, scale);
    else
        VxTransformPoints(corners, corners, size, rotation, mirror, scale);
    out = { std::min(corners[0], corners[2]), std::min(corners[1], corners[3]), std::max(corners[0], corners[2]),
        std::max(corners[1], corners[3]) };
}

void VxTransformFaceToFrame(
    SVxFaceDetection& out, const SVxFaceDetection& in, SVxFrameSize size, int rotation, bool mirror, float scale)
{
    if (&out != &in)
        out = in;
    for (std::vector<float>* points : { &out.landmarks, &out.extraLandmarks, &out.eyeCentres, &out.eyeContours })
        transformFacePoints(*points, size, rotation, mirror, scale);
    VxTransformRect(out.rect, out.rect, size, rotation, mirror, scale, false);
    if (mirror) {
        for (std::vector<float>* values :
            { &out.landmarkScores, &out.extraLandmarkWeights, &out.eyeCentreWeights, &out.eyeContourWeights })
            VxMirrorValueArray(*values);
        out.yaw = -out.yaw;
        out.roll = -out.roll;
    }
    if (rotation >= 1 && rotation <= 3)
        out.roll -= 90.0f * float(rotation);
}

void VxTransformHandToFrame(
    SVxHandDetection& out, const SVxHandDetection& in, SVxFrameSize size, int rotation, bool mirror, float scale)
{
    if (&out != &in)
        out = in;
    VxTransformRect(out.rect, out.rect, size, rotation, mirror, scale, false);
}
