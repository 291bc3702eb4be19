#include "VxTintTransform_p.h"

#include "VxBlackBodyTable_p.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kNeutralRow = 55;
constexpr int kCoolestRow = 390;
constexpr int kWarmestRow = 30;

// The linearised Bradford cone-response matrix and its published inverse.
const CVxMatrix4x4 kBradford(0.8951f, 0.2664f, -0.1614f, 0, -0.7502f, 1.7135f, 0.0367f, 0, 0.0389f, -0.0685f, 1.0296f,
    0, 0, 0, 0, 1);
const CVxMatrix4x4 kBradfordInverse(0.9869929f, -0.1470543f, 0.1599627f, 0, 0.4323053f, 0.5183603f, 0.0492912f, 0,
    -0.0085287f, 0.0400428f, 0.9684867f, 0, 0, 0, 0, 1);

} // namespace

CVxVector3D VxBlackBodyWhite(float s)
{
    const float toward = float(s >= 0 ? kCoolestRow : kWarmestRow);
    const float weight = std::min(std::fabs(s), 1.0f);
    const float t = (1.0f - weight) * float(kNeutralRow) + weight * toward;
    const int i = std::clamp(int(std::floor(t)), 0, kVxBlackBodyRows - 1);
    const int j = std::min(i + 1, kVxBlackBodyRows - 1);
    const float f = t - float(i);
    const float x = (1.0f - f) * kVxBlackBodyX[i] + f * kVxBlackBodyX[j];
    const float y = (1.0f - f) * kVxBlackBodyY[i] + f * kVxBlackBodyY[j];
    return { x / y, 1.0f, (1.0f - x - y) / y };
}

CVxMatrix4x4 VxTintTransform(float temperature, float tint)
{
    const CVxVector3D reference = VxBlackBodyWhite(0.0f);
    CVxVector3D target = VxBlackBodyWhite(-temperature);
    if (temperature > 0) {
        target.x += 0.15f * temperature;
        target.z -= 0.15f * temperature;
    }
    const float u = (1.0f - tint) * 0.5f;
    const float mediumGain = (1.0f - u) * 0.7f + u * 1.3f;
    const CVxVector3D from = kBradford.map(reference);
    const CVxVector3D to = kBradford.map(target);
    const CVxMatrix4x4 gains(to.x / from.x, 0, 0, 0, 0, mediumGain * to.y / from.y, 0, 0, 0, 0, to.z / from.z, 0, 0, 0,
        0, 1);
    return kBradfordInverse * gains * kBradford;
}
