#include "CVxHDR_p.h"

#include "CVxMatrixValue.h"
#include "IVxEffectSettings.h"

#include <algorithm>
#include <strings.h>

namespace {

// Two matrices and the peak luminance.
constexpr std::int32_t kHdrUniformBytes = 132;
constexpr std::size_t kPqStage = 0;
constexpr std::size_t kHlgStage = 1;

bool typeIs(IVxEffectSettings* settings, const char* type)
{
    const CVxString text = settings->GetStringParam(100);
    return strcasecmp(text.toUtf8().constData(), type) == 0;
}

// The matrix of the object parameter, or the fallback without one.
CVxMatrix4x4 matrixOf(IVxEffectSettings* settings, std::int32_t id, const CVxMatrix4x4& fallback)
{
    CVxRefCountedObjBase* object = nullptr;
    settings->GetObjectParam(id, &object);
    const CVxRefPtr<CVxRefCountedObjBase> held(object);
    const auto* value = dynamic_cast<const CVxMatrixValue*>(object);
    return value ? value->matrix() : fallback;
}

} // namespace

// A pipeline that cannot be built shows the input and the frame still succeeds.
CVxHDR::CVxHDR()
    : CVxSinglePassGpuEffect(
        { { "HDR2084.frag.zvc", kHdrUniformBytes }, { "HDRHLG.frag.zvc", kHdrUniformBytes } }, VxResultSuccess)
{
}

const CVxMatrix4x4& CVxHDR::Bt2020ToXyz()
{
    static const CVxMatrix4x4 kMatrix(0.636958f, 0.144617f, 0.168881f, 0, 0.262700f, 0.677998f, 0.059302f, 0, 0.0f,
        0.028073f, 1.060985f, 0, 0, 0, 0, 1);
    return kMatrix;
}

const CVxMatrix4x4& CVxHDR::XyzToBt709()
{
    static const CVxMatrix4x4 kMatrix(3.2404542f, -1.5371385f, -0.4985314f, 0, -0.9692660f, 1.8760108f, 0.0415560f, 0,
        0.0556434f, -0.2040259f, 1.0572252f, 0, 0, 0, 0, 1);
    return kMatrix;
}

bool CVxHDR::IsPassThrough(IVxVideoFrame* const*, std::uint32_t, IVxEffectSettings* settings, IVxEffectContext*,
    std::int32_t, std::uint32_t* passIndex)
{
    *passIndex = 0;
    return !typeIs(settings, "st2084") && !typeIs(settings, "hlg");
}

std::size_t CVxHDR::StageFor(IVxEffectSettings* settings)
{
    return typeIs(settings, "st2084") ? kPqStage : kHlgStage;
}

void CVxHDR::WriteUniforms(CQelStd140Writer& writer, IVxVideoFrame*, IVxVideoFrame*, IVxEffectSettings* settings)
{
    writer.WriteMat4(matrixOf(settings, 300, Bt2020ToXyz()).constData());
    writer.WriteMat4(matrixOf(settings, 400, XyzToBt709()).constData());
    writer.WriteFloat(std::max(float(settings->GetFloatParam(200)), kMinimumDisplayLuminance));
}
