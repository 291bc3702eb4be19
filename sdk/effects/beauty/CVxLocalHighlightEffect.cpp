/*
 * Draws a highlight from two blurs of input 0 together with input 1, and blends it over input 1
 * inside a face mask. RenderEffect allocates the intermediate frames, runs the blurs and the two
 * human masks, subtracts one mask from the other, draws the highlight and finishes with the blend.
 * The masks depend on the landmarks in parameter 300, without which IsPassThrough skips the
 * effect. Pipelines, buffers and sub-effects are shared by these steps from InitGpuObjects until
 * ReleaseRenderer.
 */
#include "CVxLocalHighlightEffect_p.h"

#include "CVxSharedDrawPrograms.h"
#include "IVxEffectSettings.h"
#include "IVxVideoEffectResourceManager.h"
#include "IVxVideoFrame.h"
#include "VxBuiltinSubEffect_p.h"
#include "VxCopyGpuVideoFrame.h"
#include "VxGpuPass_p.h"
#include "VxIntermediateFrame_p.h"
#include "VxPixelFormat.h"
#include "VxSubEffectStep_p.h"
#include "VxThreeTextureStrip_p.h"
#include "VxVideoEffectHelpers.h"

namespace {

// Indexed by ESubEffect in InitGpuObjects, so the order here has to follow the enum.
constexpr const char* kLocalHighlightSubEffectNames[] = { "human mask", "blend with mask", "box blur" };
// One float; std140 rounds the block to 16.
constexpr std::int32_t kLocalHighlightUniformBytes = 16;
// The human mask's types: the region, and the part of it that keeps no highlight.
constexpr std::uint32_t kLocalHighlightRegionMask = 9;
// Rendered into its own frame, which DrawMaskSubtractPass then overwrites with the difference.
constexpr std::uint32_t kLocalHighlightExcludedMask = 10;

// Keeps the three-texture layout that DrawHighlightPass fills and replaces only the vertex shader.
SVxGpuPassProgram highlightProgram()
{
    SVxGpuPassProgram program = VxThreeTextureProgram("LocalHighlight.frag.zvc");
    program.vertexShader = "LocalHighlight.vert.zvc";
    return program;
}

SVxGpuPassProgram subtractCopyProgram()
{
    SVxGpuPassProgram program = VxQuadPassProgram("CopyTexture2DCommon.frag.zvc");
    program.blend.enable = true;
    program.blend.colorSrcFactor = QelBlendOne;
    program.blend.colorDstFactor = QelBlendOne;
    program.blend.colorOperation = QelBlendSubtract;
    program.blend.alphaSrcFactor = QelBlendOne;
    program.blend.alphaDstFactor = QelBlendOne;
    program.blend.alphaOperation = QelBlendSubtract;
    return program;
}

} // namespace

CVxLocalHighlightEffect::CVxLocalHighlightEffect()
    : m_highlightPipelines(highlightProgram())
    , m_subtractPipelines(subtractCopyProgram())
{
}

bool CVxLocalHighlightEffect::IsPassThrough(IVxVideoFrame* const*, std::uint32_t, IVxEffectSettings* settings,
    IVxEffectContext*, std::int32_t, std::uint32_t* passIndex)
{
    CVxRefCountedObjBase* landmarks = nullptr;
    settings->GetObjectParam(300, &landmarks);
    // Holds the object until either return; only its presence matters here, and RenderEffect
    // fetches it again.
    const CVxRefPtr<CVxRefCountedObjBase> held(landmarks);
    if (landmarks)
        return false;
    *passIndex = 0;
    return true;
}

void CVxLocalHighlightEffect::PrepareRenderObjects()
{
    // Only the 8-bit highlight pipeline is built ahead; RenderEffect ensures the subtracting one
    // and the half-float variant.
    m_highlightPipelines.Ensure(0);
}

VxResult CVxLocalHighlightEffect::InitGpuObjects(CQelContext&)
{
    m_copySampler = VxTakeClampSampler(0, QelFilterNearest);
    m_uniforms = VxCreateDynamicBuffer(QelBufferUniform, kLocalHighlightUniformBytes);
    m_vertices = VxCreateDynamicBuffer(QelBufferVertex, kVxThreeTextureStripBytes);
    for (std::uint32_t slot = 0; slot < m_passSamplers.size(); ++slot)
        m_passSamplers[slot] = VxTakeClampSampler(slot, QelFilterNearest);
    for (std::size_t i = 0; i < m_subEffects.size(); ++i) {
        m_subEffects[i]
            = VxBuiltinSubEffect(videoEffect(), resourceManager(), creationFlag(), kLocalHighlightSubEffectNames[i]);
        if (!m_subEffects[i])
            return VxResultFailure;
    }
    return VxResultSuccess;
}

