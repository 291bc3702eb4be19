/*
 * Draws film grain in two or three steps: a noise layer rendered from the input, an optional
 * smoothing of that layer by a sub-effect, and a blend of the layer, and of a texture image if one
 * is set, with the input. RenderEffect picks the pipelines for the output's format and runs
 * RenderLayers, which passes the layer from step to step. Buffers, samplers and the image cache
 * come from InitGpuObjects and go in ReleaseRenderer. A step that fails ends the render, and
 * RenderEffect then shows the input.
 */
#include "CVxNoise_p.h"

#include "CQelContext.h"
#include "IVxEffectSettings.h"
#include "IVxVideoEffectResourceManager.h"
#include "IVxVideoFrame.h"
#include "VxBuiltinSubEffect_p.h"
#include "VxIntermediateFrame_p.h"
#include "VxSdrWhiteGain_p.h"
#include "VxSubEffectStep_p.h"
#include "VxUndrawnOutput_p.h"
#include "VxVideoEffectHelpers.h"

#include <algorithm>
#include <cmath>

namespace {

// The 24-byte block, read whole by the uniform-inputs vertex stage.
constexpr std::int32_t kNoiseUniformBytes = kVxUniformInputBytes;
// A std140 3x3 matrix takes three 16-byte columns, so 48 bytes and one float make 52.
constexpr std::int32_t kBlendUniformBytes = 52;
// The same 52 bytes followed by three more floats for the texture image.
constexpr std::int32_t kBlendWithTextureUniformBytes = 64;
constexpr std::uint32_t kNoiseImageCacheLimit = 32;

SVxGpuPassProgram noiseProgram(const char* fragmentShader, const char* vertexShader = "DrawIdentityTexture2DCommon.vert.zvc")
{
    SVxGpuPassProgram program;
    program.vertexShader = vertexShader;
    program.fragmentShader = fragmentShader;
    program.vertexLayout = VxStandardQuadLayout();
    return program;
}

float intensityOf(IVxEffectSettings* settings)
{
    return float(settings->GetFloatParam(100));
}

float densityOf(IVxEffectSettings* settings)
{
    return float(settings->GetFloatParam(200));
}

// The frame's time in whole milliseconds, plus 1000 so that no seed of the first second is 0.
float currentTimeOf(IVxEffectSettings* settings)
{
    // A current time of 2,500,000 comes out as 3500; the integer division drops the part below a
    // millisecond.
    std::int64_t current = 0;
    settings->GetTimes(&current, nullptr, nullptr);
    return float(current / 1000) + 1000.0f;
}

// The size of the noise layer: a 1920 by 1080 output at scale 4 gets 480 by 270. Fractions are
// rounded down, and a side never falls below 1, so a tiny output still has a layer to draw into.
SVxImagePosition noisePosition(IVxVideoFrame* output, IVxEffectSettings* settings)
{
    const SVxImagePosition position = VxFramePosition(output);
    // The settings do not hold a value to the declared range; below 1 the layer would outgrow the frame.
    const double scale = std::clamp(settings->GetFloatParam(1100), 1.0, 10.0);
    return { std::max(unsigned(std::floor(position.width / scale)), 1u),
        std::max(unsigned(std::floor(position.height / scale)), 1u), 0, 0 };
}

} // namespace

CVxNoise::CVxNoise()
    : m_noise(noiseProgram("Noise.frag.zvc", kVxUniformInputsVertexShader))
    , m_blend(noiseProgram("NoiseBlend.frag.zvc"))
    , m_blendWithTexture(noiseProgram("NoiseBlendWithTex.frag.zvc"))
{
    // Turns texture rows over, v becoming 1 - v. RenderBlendPass uses it when two textures store
    // their rows in opposite orders.
    m_flip.translate(0.0f, 1.0f);
    m_flip.scale(1.0f, -1.0f);
}

