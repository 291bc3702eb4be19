/*
 * Prints a tiled pattern against the input in one GPU pass. RenderEffect has PatternOf fetch the
 * texture from the still or the animation cache, then hands it to RenderPattern, which sizes the
 * tiles, fills the uniforms and records the draw. Samplers, uniform buffer and caches are made in
 * InitGpuObjects and dropped in ReleaseRenderer, so RenderEffect tests the buffer and the caches
 * before it relies on them. A failure at either step ends in the same fallback: the input is shown
 * and the frame fails.
 */
#include "CVxPointNet_p.h"

#include "CQelContext.h"
#include "IVxCafFile.h"
#include "IVxEffectSettings.h"
#include "IVxVideoEffectResourceManager.h"
#include "IVxVideoFrame.h"
#include "VxGpuPass_p.h"
#include "VxIntermediateFrame_p.h"
#include "VxSdrWhiteGain_p.h"
#include "VxUndrawnOutput_p.h"
#include "VxVideoEffectHelpers.h"

namespace {

// The matrix's three columns, the tile size, intensity and gain.
constexpr std::int32_t kPointNetUniformBytes = 64;
constexpr std::uint32_t kCacheLimit = 16;

SVxGpuPassProgram pointNetProgram()
{
    SVxGpuPassProgram program;
    program.fragmentShader = "PointNet.frag.zvc";
    program.vertexLayout = VxStandardQuadLayout();
    return program;
}

bool isAnimation(const CVxString& path)
{
    return path.endsWith(CVxString(".caf"));
}

} // namespace

CVxPointNet::CVxPointNet()
    : m_pipelines(pointNetProgram())
{
    // The call made last acts on a point first: v is negated, then moved up by one, so 0.25
    // becomes -0.25 and then 0.75. Swapping the calls would give -1 - v instead.
    m_flip.translate(0.0f, 1.0f);
    m_flip.scale(1.0f, -1.0f);
}

bool CVxPointNet::IsPassThrough(IVxVideoFrame* const*, std::uint32_t, IVxEffectSettings* settings, IVxEffectContext*,
    std::int32_t, std::uint32_t* passIndex)
{
    *passIndex = 0;
    return settings->GetStringParam(100).isEmpty();
}

VxResult CVxPointNet::InitGpuObjects(CQelContext& context)
{
    m_nearestSampler = VxTakeClampSampler(0, QelFilterNearest);
    // Tiled where the device repeats textures of any size, else stretched at the edges.
    const std::int32_t wrap = context.IsFeatureSupported(QelFeatureFullNonPowerOfTwo) ? QelWrapRepeat : QelWrapClampToEdge;
    m_patternSampler.reset(
        context.GetSampler(0, QelFilterLinear, QelFilterLinear, QelMipNone, wrap, wrap, QelWrapClampToEdge, 0));
    m_uniforms = VxCreateDynamicBuffer(QelBufferUniform, kPointNetUniformBytes);
    m_images = std::make_unique<CVxImageTextureCache>(resourceManager(), kCacheLimit);
    m_animations = std::make_unique<CVxCafTextureCache>(resourceManager(), kCacheLimit);
    return VxResultSuccess;
}

void CVxPointNet::PrepareRenderObjects()
{
    // Variant 0 serves outputs that are not half-float; RenderEffect ensures the variant it really
    // needs, so a half-float output gets its pipeline there.
    m_pipelines.Ensure(0);
}

void CVxPointNet::ReleaseRenderer()
{
    m_pipelines.Release();
    m_nearestSampler.reset();
    m_patternSampler.reset();
    m_uniforms.reset();
    m_images.reset();
    m_animations.reset();
}

void CVxPointNet::ReleaseCachedResources()
{
    if (m_images)
        m_images->Clear();
    if (m_animations)
        m_animations->Clear();
}