void CVxLocalHighlightEffect::ReleaseRenderer()
{
    m_highlightPipelines.Release();
    m_subtractPipelines.Release();
    m_copySampler.reset();
    for (CVxRefPtr<CQelSampler>& sampler : m_passSamplers)
        sampler.reset();
    // Without the uniform and vertex buffers RenderEffect copies input 1 and reports failure,
    // until InitGpuObjects makes them again.
    m_uniforms.reset();
    m_vertices.reset();
    for (CVxComPtr<IVxVideoEffect>& effect : m_subEffects)
        effect.reset();
}

VxResult CVxLocalHighlightEffect::RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t, IVxVideoFrame* output,
    IVxEffectSettings* settings, IVxEffectContext*, std::int32_t)
{
    const std::uint32_t variant = std::uint32_t(IsHalfFloatGpuFrame(output));
    m_highlightPipelines.Ensure(variant);
    // Stays at variant 0 even for half-float outputs, because the mask frames are RGBA8 in both
    // cases.
    m_subtractPipelines.Ensure(0);
    // Input 1 is the picture that would receive the highlight, so copying it shows the frame
    // without the glow.
    if (!m_highlightPipelines.Get(variant) || !m_subtractPipelines.Get(0) || !m_uniforms || !m_vertices) {
        CopyGpuVideoFrame(inputs[1], output, resourceManager());
        return VxResultFailure;
    }

    // The picture frames follow the output's format, so the variant's pipelines can draw them.
    CVxComPtr<IVxVideoFrame> blurred;
    CVxComPtr<IVxVideoFrame> detail;
    CVxComPtr<IVxVideoFrame> highlight;
    CVxComPtr<IVxVideoFrame> region;
    CVxComPtr<IVxVideoFrame> excluded;
    SVxRational pixelAspectRatio { 1, 1 };
    SVxRational proxyScale { 1, 1 };
    output->GetPixelAspectRatio(&pixelAspectRatio);
    output->GetProxyScale(&proxyScale);
    const SVxImagePosition position = VxFramePosition(output);
    // Each allocation runs only if the one before it succeeded, so the first error code reaches
    // the check below unchanged.
    VxResult result = VxAllocateHalfSizeFrame(resourceManager(), output, &blurred);
    if (result >= 0)
        result = VxAllocateHalfSizeFrame(resourceManager(), output, &detail);
    if (result >= 0)
        result = VxAllocateIntermediateFrame(resourceManager(), output, &highlight);
    if (result >= 0)
        result = VxAllocateGpuFrame(
            resourceManager(), VxPixelFormatTextureRGBA8, position, pixelAspectRatio, proxyScale, &region);
    if (result >= 0)
        result = VxAllocateGpuFrame(
            resourceManager(), VxPixelFormatTextureRGBA8, position, pixelAspectRatio, proxyScale, &excluded);
    if (result < 0) {
        CopyGpuVideoFrame(inputs[1], output, resourceManager());
        return result;
    }

    // Both blurs read input 0: radius 8 leaves the broad tones, while radius 1 keeps most of the
    // detail the other removes. The highlight pass samples the two side by side.
    RenderBoxBlur(inputs[0], blurred.get(), 8.0f);
    RenderBoxBlur(inputs[0], detail.get(), 1.0f);
    CVxRefCountedObjBase* landmarks = nullptr;
    settings->GetObjectParam(300, &landmarks);
    const CVxRefPtr<CVxRefCountedObjBase> heldLandmarks(landmarks);
    // Both masks use the same picture and the same landmarks, so they line up pixel for pixel.
    // They have to be complete before the subtraction.
    RenderHumanMask(inputs[0], region.get(), kLocalHighlightRegionMask, landmarks);
    RenderHumanMask(inputs[0], excluded.get(), kLocalHighlightExcludedMask, landmarks);
    // From here on excluded holds region minus excluded, which is the final mask. That is why the
    // blend below takes excluded and not region.
    DrawMaskSubtractPass(region.get(), excluded.get());
    DrawHighlightPass(variant, inputs[1], detail.get(), blurred.get(), highlight.get(),
        float(settings->GetFloatParam(100)));

    IVxEffectSettings* made = nullptr;
    m_subEffects[BlendWithMask]->CreateEffectSettings(&made);
    const CVxComPtr<IVxEffectSettings> blendSettings(made);
    if (blendSettings) {
        // Underneath lies input 1, over it the highlight, and the difference mask decides where
        // the highlight shows.
        IVxVideoFrame* blendInputs[] = { inputs[1], highlight.get(), excluded.get() };
        m_subEffects[BlendWithMask]->Render(blendInputs, 3, output, blendSettings.get(), nullptr, 0);
    }
    return VxResultSuccess;
}

