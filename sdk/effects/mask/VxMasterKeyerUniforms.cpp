#include "VxMasterKeyerUniforms_p.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kPi = 3.141592653589793f;

float Luma(const float rgb[3])
{
    return 0.2126f * rgb[0] + 0.7152f * rgb[1] + 0.0722f * rgb[2];
}

} // namespace

SVxChromaKeyUniforms VxChromaKeyUniforms(const float rgb[3], float softness, float apertureDegrees, float spill)
{
    SVxChromaKeyUniforms uniforms;
    const float y = Luma(rgb);
    const float u = (rgb[2] - y) * 0.46993f;
    // V brought to U's range, 0.436.
    const float v = (rgb[0] - y) * 0.78105f * 0.70894307f;
    const float length = std::max(std::sqrt(u * u + v * v), 0.01f);
    uniforms.keyChromaLength = length;
    uniforms.keyLuma = y;
    uniforms.softBorderWidth
        = softness >= 0.0f ? softness * 0.436f * 1.41421f + length : std::max((softness + 1.0f) * length, 0.01f);
    uniforms.aperture = apertureDegrees * kPi / 180.0f;
    const float theta = std::atan2(v, u);
    const float c = std::cos(theta);
    const float s = std::sin(theta);
    uniforms.uvRotMatrix = { c, -s, s, c };
    uniforms.uvInvRotMatrix = { c, s, -s, c };
    uniforms.spillRemovalFactor = 1.0f - std::pow(length, spill);
    uniforms.spillRemovalThreshold = -spill * 0.436f;
    return uniforms;
}

SVxHsvKeyCentre VxHsvKeyCentre(const float rgb[3])
{
    const float y = Luma(rgb);
    const float bu = (rgb[2] - y) * 0.46993f;
    const float rv = (rgb[0] - y) * 0.78105f;
    SVxHsvKeyCentre centre;
    centre.hue = std::atan2((rgb[1] - rgb[2]) * 0.866f, (2.0f * rgb[0] - rgb[1] - rgb[2]) * 0.5f) * 180.0f / kPi;
    centre.saturation = std::sqrt(bu * bu + rv * rv);
    centre.value = std::max({ rgb[0], rgb[1], rgb[2] });
    return centre;
}

SVxShrinkKernel VxShrinkKernel(float sigma)
{
    SVxShrinkKernel kernel;
    for (int i = 0; i < 3; ++i) {
        const float d = float(2 - i);
        kernel.weights[std::size_t(i)] = std::exp(-(d * d) / (2.0f * sigma * sigma));
    }
    kernel.sum = 2.0f * kernel.weights[0] + 2.0f * kernel.weights[1] + kernel.weights[2];
    return kernel;
}