bool CVxNoise::IsPassThrough(IVxVideoFrame* const*, std::uint32_t, IVxEffectSettings* settings, IVxEffectContext*,
    std::int32_t, std::uint32_t* passIndex)
{
    // Only intensity and density count here: a texture path, a bias or smoothing does not keep the
    // frame from passing through when either of the two is nearly 0.
    const bool still = std::fabs(intensityOf(settings)) <= 0.00001f || std::fabs(densityOf(settings)) <= 0.00001f;
    if (still)
        *passIndex = 0;
    return still;
}

void CVxNoise::PrepareRenderObjects()
{
    // Readies variant 0, the one for outputs that are not half-float; RenderEffect ensures
    // whichever variant its output needs.
    m_noise.Ensure(0);
    m_blend.Ensure(0);
    m_blendWithTexture.Ensure(0);
}

VxResult CVxNoise::InitGpuObjects(CQelContext& context)
{
    // In the blend pass sampler 0 reads the input, 1 the noise layer and 2 the texture image, each
    // one binding below its texture's.
    for (std::uint32_t slot = 0; slot < m_nearestSamplers.size(); ++slot)
        m_nearestSamplers[slot] = VxTakeClampSampler(slot, QelFilterNearest);
    m_linearSampler = VxTakeClampSampler(0, QelFilterLinear);
    // Without full support for sizes that are not powers of two, such a texture cannot repeat, so
    // the image's edge pixels are stretched outwards instead.
    const std::int32_t wrap = context.IsFeatureSupported(QelFeatureFullNonPowerOfTwo) ? QelWrapRepeat : QelWrapClampToEdge;
    m_repeatingSampler = VxTakeSampler(0, QelFilterLinear, wrap, wrap);
    m_noiseUniforms = VxCreateDynamicBuffer(QelBufferUniform, kNoiseUniformBytes);
    m_blendUniforms = VxCreateDynamicBuffer(QelBufferUniform, kBlendUniformBytes);
    m_blendWithTextureUniforms = VxCreateDynamicBuffer(QelBufferUniform, kBlendWithTextureUniformBytes);
    m_images = std::make_unique<CVxImageTextureCache>(resourceManager(), kNoiseImageCacheLimit);
    // A uniform buffer that could not be created is not reported here; the pass that needs it
    // finds it null and fails the frame.
    return VxResultSuccess;
}

void CVxNoise::ReleaseRenderer()
{
    m_noise.Release();
    m_blend.Release();
    m_blendWithTexture.Release();
    for (CVxRefPtr<CQelSampler>& sampler : m_nearestSamplers)
        sampler.reset();
    m_linearSampler.reset();
    m_repeatingSampler.reset();
    m_noiseUniforms.reset();
    m_blendUniforms.reset();
    m_blendWithTextureUniforms.reset();
    // TextureOf and ReleaseCachedResources both test for the missing cache, so they may still be
    // called after this.
    m_images.reset();
}

void CVxNoise::ReleaseCachedResources()
{
    // Empties the cache but keeps the object, so the next render with an image loads it again.
    if (m_images)
        m_images->Clear();
}

// Answers the image's texture, or null when there is no cache or the image does not load;
// RenderBlendPass takes null as a failure.
CVxRefPtr<CQelTexture> CVxNoise::TextureOf(const CVxString& path)
{
    CVxRefPtr<CQelTexture> texture;
    if (!m_images || m_images->Lookup(path, &texture, nullptr, nullptr))
        return texture;
    // A new path empties the cache before it loads, so images of earlier paths are not kept.
    // Switching back and forth between two paths loads an image at every switch.
    m_images->Clear();
    m_images->GetTexture(path, &texture, nullptr);
    return texture;
}

VxResult CVxNoise::RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t, IVxVideoFrame* output,
    IVxEffectSettings* settings, IVxEffectContext*, std::int32_t)
{
    // 1 for a half-float output, 0 otherwise; the same index selects all three pipelines and the
    // quad.
    const std::uint32_t variant = std::uint32_t(IsHalfFloatGpuFrame(output));
    m_noise.Ensure(variant);
    m_blend.Ensure(variant);
    m_blendWithTexture.Ensure(variant);
    // Starts as a failure so that a missing pipeline takes the same fallback as a failed pass. All
    // three must exist, even though a frame uses just one of the two blends.
    VxResult result = VxResultFailure;
    if (m_noise.Get(variant) && m_blend.Get(variant) && m_blendWithTexture.Get(variant))
        result = RenderLayers(variant, inputs[0], output, settings);
    if (result < 0)
        VxShowInputInstead(inputs[0], output, resourceManager());
    return result;
}