void CVxLocalHighlightEffect::RenderBoxBlur(IVxVideoFrame* source, IVxVideoFrame* destination, float radius)
{
    VxRenderSubEffectStep(m_subEffects[BoxBlur].get(), source, destination,
        [radius](IVxEffectSettings* blur) { blur->SetFloatParam(100, radius); });
}

void CVxLocalHighlightEffect::RenderHumanMask(
    IVxVideoFrame* source, IVxVideoFrame* destination, std::uint32_t maskType, CVxRefCountedObjBase* landmarks)
{
    VxRenderSubEffectStep(m_subEffects[HumanMask].get(), source, destination, [&](IVxEffectSettings* mask) {
        mask->SetMenuParam(100, maskType);
        mask->SetObjectParam(200, landmarks);
    });
}

bool CVxLocalHighlightEffect::DrawMaskSubtractPass(IVxVideoFrame* source, IVxVideoFrame* destination)
{
    SVxGpuDraw draw;
    if (!destination->GetTexture()
        || !VxCopyDraw(resourceManager()->GetDrawingPrograms(), source->GetTexture(), 0, m_copySampler.get(), &draw))
        return false;
    // Set after VxCopyDraw has filled the draw, so that its quad and bindings are used with the
    // subtracting pipeline in place of the plain copy.
    draw.pipeline = m_subtractPipelines.Get(0);
    const SVxImagePosition position = VxFramePosition(destination);
    // The pass must keep what the destination already holds, since the blend subtracts it; on a
    // cleared target the whole region mask would come through.
    return VxRecordGpuPassOver(destination->GetTexture(), position.width, position.height, { draw });
}

bool CVxLocalHighlightEffect::DrawHighlightPass(std::uint32_t variant, IVxVideoFrame* current, IVxVideoFrame* detail,
    IVxVideoFrame* blurred, IVxVideoFrame* target, float mixIntensity)
{
    // This order is shared by the vertices and the bindings below: detail, current, blurred at
    // slots 1, 2 and 3. Changing it means changing the shader's slots as well.
    CQelTexture* const textures[3] = { detail->GetTexture(), current->GetTexture(), blurred->GetTexture() };
    if (!textures[0] || !textures[1] || !textures[2] || !target->GetTexture())
        return false;
    // The rectangle spans clip space from -1 to 1 both ways, so the strip covers the whole target.
    const VxThreeTextureStrip vertices
        = VxMakeThreeTextureStrip({ -1, 1, 1, -1 }, { textures[0], textures[1], textures[2] });
    // Vertices and uniforms are written before the pass is recorded, and a failed write returns
    // without drawing.
    if (!m_vertices->UploadData(0, vertices.data(), kVxThreeTextureStripBytes)
        || !VxWriteUniforms(m_uniforms.get(), [&](CQelStd140Writer& writer) { writer.WriteFloat(mixIntensity); }))
        return false;
    SVxGpuDraw draw { m_highlightPipelines.Get(variant), m_vertices.get(),
        { SQelResourceBinding::UniformBuffer(0, QelStageMaskFragment, m_uniforms.get()) } };
    for (std::uint32_t i = 0; i < 3; ++i) {
        draw.bindings.push_back(
            SQelResourceBinding::SampledTexture(i + 1, QelStageMaskFragment, textures[i], m_passSamplers[i].get()));
    }
    const SVxImagePosition position = VxFramePosition(target);
    return VxRecordGpuPassOver(target->GetTexture(), position.width, position.height, { draw });
}
