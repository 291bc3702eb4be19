/*
 * Smears a picture along one angle. RenderDirect does it in a single pass from the input, while
 * RenderMipmapped first draws a chain of smaller copies and blends the last two, falling back to
 * RenderDirect when the length calls for no levels. Both take their tap spacing from tapStep, fill
 * a uniform buffer of their own and leave the final draw to CVxStreakBlur.
 */
#include "CVxDirBlur_p.h"

#include "CQelContext.h"
#include "IVxEffectSettings.h"
#include "IVxVideoEffectResourceManager.h"
#include "IVxVideoFrame.h"
#include "VxIntermediateFrame_p.h"
#include "VxProxyFactor_p.h"
#include "VxStreakBlurLevels_p.h"

#include <algorithm>
#include <cmath>

namespace {

// The 12-byte block, read whole by the uniform-inputs vertex stage.
constexpr std::int32_t kDirectUniformBytes = kVxUniformInputBytes;
// In std140 each array element takes 16 bytes: the 15 weights fill 240, the vec2 step 8 more, and
// the tap count and the interpolation 4 each, which makes 256.
constexpr std::int32_t kMipmapUniformBytes = 256;
constexpr std::int32_t kDirectTaps = 16;
constexpr std::int32_t kMipmapTaps = 15;
constexpr float kRadiansPerDegree = 0.0174532924f;

float angleOf(IVxEffectSettings* settings)
{
    return float(settings->GetFloatParam(200));
}

// A Gaussian of 3.5 taps' deviation over the fifteen taps, summing to 1.
std::array<float, kMipmapTaps> mipmapWeights()
{
    std::array<float, kMipmapTaps> weights {};
    float sum = 0.0f;
    for (int i = -7; i <= 7; ++i) {
        // Before scaling, the outermost taps weigh exp(-2), about 0.135, against 1 in the middle.
        weights[std::size_t(i + 7)] = std::exp(-2.0f * float(i * i) / 49.0f);
        sum += weights[std::size_t(i + 7)];
    }
    // Dividing by the sum keeps the brightness of an even area unchanged.
    for (float& weight : weights)
        weight /= sum;
    return weights;
}

// The step between taps, a fifteenth of the streak's length in texture units of the output (the
// taps span the length end to end); up is +v on a texture that stores its rows bottom-up.
void tapStep(float degrees, float length, const SVxImagePosition& output, const CQelTexture* source, float step[2])
{
    const float radians = degrees * kRadiansPerDegree;
    // At 0 degrees a length of 15 on an output 1500 pixels wide gives 1/1500, one pixel per tap.
    // Width and height divide separately, so the angle stays true in pixels on a frame that is not
    // square.
    step[0] = std::cos(radians) * length / float(output.width) / 15.0f;
    const float up = std::sin(radians) * length / float(output.height) / 15.0f;
    step[1] = VxIsRendered(source) ? up : -up;
}

// A side that is not halved keeps its size, and a halved one never falls below 1: 5 becomes 2, and
// 1 stays 1.
SVxImagePosition halved(const SVxImagePosition& level, SVxHalvedSides sides)
{
    SVxImagePosition next = level;
    if (sides.width)
        next.width = std::max(level.width / 2, 1u);
    if (sides.height)
        next.height = std::max(level.height / 2, 1u);
    return next;
}

} // namespace

CVxDirBlur::CVxDirBlur()
    : CVxStreakBlur("DirBlur.frag.zvc", "DirBlurMipmap.frag.zvc", 300)
{
}

// A buffer that could not be made is not reported here; the render methods test for it.
VxResult CVxDirBlur::InitGpuObjects(CQelContext& context)
{
    CVxStreakBlur::InitGpuObjects(context);
    m_directUniforms = VxCreateDynamicBuffer(QelBufferUniform, kDirectUniformBytes);
    m_mipmapUniforms = VxCreateDynamicBuffer(QelBufferUniform, kMipmapUniformBytes);
    return VxResultSuccess;
}