CVxRefPtr<CQelTexture> CVxPointNet::PatternOf(IVxEffectSettings* settings)
{
    const CVxString path = settings->GetStringParam(100);
    if (isAnimation(path)) {
        std::int64_t now = 0;
        std::int64_t start = 0;
        std::int64_t end = 0;
        // Only the current time picks the animation frame; start and end are fetched because the
        // call fills three values.
        settings->GetTimes(&now, &start, &end);
        SVxCafFrameTexture frame;
        // The animation loops.
        if (!m_animations->GetFrameTexture(path, now, VxCafPlayLoop, &frame))
            return {};
        return frame.texture;
    }
    CVxRefPtr<CQelTexture> texture;
    // A hit returns before the cache is cleared, so an unchanged path is not loaded again for each
    // frame.
    if (m_images->Lookup(path, &texture, nullptr, nullptr))
        return texture;
    // Only the pattern in use stays loaded.
    m_images->Clear();
    if (!m_images->GetTexture(path, &texture, nullptr))
        return {};
    return texture;
}

VxResult CVxPointNet::RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t, IVxVideoFrame* output,
    IVxEffectSettings* settings, IVxEffectContext*, std::int32_t)
{
    const std::uint32_t variant = std::uint32_t(IsHalfFloatGpuFrame(output));
    m_pipelines.Ensure(variant);
    // Whatever stops the print, the output shows the input rather than an older picture.
    const auto undrawn = [&]() {
        VxShowInputInstead(inputs[0], output, resourceManager());
        return VxResultFailure;
    };
    if (!m_pipelines.Get(variant) || !m_images || !m_animations || !m_uniforms || !VxHasDrawPrograms(resourceManager()))
        return undrawn();
    const CVxRefPtr<CQelTexture> pattern = PatternOf(settings);
    if (!pattern || !RenderPattern(inputs[0], pattern.get(), output, settings))
        return undrawn();
    return VxResultSuccess;
}

bool CVxPointNet::RenderPattern(
    IVxVideoFrame* input, CQelTexture* pattern, IVxVideoFrame* output, IVxEffectSettings* settings)
{
    CQelTexture* source = input->GetTexture();
    CQelTexture* target = output->GetTexture();
    const std::uint32_t variant = std::uint32_t(IsHalfFloatGpuFrame(output));
    // The quad follows the row order of the pattern, not of the input; the matrix written below
    // makes up for an input whose rows run the other way.
    CQelBuffer* quad = VxStandardQuad(resourceManager()->GetDrawingPrograms(), variant, pattern);
    const SVxImagePosition position = VxFramePosition(output);
    const SQelSize patternSize = pattern->GetSize();
    // Besides missing resources this rules out zero sizes, since the output height, the pattern
    // height and the pattern's aspect are divisors below.
    if (!source || !target || !quad || position.height == 0 || patternSize.width <= 0 || patternSize.height <= 0)
        return false;
    // A tile keeps the pattern's proportions; the frame holds 1 / scale tiles across.
    const float scale = float(settings->GetFloatParam(200));
    // With scale 0.01, a 1920x1080 output and a square pattern, the tile is 0.01 wide and 0.01 *
    // 1.778 = 0.0178 high in frame fractions. Both come to 19.2 pixels, so the pattern stays
    // square.
    const float outputAspect = float(position.width) / float(position.height);
    const float patternAspect = float(patternSize.width) / float(patternSize.height);
    const float unitSize[2] = { scale, scale * outputAspect / patternAspect };
    // The order of the writes is the layout of the uniform block: under std140 the matrix takes 48
    // bytes, the vec2 follows at 48 and the two floats at 56 and 60, which fills the 64 bytes
    // exactly.
    if (!VxWriteUniforms(m_uniforms.get(), [&](CQelStd140Writer& writer) {
            writer.WriteTransform3x3(source->IsFlipped() == pattern->IsFlipped() ? CVxTransform() : m_flip);
            writer.WriteVec2(unitSize);
            writer.WriteFloat(float(settings->GetFloatParam(300)));
            writer.WriteFloat(VxSdrWhiteGain(output, settings));
        }))
        return false;
    const SVxGpuDraw draw { m_pipelines.Get(variant), quad,
        {
            SQelResourceBinding::UniformBuffer(0, QelStageMaskFragment, m_uniforms.get()),
            SQelResourceBinding::SampledTexture(1, QelStageMaskFragment, source, m_nearestSampler.get()),
            SQelResourceBinding::SampledTexture(2, QelStageMaskFragment, pattern, m_patternSampler.get()),
        } };
    return VxRecordGpuPass(target, position.width, position.height, { draw }, false);
}
