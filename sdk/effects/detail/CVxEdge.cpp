/*
 * Finds edges with a Sobel or Roberts pass and blends them onto a copy of the input, or turns them
 * into a glow. RenderEffect picks the pipeline variant from the output's format and the blend mode
 * from parameter 600. Without parameter 900, DrawEdges writes straight to the output; with it, the
 * edges go to an intermediate frame that RenderGlow blurs and combines with the input. The drawing
 * helpers return false when a step fails, and RenderEffect answers that by showing the input and
 * reporting failure.
 */
#include "CVxEdge_p.h"

#include "CQelContext.h"
#include "IVxEffectSettings.h"
#include "IVxVideoEffectResourceManager.h"
#include "IVxVideoFrame.h"
#include "VxBuiltinSubEffect_p.h"
#include "VxCopyGpuVideoFrame.h"
#include "VxIntermediateFrame_p.h"
#include "VxSubEffectStep_p.h"
#include "VxThreeTextureStrip_p.h"
#include "VxUndrawnOutput_p.h"
#include "VxVideoEffectHelpers.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

// The 32-byte block, read whole by the uniform-inputs vertex stage.
constexpr std::int32_t kEdgeUniformBytes = kVxUniformInputBytes;

// The destination's alpha always stays; mode 1 lays the premultiplied edge over the picture, mode 0
// leaves only the edge, weighed by the picture's alpha.
SQelBlendState edgeBlend(std::int32_t mode)
{
    // Both modes read the destination, so the target has to hold the picture before the draw. With
    // an edge of 0.5 at alpha 0.5 over an opaque picture value of 0.8, mode 1 gives 0.5 + 0.8 *
    // 0.5 = 0.9, while mode 0 gives 0.5 * 1 = 0.5 and drops the picture's colour.
    SQelBlendState blend;
    blend.enable = true;
    blend.colorSrcFactor = mode == 1 ? QelBlendOne : QelBlendDstAlpha;
    blend.colorDstFactor = mode == 1 ? QelBlendOneMinusSrcAlpha : QelBlendZero;
    blend.alphaSrcFactor = QelBlendZero;
    blend.alphaDstFactor = QelBlendOne;
    return blend;
}

SVxGpuPassProgram edgeProgram(const char* vertexShader, const char* fragmentShader, SQelVertexLayout layout, std::int32_t mode)
{
    SVxGpuPassProgram program;
    program.vertexShader = vertexShader;
    program.fragmentShader = fragmentShader;
    program.vertexLayout = layout;
    program.blend = edgeBlend(mode);
    return program;
}

// The position in the array is the blend mode, so mode 0 has to come first.
std::array<CVxGpuPipelineVariants, 2> family(const char* vertexShader, const char* fragmentShader, SQelVertexLayout layout)
{
    return { CVxGpuPipelineVariants(edgeProgram(vertexShader, fragmentShader, layout, 0)),
        CVxGpuPipelineVariants(edgeProgram(vertexShader, fragmentShader, layout, 1)) };
}

// The setting is lower-cased before comparing, so the name passed in has to be lower case itself.
bool typeIs(IVxEffectSettings* settings, const char* name)
{
    return settings->GetStringParam(100).toLower() == CVxString(name);
}

bool shines(IVxEffectSettings* settings)
{
    return settings->GetBooleanParam(900);
}

} // namespace

// The families stand in the order of EFamily, whose values index m_pipelines. The glow's vertices
// carry four float pairs: a position and one coordinate for each of its three textures.
CVxEdge::CVxEdge()
    : m_pipelines { family(kVxUniformInputsVertexShader, "SobelEdge.frag.zvc", VxStandardQuadLayout()),
        family(kVxUniformInputsVertexShader, "RobertsEdge.frag.zvc", VxStandardQuadLayout()),
        family("BlendWithMask.vert.zvc", "EdgeShining.frag.zvc", VxFloatPairsLayout(4)) }
{
}

bool CVxEdge::IsPassThrough(IVxVideoFrame* const*, std::uint32_t, IVxEffectSettings* settings, IVxEffectContext*,
    std::int32_t, std::uint32_t* passIndex)
{
    // These conditions hold for the glow as well, although it ignores both values later: with 900
    // set but another type name, or with parameter 200 at 0, the input still passes through.
    const bool draws = (typeIs(settings, "sobel") || typeIs(settings, "roberts"))
        && std::fabs(float(settings->GetFloatParam(200))) > 0.00001f;
    // The index is written only when the frame passes through; 0 selects the first input.
    if (!draws)
        *passIndex = 0;
    return !draws;
}

void CVxEdge::PrepareRenderObjects()
{
    // Only mode 0 of variant 0 is readied ahead of time; RenderEffect calls Ensure again for the
    // mode and variant a frame needs.
    for (auto& modes : m_pipelines)
        modes[0].Ensure(0);
}