void CVxDirBlur::ReleaseRenderer()
{
    CVxStreakBlur::ReleaseRenderer();
    m_directUniforms.reset();
    m_mipmapUniforms.reset();
}

bool CVxDirBlur::RenderDirect(std::uint32_t variant, IVxVideoFrame* input, IVxVideoFrame* output,
    IVxEffectSettings* settings)
{
    CQelTexture* source = input->GetTexture();
    if (!source || !m_directUniforms)
        return false;
    float step[2] = {};
    // The proxy factor fits the length to a reduced frame, so that the streak covers the same
    // share of the picture.
    tapStep(angleOf(settings), LengthOf(settings) * VxProxyFactorOf(output), VxFramePosition(output), source, step);
    if (!VxWriteUniforms(m_directUniforms.get(), [&](CQelStd140Writer& writer) {
            writer.WriteVec2(step);
            writer.WriteInt(kDirectTaps);
        }))
        return false;
    return DrawDirect(variant, source, output, m_directUniforms.get());
}

bool CVxDirBlur::RenderMipmapped(std::uint32_t variant, IVxVideoFrame* input, IVxVideoFrame* output,
    IVxEffectSettings* settings)
{
    const SVxImagePosition inputPosition = VxFramePosition(input);
    const float length = LengthOf(settings) * VxProxyFactorOf(input);
    const SVxStreakLevels levels = VxDirBlurLevels(std::int32_t(inputPosition.width), length);
    if (levels.count < 1)
        return RenderDirect(variant, input, output, settings);
    const float degrees = VxNormalisedDegrees(angleOf(settings));
    const SVxHalvedSides sides = VxDirBlurHalvedSides(degrees);

    SVxRational aspect { 1, 1 };
    SVxRational proxy { 1, 1 };
    input->GetPixelAspectRatio(&aspect);
    input->GetProxyScale(&proxy);
    // Both start as the input. After each turn larger is level k - 1 and smaller is level k, so
    // with a single level the blend is between the input and its first reduction.
    CVxComPtr<IVxVideoFrame> larger = VxHeldFrame(input);
    CVxComPtr<IVxVideoFrame> smaller = VxHeldFrame(input);
    for (std::int32_t level = 1; level <= levels.count; ++level) {
        CVxComPtr<IVxVideoFrame> next;
        VxAllocateGpuFrame(resourceManager(), input->GetPixelFormat(), halved(VxFramePosition(smaller.get()), sides),
            aspect, proxy, &next);
        if (!next || !RenderDownscaleCopy(variant, smaller.get(), next.get()))
            return false;
        // The order matters: smaller has to be handed on before it takes the new level.
        larger = std::move(smaller);
        smaller = std::move(next);
    }

    float step[2] = {};
    // The step is in texture units, which do not depend on a level's size, so one value serves
    // both levels.
    tapStep(degrees, length, VxFramePosition(output), larger->GetTexture(), step);
    // Worked out once, at the first use, since the weights depend on no parameter.
    static const std::array<float, kMipmapTaps> weights = mipmapWeights();
    if (!m_mipmapUniforms || !VxWriteUniforms(m_mipmapUniforms.get(), [&](CQelStd140Writer& writer) {
            writer.WriteFloatArray(weights.data(), kMipmapTaps);
            writer.WriteVec2(step);
            writer.WriteInt(kMipmapTaps);
            writer.WriteFloat(levels.interpolation);
        }))
        return false;
    return DrawLevels(variant, larger->GetTexture(), smaller->GetTexture(), output, m_mipmapUniforms.get());
}

bool CVxDirBlur::RenderDownscaleCopy(std::uint32_t variant, IVxVideoFrame* source, IVxVideoFrame* target)
{
    const SVxImagePosition position = VxFramePosition(target);
    return source->GetTexture() && target->GetTexture()
        && VxDrawCopy(resourceManager()->GetDrawingPrograms(), source->GetTexture(), target->GetTexture(),
            position.width, position.height, variant, LevelSampler());
}
