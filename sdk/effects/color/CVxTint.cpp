#include "CVxTint_p.h"

#include "IVxEffectSettings.h"
#include "VxTintTransform_p.h"

#include <cmath>

namespace {

// The sRGB primaries' matrix to four decimals and its exact inverse, so that a neutral transform
// gives the colour back.
const CVxMatrix4x4 kRgbToXyz(
    0.4124f, 0.3576f, 0.1805f, 0, 0.2126f, 0.7152f, 0.0722f, 0, 0.0193f, 0.1192f, 0.9505f, 0, 0, 0, 0, 1);
const CVxMatrix4x4 kXyzToRgb(3.240625477f, -1.537207972f, -0.498628599f, 0, -0.968930715f, 1.875756061f, 0.041517524f,
    0, 0.055710120f, -0.204021051f, 1.056995942f, 0, 0, 0, 0, 1);

} // namespace

CVxTint::CVxTint()
    : CVxSinglePassGpuEffect(
        { { "Tint.frag.zvc", kVxUniformInputBytes, "Tint16F.frag.zvc", kVxUniformInputsVertexShader } },
        VxResultFailure)
{
}

bool CVxTint::IsPassThrough(IVxVideoFrame* const*, std::uint32_t, IVxEffectSettings* settings, IVxEffectContext*,
    std::int32_t, std::uint32_t* passIndex)
{
    *passIndex = 0;
    return std::fabs(float(settings->GetFloatParam(100))) < 1e-5f
        && std::fabs(float(settings->GetFloatParam(200))) < 1e-5f;
}

void CVxTint::WriteUniforms(CQelStd140Writer& writer, IVxVideoFrame*, IVxVideoFrame*, IVxEffectSettings* settings)
{
    // The shader applies the whole chain from linear RGB to linear RGB at once.
    const CVxMatrix4x4 transform = kXyzToRgb
        * VxTintTransform(float(settings->GetFloatParam(100)), float(settings->GetFloatParam(200))) * kRgbToXyz;
    float columns[9];
    for (int column = 0; column < 3; ++column) {
        for (int row = 0; row < 3; ++row)
            columns[3 * column + row] = transform(row, column);
    }
    writer.WriteMat3(columns);
}
