#include "VxHeadAngles.h"

#include <cmath>

namespace {

constexpr std::size_t kHeadAngleLandmarkValues = 212;
constexpr double kHeadAngleDegrees = 180.0 / 3.14159265358979323846;

struct SHeadPoint {
    double x, y;
};

SHeadPoint headPoint(const std::vector<float>& landmarks, int index)
{
    return { landmarks[std::size_t(2 * index)], landmarks[std::size_t(2 * index + 1)] };
}

double headDistance(SHeadPoint a, SHeadPoint b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

} // namespace

SVxHeadAngles VxEstimateHeadAngles(const std::vector<float>& landmarks)
{
    SVxHeadAngles angles;
    if (landmarks.size() != kHeadAngleLandmarkValues)
        return angles;
    const SHeadPoint left = headPoint(landmarks, 55);
    const SHeadPoint right = headPoint(landmarks, 58);
    const SHeadPoint between = { (left.x + right.x) * 0.5, (left.y + right.y) * 0.5 };
    const SHeadPoint lip = headPoint(landmarks, 87);
    const SHeadPoint nose = headPoint(landmarks, 46);

    const SHeadPoint v = { between.x - lip.x, between.y - lip.y };
    const double length = std::hypot(v.x, v.y);
    if (length > 0) {
        const double roll = std::acos(std::fmax(-1.0, std::fmin(1.0, -v.y / length))) * kHeadAngleDegrees;
        angles.roll = float(v.x > 0 ? -roll : roll);
    }

    const double a = headDistance(headPoint(landmarks, 52), headPoint(landmarks, 1));
    const double b = headDistance(headPoint(landmarks, 61), headPoint(landmarks, 31));
    if (a + b > 0)
        angles.yaw = float(50.0 * std::pow((b - a) / (a + b), 3));

    const double g = 1.13 * headDistance(between, nose);
    const double h = headDistance(lip, nose);
    const double s = g + h;
    if (s > 0)
        angles.pitch = float(g > h ? (g / s - 0.5) / 0.4 * 60 : -(h / s - 0.5) / 0.4 * 30);
    return angles;
}
