#include "VxMatteParams_p.h"

#include "IVxEffectSettings.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kMatteSigmaFloor = 0.1f;
constexpr float kMatteSigmaCeiling = 10.0f;

std::int32_t GridSide(IVxEffectSettings* settings, std::int32_t id)
{
    return std::clamp(settings->GetIntParam(id), 8, 128) / 8 * 8;
}

} // namespace

SVxMatteParams VxReadMatteParams(IVxEffectSettings* settings)
{
    SVxMatteParams params;
    params.intensity = float(settings->GetFloatParam(100));
    params.fillRadius = std::clamp(float(settings->GetFloatParam(200)), 3.0f, 30.0f);
    params.spatialSigma = std::clamp(float(settings->GetFloatParam(300)), kMatteSigmaFloor, kMatteSigmaCeiling);
    params.rangeSigma = std::clamp(float(settings->GetFloatParam(400)), kMatteSigmaFloor, kMatteSigmaCeiling);
    params.iterations = std::clamp(settings->GetIntParam(500), 1, 10);
    params.rows = GridSide(settings, 600);
    params.columns = GridSide(settings, 700);
    params.bins = std::clamp(settings->GetIntParam(800), 2, 32);
    return params;
}

std::array<float, kVxMatteRangeTableSize> VxMatteRangeTable(float rangeSigma)
{
    std::array<float, kVxMatteRangeTableSize> table {};
    const float spread = 256.0f * rangeSigma;
    for (std::size_t i = 0; i < table.size(); ++i) {
        const float d = float(i);
        table[i] = std::exp(-(d * d) / (2.0f * spread * spread));
    }
    return table;
}

bool VxMatteRangeSigmaChanged(float sigma, float previous)
{
    return std::fabs(sigma - previous) * 100000.0f > std::min(std::fabs(sigma), std::fabs(previous));
}
