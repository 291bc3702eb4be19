#include "CVxTint_p.h"

#include "IVxEffectSettings.h"
#include "VxTintTransform_p.h"

#include <cmath>

namespace {

constexpr std::int32_t kTintUniformBytes = 48;

} // namespace

CVxTint::CVxTint()
    : CVxSinglePassGpuEffect({ { "Tint.frag.zvc", kTintUniformBytes, "Tint16F.frag.zvc" } }, VxResultFailure)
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
    const CVxMatrix4x4 transform
        = VxTintTransform(float(settings->GetFloatParam(100)), float(settings->GetFloatParam(200)));
    float columns[9];
    for (int column = 0; column < 3; ++column) {
        for (int row = 0; row < 3; ++row)
            columns[3 * column + row] = transform(row, column);
    }
    writer.WriteMat3(columns);
}