VxResult CVxNoise::RenderLayers(
    std::uint32_t variant, IVxVideoFrame* input, IVxVideoFrame* output, IVxEffectSettings* settings)
{
    const float gain = VxSdrWhiteGain(output, settings);
    SVxRational aspect { 1, 1 };
    SVxRational proxy { 1, 1 };
    output->GetPixelAspectRatio(&aspect);
    output->GetProxyScale(&proxy);
    CVxComPtr<IVxVideoFrame> noise;
    // The layer takes the output's pixel format, which lets one variant serve both the noise and
    // the blend pass.
    VxResult result = VxAllocateGpuFrame(
        resourceManager(), output->GetPixelFormat(), noisePosition(output, settings), aspect, proxy, &noise);
    if (!noise)
        return result;
    if (!RenderNoisePass(variant, input, noise.get(), settings, gain))
        return VxResultFailure;

    const double smoothing = settings->GetFloatParam(1000);
    if (std::fabs(smoothing) > 1e-12) {
        CVxComPtr<IVxVideoFrame> smoothed;
        // The filter reads the raw layer while it writes, so it needs a second frame of the same
        // kind.
        result = VxAllocateIntermediateFrame(resourceManager(), noise.get(), &smoothed);
        if (!smoothed)
            return result;
        const CVxComPtr<IVxVideoEffect> bilateral
            = VxBuiltinSubEffect(videoEffect(), resourceManager(), creationFlag(), "bilateral filter");
        if (!VxRenderSubEffectStep(bilateral.get(), noise.get(), smoothed.get(), [smoothing](IVxEffectSettings* step) {
                step->SetFloatParam(100, 0.5);
                step->SetFloatParam(200, 1.5);
                // The strength goes on as a whole number, cut off rather than rounded: 3.7 becomes
                // 3.
                step->SetIntParam(300, std::int32_t(smoothing));
            }))
            return VxResultFailure;
        // From here the smoothed layer stands in for the raw one, whose reference is given up.
        noise = std::move(smoothed);
    }
    return RenderBlendPass(variant, input, noise.get(), output, settings, gain) ? VxResultSuccess : VxResultFailure;
}

bool CVxNoise::RenderNoisePass(
    std::uint32_t variant, IVxVideoFrame* input, IVxVideoFrame* noise, IVxEffectSettings* settings, float gain)
{
    CQelTexture* source = input->GetTexture();
    CQelBuffer* quad = VxStandardQuad(resourceManager()->GetDrawingPrograms(), variant, source);
    if (!quad || !m_noiseUniforms || !m_nearestSamplers[0] || !noise->GetTexture())
        return false;
    // The bias is scaled here, before the shader sees it: 0.25 with a gain of 2 is written as 0.5.
    // Intensity and density are written unscaled.
    const float bias[3] = { float(settings->GetFloatParam(700)) * gain, float(settings->GetFloatParam(800)) * gain,
        float(settings->GetFloatParam(900)) * gain };
    if (!VxWriteUniforms(m_noiseUniforms.get(), [&](CQelStd140Writer& writer) {
            // The order is the shader block's layout: under std140 the float after the vec3 fills
            // its fourth slot, and the last two floats end the block at byte 24.
            writer.WriteVec3(bias);
            writer.WriteFloat(intensityOf(settings));
            writer.WriteFloat(densityOf(settings));
            writer.WriteFloat(currentTimeOf(settings));
        }))
        return false;
    // The pass covers the layer, not the output, so at a noise scale of 4 one layer pixel later
    // spreads over about 4 by 4 output pixels.
    const SVxImagePosition position = VxFramePosition(noise);
    const SVxGpuDraw draw { m_noise.Get(variant), quad,
        {
            SQelResourceBinding::UniformBuffer(0, QelStageMaskVertex | QelStageMaskFragment, m_noiseUniforms.get()),
            SQelResourceBinding::SampledTexture(1, QelStageMaskFragment, source, m_nearestSamplers[0].get()),
        } };
    return VxRecordGpuPass(noise->GetTexture(), position.width, position.height, { draw }, false);
}

