/*
 * Adds the structure of an image file to the frame in a single pass. RenderEffect gets the image
 * from a texture cache by its path, writes flip, strength and scale into the uniform buffer, and
 * draws with the input and the image bound side by side. InitGpuObjects creates the sampler,
 * buffer and cache; ReleaseRenderer drops them, while ReleaseCachedResources empties the cache and
 * keeps it usable.
 */
#include "CVxTextureStyle_p.h"

#include "CQelContext.h"
#include "IVxEffectSettings.h"
#include "IVxVideoEffectResourceManager.h"
#include "IVxVideoFrame.h"
#include "SVxImagePosition.h"
#include "VxCopyGpuVideoFrame.h"
#include "VxGpuPass_p.h"
#include "VxImageInUse_p.h"
#include "VxVideoEffectHelpers.h"

#include <cmath>

namespace {

// In std140 a 3 x 3 matrix takes three 16-byte columns, 48 bytes, and the three floats after it
// take 12.
constexpr std::int32_t kTextureStyleUniformBytes = 60;
constexpr std::uint32_t kImageCacheLimit = 16;

SVxGpuPassProgram textureStyleProgram()
{
    SVxGpuPassProgram program;
    program.fragmentShader = "TextureStyle.frag.zvc";
    program.vertexLayout = VxStandardQuadLayout();
    return program;
}

} // namespace

CVxTextureStyle::CVxTextureStyle()
    : m_pipelines(textureStyleProgram())
{
    // The scale acts on a point first and the translation second: v = 0.25 becomes -0.25, then
    // 0.75. Swapping the two calls would give -1.25, outside the picture.
    m_flip.translate(0.0f, 1.0f);
    m_flip.scale(1.0f, -1.0f);
}

bool CVxTextureStyle::IsPassThrough(IVxVideoFrame* const*, std::uint32_t, IVxEffectSettings* settings,
    IVxEffectContext*, std::int32_t, std::uint32_t* passIndex)
{
    *passIndex = 0;
    // A strength within 0.00001 of 0 counts as none.
    return std::fabs(float(settings->GetFloatParam(100))) <= 0.00001f || settings->GetStringParam(200).isEmpty();
}

VxResult CVxTextureStyle::InitGpuObjects(CQelContext&)
{
    m_sampler = VxTakeClampSampler(0, QelFilterNearest);
    m_uniforms = VxCreateDynamicBuffer(QelBufferUniform, kTextureStyleUniformBytes);
    m_images = std::make_unique<CVxImageTextureCache>(resourceManager(), kImageCacheLimit);
    return VxResultSuccess;
}

void CVxTextureStyle::PrepareRenderObjects()
{
    m_pipelines.Ensure(0);
}

void CVxTextureStyle::ReleaseRenderer()
{
    m_pipelines.Release();
    m_sampler.reset();
    m_uniforms.reset();
    m_images.reset();
}

void CVxTextureStyle::ReleaseCachedResources()
{
    // The cache exists only between InitGpuObjects and ReleaseRenderer, so a call outside that
    // span has nothing to clear.
    if (m_images)
        m_images->Clear();
}

VxResult CVxTextureStyle::RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t, IVxVideoFrame* output,
    IVxEffectSettings* settings, IVxEffectContext*, std::int32_t)
{
    const std::uint32_t variant = std::uint32_t(IsHalfFloatGpuFrame(output));
    m_pipelines.Ensure(variant);
    // A missing pipeline yields a plain copy that counts as success, unlike an image that cannot
    // be loaded, which fails the frame further down.
    if (!m_pipelines.Get(variant)) {
        CopyGpuVideoFrame(inputs[0], output, resourceManager());
        return VxResultSuccess;
    }
    if (!m_images || !CQelContext::GetCurrent())
        return VxResultFailure;
    // This reference keeps the texture alive until the draw has been recorded, whatever the cache
    // does with its own entry.
    const CVxRefPtr<CQelTexture> image = VxImageInUse(*m_images, settings->GetStringParam(200));
    if (!image) {
        CopyGpuVideoFrame(inputs[0], output, resourceManager());
        return VxResultFailure;
    }
    CQelTexture* input = inputs[0]->GetTexture();
    CQelTexture* target = output->GetTexture();
    CVxSharedDrawPrograms* programs = resourceManager() ? resourceManager()->GetDrawingPrograms() : nullptr;
    SVxImagePosition position {};
    if (!input || !target || !programs || output->GetImagePosition(&position) < 0)
        return VxResultSuccess;

    const float scale = float(settings->GetFloatParam(300));
    // The values must be written in the order of the shader's block: matrix, strength, inverse
    // scale, then a constant 1.
    VxWriteUniforms(m_uniforms.get(), [&](CQelStd140Writer& writer) {
        writer.WriteTransform3x3(input->IsFlipped() == image->IsFlipped() ? CVxTransform() : m_flip);
        writer.WriteFloat(float(settings->GetFloatParam(100)));
        // The shader gets the inverse: a scale of 2 gives 0.5, so the frame spans half as much of
        // the image and its grain looks twice as large. A scale near 0 is drawn as 1 instead of
        // being divided by.
        writer.WriteFloat(std::fabs(scale) <= 0.00001f ? 1.0f : 1.0f / scale);
        writer.WriteFloat(1.0f);
    });
    // The image is drawn upright; the input follows it through the flip.
    SVxGpuDraw draw { m_pipelines.Get(variant), VxStandardQuad(programs, variant, image.get()), {} };
    // Slot 0 is the uniform block, 1 the input and 2 the image; exchanging the textures would
    // style the image with the frame.
    draw.bindings.push_back(SQelResourceBinding::UniformBuffer(0, QelStageMaskFragment, m_uniforms.get()));
    draw.bindings.push_back(SQelResourceBinding::SampledTexture(1, QelStageMaskFragment, input, m_sampler.get()));
    draw.bindings.push_back(SQelResourceBinding::SampledTexture(2, QelStageMaskFragment, image.get(), m_sampler.get()));
    VxRecordGpuPass(target, position.width, position.height, { draw }, false);
    return VxResultSuccess;
}
