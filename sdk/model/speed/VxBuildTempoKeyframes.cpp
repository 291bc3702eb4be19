#include "SVxCurvesInfo.h"

#include "VxSpeedCurveSegments_p.h"

#include <algorithm>
#include <cmath>

namespace {

// The curve sampled as straight speed ramps that cover each segment's area, keyed by curve x from
// x start. A jump of speed at a key point becomes a ramp of its own, a tenth of the curve unit long.
std::map<double, double> sampledSpeeds(const SVxCurvesInfo& info, double q)
{
    const std::vector<SVxSpeedSegment> segments = VxSpeedCurveSegments(info.curve.get());
    std::map<double, double> speeds;
    double a = segments.front().from.point.y;
    double c = 0.0;
    speeds[0.0] = a;
    for (const SVxSpeedSegment& segment : segments) {
        double area = info.segmentAreas.at(segment.from.point.x);
        const double y0 = segment.from.point.y;
        if (q != 0.0 && std::fabs(a - y0) > 0.1) {
            const double rest = area - (y0 + a) * q * 0.5;
            if (rest > 0) {
                speeds[c + 10 * q] = y0;
                area = rest;
                a = y0;
                c += 10 * q;
            }
        }
        const double e = segment.to.point.x - info.xStart;
        double f = 2 * area / (e - c) - a;
        if (f < 0.1) {
            // From a start at the floor itself the ramp has no place where it reaches the floor.
            if (a > 0.1)
                speeds[(2 * area - 0.2 * (e - c)) / (a - 0.1) + c] = 0.1;
            f = 0.1;
        }
        speeds[e] = f;
        c = e;
        a = f;
    }
    return speeds;
}

} // namespace

std::map<std::int64_t, double> VxBuildTempoKeyframes(const SVxCurvesInfo& info, std::int64_t length)
{
    std::map<std::int64_t, double> keyframes;
    if (!info.valid || info.segmentAreas.empty() || length <= 0)
        return keyframes;
    const std::map<double, double> speeds = sampledSpeeds(info, info.extent() / double(length));
    const double largest = speeds.rbegin()->first;
    for (const auto& entry : speeds) {
        // A degenerate curve puts keys far outside the clip, beyond what an int64 holds.
        const double at = std::floor(double(length) / largest * entry.first + 0.5);
        const auto time = std::int64_t(std::clamp(at, 0.0, double(length)));
        keyframes.emplace(time, double((float(entry.second) - 1.0f) * 100.0f));
    }
    return keyframes;
}
