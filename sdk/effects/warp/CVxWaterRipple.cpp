/*
 * Draws the ripples in one pass, with one of two fragment stages chosen anew for each frame.
 * StageFor loads the pattern into m_pattern and picks the stage from the outcome; AddBindings and
 * WriteUniforms then read m_pattern, so StageFor has to run before them for the same frame. The
 * geometry methods work apart from that state and only enlarge the output around the input.
 */
#include "CVxWaterRipple_p.h"

#include "IVxEffectSettings.h"
#include "IVxVideoFrame.h"
#include "SVxInputGeometry.h"
#include "VxFirstInputGeometry_p.h"
#include "VxIntermediateFrame_p.h"
#include "VxRectF.h"
#include "VxWarpTime_p.h"

namespace {

// Both stages take the same block: a vec2 at byte 0, a float at 8 and a float at 12.
constexpr std::int32_t kRippleUniformBytes = 16;
constexpr std::uint32_t kPatternLimit = 8;
// The stage numbers are positions in the constructor's shader list, so the two must keep the same
// order.
constexpr std::size_t kHeartRiverStage = 0;
constexpr std::size_t kPatternStage = 1;
// The ripples refract the picture from beyond its edges into view.
constexpr float kGrowth = 1.36f;

} // namespace

CVxWaterRipple::CVxWaterRipple()
    : CVxSinglePassGpuEffect(
        { { "WaterRippleHeartRiver.frag.zvc", kRippleUniformBytes }, { "WaterRipple.frag.zvc", kRippleUniformBytes } },
        VxResultFailure)
{
}

VxResult CVxWaterRipple::InitGpuObjects(CQelContext& context)
{
    m_patterns = std::make_unique<CVxImageTextureCache>(resourceManager(), kPatternLimit);
    return CVxSinglePassGpuEffect::InitGpuObjects(context);
}

// Drops the frame's pattern and the cache before the base class releases its own part, the reverse
// of InitGpuObjects.
void CVxWaterRipple::ReleaseRenderer()
{
    m_pattern.reset();
    m_patterns.reset();
    CVxSinglePassGpuEffect::ReleaseRenderer();
}

// Empties the cache but keeps it, so the next StageFor can load again. The cache is null before
// InitGpuObjects and after ReleaseRenderer.
void CVxWaterRipple::ReleaseCachedResources()
{
    m_pattern.reset();
    if (m_patterns)
        m_patterns->Clear();
}

std::size_t CVxWaterRipple::StageFor(IVxEffectSettings* settings)
{
    // The previous frame's pattern must go first, or an empty path would keep drawing with it.
    m_pattern.reset();
    const CVxString path = settings->GetStringParam(100);
    // A pattern that cannot be read leaves the heart-river look, silently.
    if (m_patterns && !path.isEmpty() && !m_patterns->GetTexture(path, &m_pattern, nullptr))
        m_pattern.reset();
    return m_pattern ? kPatternStage : kHeartRiverStage;
}

void CVxWaterRipple::AddBindings(std::vector<SQelResourceBinding>& bindings, IVxEffectSettings*)
{
    if (!m_pattern)
        return;
    const CVxRefPtr<CQelSampler> sampler = VxTakeClampSampler(1, QelFilterLinear);
    bindings.push_back(SQelResourceBinding::SampledTexture(2, QelStageMaskFragment, m_pattern.get(), sampler.get()));
}

VxResult CVxWaterRipple::GetOutputGeometry(const std::vector<SVxInputGeometry>& inputs, IVxEffectSettings* settings,
    IVxEffectContext* context, std::int32_t renderFlags, const SVxDefaultGeometry* defaultGeometry,
    SVxImagePosition* position, SVxRational* pixelAspectRatio, SVxRational* proxyScale)
{
    // Half of the added size goes to each side: an input from 0 to 100 gets a margin of 100 * 0.5
    // * 0.36 = 18 and spans -18 to 118, a width of 136. Top minus bottom is positive because y
    // points up.
    const auto grow = [](const SVxInputGeometry& input, SVxRectF& grown) {
        const SVxRectF& r = input.displayRect;
        const float mx = (r.right - r.left) * 0.5f * (kGrowth - 1.0f);
        const float my = (r.top - r.bottom) * 0.5f * (kGrowth - 1.0f);
        VxOffsetRectF(r, -mx, mx, -my, my, grown);
        return true;
    };
    if (VxFirstInputGeometry(inputs, settings, position, pixelAspectRatio, proxyScale, grow))
        return VxResultSuccess;
    return CVxSinglePassGpuEffect::GetOutputGeometry(
        inputs, settings, context, renderFlags, defaultGeometry, position, pixelAspectRatio, proxyScale);
}

SVxInputSampling CVxWaterRipple::InputSampling(IVxVideoFrame*, IVxEffectSettings*)
{
    // Refracted coordinates can leave the input, where clamping repeats its edge pixels.
    return { QelFilterLinear, QelWrapClampToEdge, QelWrapClampToEdge };
}

void CVxWaterRipple::WriteUniforms(
    CQelStd140Writer& writer, IVxVideoFrame* input, IVxVideoFrame* output, IVxEffectSettings* settings)
{
    const SVxImagePosition position = VxFramePosition(output);
    const float resolution[2] = { float(position.width), float(position.height) };
    const bool rendered = input->GetTexture() && input->GetTexture()->IsFlipped() == 1;
    // The order of the writes is the order of the block's fields.
    writer.WriteVec2(resolution);
    writer.WriteFloat(VxWarpAnimationTime(settings));
    // With a pattern the last float tells whether its rows run opposite to the input's (1) or the
    // same way (0). Without one it tells whether the input is an uploaded texture (1) or a
    // rendered one (0).
    if (m_pattern)
        writer.WriteFloat(VxIsRendered(m_pattern.get()) == rendered ? 0.0f : 1.0f);
    else
        writer.WriteFloat(rendered ? 0.0f : 1.0f);
}