VxResult CVxEdge::InitGpuObjects(CQelContext&)
{
    // The glow binds one sampler to each of its three textures; the operator pass borrows the
    // first.
    for (std::uint32_t slot = 0; slot < m_nearestSamplers.size(); ++slot)
        m_nearestSamplers[slot] = VxTakeClampSampler(slot, QelFilterNearest);
    m_linearSampler = VxTakeClampSampler(0, QelFilterLinear);
    // Success is returned whatever these calls give, so the passes test both buffers before using
    // them.
    m_uniforms = VxCreateDynamicBuffer(QelBufferUniform, kEdgeUniformBytes);
    m_glowVertices = VxCreateDynamicBuffer(QelBufferVertex, kVxThreeTextureStripBytes);
    return VxResultSuccess;
}

void CVxEdge::ReleaseRenderer()
{
    for (auto& modes : m_pipelines) {
        for (CVxGpuPipelineVariants& pipelines : modes)
            pipelines.Release();
    }
    // Once these are null, RenderOperatorPass and RenderGlow decline to draw until InitGpuObjects
    // has run again.
    for (CVxRefPtr<CQelSampler>& sampler : m_nearestSamplers)
        sampler.reset();
    m_linearSampler.reset();
    m_uniforms.reset();
    m_glowVertices.reset();
}

VxResult CVxEdge::RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t, IVxVideoFrame* output,
    IVxEffectSettings* settings, IVxEffectContext*, std::int32_t)
{
    // Variant 1 serves half-float outputs, variant 0 the others.
    const std::uint32_t variant = std::uint32_t(IsHalfFloatGpuFrame(output));
    const std::int32_t mode = settings->GetBooleanParam(600) ? 1 : 0;
    bool ready = true;
    // Each family is readied for the chosen mode, even those this frame does not use, and one
    // missing pipeline stops the render.
    for (auto& modes : m_pipelines) {
        modes[std::size_t(mode)].Ensure(variant);
        ready = ready && modes[std::size_t(mode)].Get(variant);
    }
    bool drawn = false;
    if (ready && !shines(settings)) {
        drawn = DrawEdges(variant, mode, inputs[0], output, settings);
    } else if (ready) {
        // The edges need a frame of their own because the glow blurs them apart from the picture.
        // A failed allocation leaves the pointer null, which the chain below tests before drawing.
        CVxComPtr<IVxVideoFrame> edges;
        VxAllocateIntermediateFrame(resourceManager(), output, &edges);
        drawn = edges && DrawEdges(variant, mode, inputs[0], edges.get(), settings)
            && RenderGlow(variant, mode, inputs[0], edges.get(), output);
    }
    if (drawn)
        return VxResultSuccess;
    // A step that failed late may already have written to the output, so the input is put there
    // again.
    VxShowInputInstead(inputs[0], output, resourceManager());
    return VxResultFailure;
}

bool CVxEdge::DrawEdges(std::uint32_t variant, std::int32_t mode, IVxVideoFrame* input, IVxVideoFrame* target,
    IVxEffectSettings* settings)
{
    // Starts out as the input itself and is replaced by the smoothed copy when parameter 800 is
    // set, so the operator pass need not know which one it reads.
    CVxComPtr<IVxVideoFrame> source = VxHeldFrame(input);
    if (settings->GetBooleanParam(800)) {
        CVxComPtr<IVxVideoFrame> smoothed;
        VxAllocateIntermediateFrame(resourceManager(), target, &smoothed);
        // Scales the 0 to 1 setting to 0 to 8; the declared default of 0.5 becomes 4.
        const double normFactor = 8.0 * settings->GetFloatParam(700);
        const CVxComPtr<IVxVideoEffect> bilateral
            = VxBuiltinSubEffect(videoEffect(), resourceManager(), creationFlag(), "bilateral filter");
        if (!VxRenderSubEffectStep(bilateral.get(), input, smoothed.get(), [normFactor](IVxEffectSettings* step) {
                step->SetFloatParam(100, 1.0);
                step->SetFloatParam(200, normFactor);
                step->SetIntParam(300, 5);
            }))
            return false;
        source = std::move(smoothed);
    }
    // The copy has to precede the operator pass, whose blend reads it. It is taken from the input
    // and not from the smoothed frame, so smoothing affects where edges are found but not the
    // picture under them.
    CopyGpuVideoFrame(input, target, resourceManager());
    const EFamily family = shines(settings) || typeIs(settings, "roberts") ? Roberts : Sobel;
    return RenderOperatorPass(variant, mode, family, source.get(), target, settings);
}