// Draws the final picture. A non-empty path selects the pipeline, uniform buffer and bindings that
// include the image; these must change together, as the two blocks differ in size.
bool CVxNoise::RenderBlendPass(std::uint32_t variant, IVxVideoFrame* input, IVxVideoFrame* noise, IVxVideoFrame* output,
    IVxEffectSettings* settings, float gain)
{
    const CVxString path = settings->GetStringParam(400);
    CVxRefPtr<CQelTexture> image;
    // An image that cannot be loaded draws nothing: the render fails over input 0.
    if (!path.isEmpty() && !(image = TextureOf(path)))
        return false;
    CQelTexture* source = input->GetTexture();
    CQelTexture* layer = noise->GetTexture();
    // The quad's texture coordinates follow the row order of the image, or of the noise layer when
    // there is none.
    const CQelTexture* quadTexture = image ? image.get() : layer;
    CQelBuffer* quad = VxStandardQuad(resourceManager()->GetDrawingPrograms(), variant, quadTexture);
    CQelBuffer* uniforms = image ? m_blendWithTextureUniforms.get() : m_blendUniforms.get();
    if (!source || !layer || !quad || !uniforms || !m_linearSampler || !m_nearestSamplers[1] || !output->GetTexture())
        return false;
    const float scale = float(settings->GetFloatParam(600));
    if (!VxWriteUniforms(uniforms, [&](CQelStd140Writer& writer) {
            // The input is read through the same quad, so its coordinates are turned over when its
            // rows run the other way from the quad's texture.
            writer.WriteTransform3x3(source->IsFlipped() == quadTexture->IsFlipped() ? CVxTransform() : m_flip);
            writer.WriteFloat(settings->GetBooleanParam(300) ? 1.0f : 0.0f);
            // The smaller block ends here; writing on would pass its 52 bytes.
            if (!image)
                return;
            writer.WriteFloat(float(settings->GetFloatParam(500)));
            // The shader gets the reciprocal, so 0.5 is written as 2. A scale of nearly 0 counts
            // as 1 to avoid dividing by it.
            writer.WriteFloat(std::fabs(scale) <= 0.00001f ? 1.0f : 1.0f / scale);
            writer.WriteFloat(gain);
        }))
        return false;
    const SVxImagePosition position = VxFramePosition(output);
    // A layer as wide as the output is read pixel for pixel; a narrower one is interpolated as it
    // is enlarged.
    CQelSampler* layerSampler
        = VxFramePosition(noise).width == position.width ? m_nearestSamplers[1].get() : m_linearSampler.get();
    SVxGpuDraw draw { image ? m_blendWithTexture.Get(variant) : m_blend.Get(variant), quad,
        {
            SQelResourceBinding::UniformBuffer(0, QelStageMaskFragment, uniforms),
            SQelResourceBinding::SampledTexture(1, QelStageMaskFragment, source, m_nearestSamplers[0].get()),
            SQelResourceBinding::SampledTexture(2, QelStageMaskFragment, layer, layerSampler),
        } };
    if (image) {
        // At a scale of 1 the image is read without filtering or repeating; any other scale uses
        // the repeating sampler.
        CQelSampler* imageSampler
            = std::fabs(scale - 1.0f) <= 0.00001f ? m_nearestSamplers[2].get() : m_repeatingSampler.get();
        draw.bindings.push_back(SQelResourceBinding::SampledTexture(3, QelStageMaskFragment, image.get(), imageSampler));
    }
    return VxRecordGpuPass(output->GetTexture(), position.width, position.height, { draw }, false);
}
