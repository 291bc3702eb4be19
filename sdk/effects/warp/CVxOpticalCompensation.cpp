/*
 * Remaps the picture between a flat image plane and lens angles in one shader pass. WriteUniforms
 * derives a half angle for each axis from the field of view, cuts the ranges for the centre, and
 * writes an angle range and a plane range whose order depends on the direction. The base class
 * draws the pass unless the lens strength vanishes.
 */
#include "CVxOpticalCompensation_p.h"

#include "IVxEffectSettings.h"
#include "IVxVideoFrame.h"
#include "VxIntermediateFrame_p.h"
#include "VxLensPassThrough_p.h"
#include "VxWarpWrap_p.h"

#include <cmath>

namespace {

constexpr std::int32_t kOpticalCompensationUniformBytes = 64;

// One axis's ends: -1 to 1, cut short on the side the centre moves towards.
struct SRangeEnds {
    float low;
    float high;
};

SRangeEnds EndsFor(float centre)
{
    // A centre of 0.25 gives -1 to 0.75, and -0.25 gives -0.75 to 1. Zero takes the second branch
    // and keeps the full -1 to 1.
    if (centre > 0)
        return { -1.0f, 1.0f - centre };
    return { -1.0f - centre, 1.0f };
}

} // namespace

CVxOpticalCompensation::CVxOpticalCompensation()
    : CVxSinglePassGpuEffect("OpticalCompensation.frag.zvc", kOpticalCompensationUniformBytes, VxResultFailure)
{
}

bool CVxOpticalCompensation::IsPassThrough(IVxVideoFrame* const*, std::uint32_t, IVxEffectSettings* settings,
    IVxEffectContext*, std::int32_t, std::uint32_t* passIndex)
{
    *passIndex = 0;
    return VxLensStrengthVanishes(settings);
}

SVxInputSampling CVxOpticalCompensation::InputSampling(IVxVideoFrame*, IVxEffectSettings* settings)
{
    // Mirrored repeat is the fallback handed to the name lookup.
    const std::int32_t wrap = VxSupportedWrap(VxWrapByName(settings->GetStringParam(400), QelWrapMirroredRepeat));
    return { QelFilterLinear, wrap, wrap };
}

void CVxOpticalCompensation::WriteUniforms(
    CQelStd140Writer& writer, IVxVideoFrame* input, IVxVideoFrame* output, IVxEffectSettings* settings)
{
    const SVxImagePosition position = VxFramePosition(output);
    const float width = float(position.width);
    const float height = float(position.height);
    // The parameter is the full field of view in degrees, halved and turned into radians: 90
    // becomes about 0.785.
    const float half = float(settings->GetFloatParam(100)) * 0.5f * 3.1415927f / 180.0f;
    const bool horizontal = settings->GetStringParam(300) == CVxString("x");
    // The field of view belongs to one axis, and the other follows from the aspect ratio through
    // the tangent. For 90 degrees along "x" at 1920 by 1080, ax is 45 degrees and ay is
    // atan(0.5625), about 29.4.
    const float ax = horizontal ? half : std::atan(std::tan(half) * width / height);
    const float ay = horizontal ? std::atan(std::tan(half) * height / width) : half;
    const bool uploaded = !input->GetTexture() || input->GetTexture()->IsFlipped() != 1;
    const SRangeEnds x = EndsFor(float(settings->GetFloatParam(700)));
    // The vertical centre changes sign with the row order of the texture; an input without a
    // texture counts as uploaded.
    const SRangeEnds y = EndsFor(uploaded ? -float(settings->GetFloatParam(800)) : float(settings->GetFloatParam(800)));

    const bool restraint = settings->GetStringParam(900) == CVxString("restraint");
    // Both ranges are laid out as low x, low y, high x, high y.
    const float angles[4] = { x.low * ax, y.low * ay, x.high * ax, y.high * ay };
    const float flat[4] = { x.low * std::tan(ax), y.low * std::tan(ay), x.high * std::tan(ax), y.high * std::tan(ay) };
    const float sines[4] = { std::sin(angles[0]), std::sin(angles[1]), std::sin(angles[2]), std::sin(angles[3]) };
    // "restraint" measures the plane by sines, which stay within 1, where tangents grow without
    // bound towards 90 degrees.
    const float* plane = restraint ? sines : flat;
    const bool inverted = settings->GetBooleanParam(200);

    const float enabled[2] = { settings->GetBooleanParam(500) ? 1.0f : 0.0f,
        settings->GetBooleanParam(600) ? 1.0f : 0.0f };
    const CVxString wrapName = settings->GetStringParam(400);
    // At most one flag is set, and another name leaves the three at zero.
    const float wrapMode[3] = { wrapName.compare(CVxLatin1String("repeat"), Vx::IgnoreCase) == 0 ? 1.0f : 0.0f,
        wrapName.compare(CVxLatin1String("mirror"), Vx::IgnoreCase) == 0 ? 1.0f : 0.0f,
        wrapName.compare(CVxLatin1String("clamp"), Vx::IgnoreCase) == 0 ? 1.0f : 0.0f };
    writer.WriteVec2(enabled);
    // The inverse swaps the two ranges, and the last float tells the shader which way round they
    // are.
    writer.WriteVec4(inverted ? angles : plane);
    writer.WriteVec4(inverted ? plane : angles);
    // In std140 the vec3 starts at byte 48 and the float fits in behind it at 60, which ends the
    // block at 64.
    writer.WriteVec3(wrapMode);
    writer.WriteFloat(inverted ? 1.0f : 0.0f);
}