bool CVxEdge::RenderOperatorPass(std::uint32_t variant, std::int32_t mode, EFamily family, IVxVideoFrame* source,
    IVxVideoFrame* target, IVxEffectSettings* settings)
{
    CQelTexture* texture = source->GetTexture();
    // The quad is chosen for the source's orientation and the target's variant.
    CQelBuffer* quad = VxStandardQuad(resourceManager()->GetDrawingPrograms(), variant, texture);
    if (!quad || !m_uniforms || !m_linearSampler || !m_nearestSamplers[0] || !target->GetTexture())
        return false;
    const SVxImagePosition position = VxFramePosition(target);
    // The glow always takes white Roberts edges with the soft threshold.
    const bool glow = shines(settings);
    float colour[4] = { 1.0f, 1.0f, 1.0f, 1.0f };
    if (!glow)
        settings->GetColorParam(500, colour);
    // The width counts target pixels and is divided by the target's size: the glow's 10 on a 1920
    // by 1080 frame gives steps of about 0.0052 across and 0.0093 down.
    const float width = glow ? 10.0f : float(settings->GetFloatParam(400));
    // The vertical step turns for a source stored top-down, so that the operator's taps keep their
    // place in the picture.
    const float down = width / float(position.height);
    const float sampleStep[2] = { width / float(position.width), VxIsRendered(texture) ? down : -down };
    // The write order is the block's layout. Under std140 the colour takes bytes 0 to 11, the
    // strength 12, the step 16 to 23, the threshold 24 and the soft-threshold switch 28, which
    // fills the 32 bytes. The colour's fourth component is not written.
    if (!VxWriteUniforms(m_uniforms.get(), [&](CQelStd140Writer& writer) {
            writer.WriteVec3(colour);
            writer.WriteFloat(glow ? 1.0f : float(settings->GetFloatParam(200)));
            writer.WriteVec2(sampleStep);
            writer.WriteFloat(glow ? 0.1f : float(settings->GetFloatParam(300)));
            writer.WriteFloat(glow || settings->GetBooleanParam(800) ? 1.0f : 0.0f);
        }))
        return false;
    // Taps a whole number of pixels away on a source of the target's size land on texel centres,
    // where the nearest texel is what the linear read gives, for less work.
    const SVxImagePosition sourcePosition = VxFramePosition(source);
    // A width of 2 on a source of equal size qualifies, 1.5 does not. The glow's 10 is whole, so
    // there only the sizes decide.
    const bool onTexels = sourcePosition.width == position.width && sourcePosition.height == position.height
        && width == std::floor(width);
    CQelSampler* sampler = onTexels ? m_nearestSamplers[0].get() : m_linearSampler.get();
    const SVxGpuDraw draw { m_pipelines[family][std::size_t(mode)].Get(variant), quad,
        {
            SQelResourceBinding::UniformBuffer(0, QelStageMaskVertex | QelStageMaskFragment, m_uniforms.get()),
            SQelResourceBinding::SampledTexture(1, QelStageMaskFragment, texture, sampler),
        } };
    return VxRecordGpuPassOver(target->GetTexture(), position.width, position.height, { draw });
}

bool CVxEdge::RenderGlow(
    std::uint32_t variant, std::int32_t mode, IVxVideoFrame* input, IVxVideoFrame* edges, IVxVideoFrame* output)
{
    // The glow is blended too, so the output needs the picture first.
    CopyGpuVideoFrame(input, output, resourceManager());
    CVxComPtr<IVxVideoFrame> blurredPicture;
    CVxComPtr<IVxVideoFrame> blurredEdges;
    VxAllocateIntermediateFrame(resourceManager(), output, &blurredPicture);
    VxAllocateIntermediateFrame(resourceManager(), output, &blurredEdges);
    // One blur instance serves both steps. Each step sets parameter 100 before it runs, so the
    // edges get 120 and not the picture's 100.
    const CVxComPtr<IVxVideoEffect> blur
        = VxBuiltinSubEffect(videoEffect(), resourceManager(), creationFlag(), "gaussian blur");
    if (!VxRenderSubEffectStep(blur.get(), input, blurredPicture.get(),
            [](IVxEffectSettings* step) { step->SetFloatParam(100, 100.0); })
        || !VxRenderSubEffectStep(blur.get(), edges, blurredEdges.get(),
            [](IVxEffectSettings* step) { step->SetFloatParam(100, 120.0); }))
        return false;

    // The order here is the binding order and also the order of the coordinates in the strip:
    // picture, blurred picture, blurred edges.
    CQelTexture* const textures[3]
        = { input->GetTexture(), blurredPicture->GetTexture(), blurredEdges->GetTexture() };
    if (!textures[0] || !textures[1] || !textures[2] || !m_glowVertices || !output->GetTexture())
        return false;
    // The rectangle spans the whole target in clip space. The strip is rebuilt and uploaded for
    // each render because it is made from the current textures.
    const VxThreeTextureStrip vertices
        = VxMakeThreeTextureStrip({ -1, 1, 1, -1 }, { textures[0], textures[1], textures[2] });
    if (!m_glowVertices->UploadData(0, vertices.data(), kVxThreeTextureStripBytes))
        return false;
    const SVxImagePosition position = VxFramePosition(output);
    SVxGpuDraw draw { m_pipelines[Glow][std::size_t(mode)].Get(variant), m_glowVertices.get(), {} };
    // Texture, binding and sampler share one index, so each texture keeps its own sampler.
    for (std::uint32_t binding = 0; binding < 3; ++binding) {
        draw.bindings.push_back(SQelResourceBinding::SampledTexture(
            binding, QelStageMaskFragment, textures[binding], m_nearestSamplers[binding].get()));
    }
    return VxRecordGpuPassOver(output->GetTexture(), position.width, position.height, { draw });
}
