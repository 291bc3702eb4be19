#include "VxcFaceEyeSnapping.h"

#include <cmath>

namespace {

float eyePointDistance(const SVxcPoint2f& a, const SVxcPoint2f& b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

// (|a0 a1| + |b0 b1|) / (2 |w0 w1|), over indices of points.
bool eyeClosed(const SVxcPoint2f* points, int a0, int a1, int b0, int b1, int w0, int w1, float threshold)
{
    const float openness = (eyePointDistance(points[a0], points[a1]) + eyePointDistance(points[b0], points[b1]))
        / (2.0f * eyePointDistance(points[w0], points[w1]));
    return openness <= threshold;
}

void snapEyePair(SVxcPoint2f* points, int a, int b)
{
    const SVxcPoint2f middle { (points[a].x + points[b].x) / 2.0f, (points[a].y + points[b].y) / 2.0f };
    points[a] = middle;
    points[b] = middle;
}

} // namespace

void snapClosedEyes(SVxcFaceResult* face, float closedThreshold, float angleMin, float angleMax)
{
    if (!(face->poseAngles[0] > angleMin && face->poseAngles[0] < angleMax))
        return;
    SVxcPoint2f* points = face->points;
    if (eyeClosed(points, 54, 56, 53, 57, 52, 55, closedThreshold)) {
        snapEyePair(points, 53, 57);
        snapEyePair(points, 72, 73);
        snapEyePair(points, 54, 56);
    }
    if (eyeClosed(points, 60, 62, 59, 63, 58, 61, closedThreshold)) {
        snapEyePair(points, 59, 63);
        snapEyePair(points, 75, 76);
        snapEyePair(points, 60, 62);
    }
    if (!face->hasExtraPoints)
        return;
    SVxcPoint2f* extra = face->extraPoints;
    if (eyeClosed(extra, 18, 6, 15, 3, 11, 10, closedThreshold)) {
        for (int i = 0; i < 10; ++i)
            snapEyePair(extra, i + 12, i);
    }
    if (eyeClosed(extra, 37, 25, 40, 28, 32, 33, closedThreshold)) {
        for (int i = 0; i < 10; ++i)
            snapEyePair(extra, i + 34, i + 22);
    }
}
