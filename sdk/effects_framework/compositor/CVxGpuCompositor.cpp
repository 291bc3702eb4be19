/*
 * Sizes the output to enclose its inputs and renders a frame in two steps: a plan that groups the
 * layers into batches, then a walk over those batches. What belongs to one frame travels in an
 * SVxCompositorState, while pipelines, samplers and buffers stay in members until ReleaseRenderer.
 * During drawing one frame holds the picture so far, and a batch either adds to it or replaces it
 * with its own result.
 */
#include "CVxGpuCompositor_p.h"

#include "CQelBuffer.h"
#include "CQelContext.h"
#include "CQelTexture.h"
#include "CVxSharedDrawPrograms.h"
#include "IVxVideoEffectResourceManager.h"
#include "VxCopyGpuVideoFrame.h"

#include <algorithm>
#include <cmath>

namespace {

// Uniform blocks: mvp, opacity and gain; the blend shaders add normalFactor.
constexpr std::int32_t kLayerUniformBytes = 72;
// 16 floats for mvp plus 3 singles make 19 * 4 = 76 bytes, against 18 * 4 = 72 without
// normalFactor. Uploads take their length from the buffer, so these sizes decide how much of the
// block is sent.
constexpr std::int32_t kBlendUniformBytes = 76;
// Four vertices of (pos, texCoord); the blend shaders add bgTexCoord.
constexpr std::int32_t kLayerVertexBytes = 64;
constexpr std::int32_t kBlendVertexBytes = 96;
// Buffers kept ready per kind: one layer per draw, a few draws per command buffer.
constexpr std::int32_t kRecycledBuffers = 4;

// |o - 1| within 1e-5 of the smaller of |o| and 1.
bool isOpaque(float opacity)
{
    return std::fabs(opacity - 1.0f) * 100000.0f <= std::min(std::fabs(opacity), 1.0f);
}

} // namespace

CVxGpuCompositor::CVxGpuCompositor() = default;

CVxGpuCompositor::~CVxGpuCompositor() = default;

VxResult CVxGpuCompositor::GetOutputGeometry(const std::vector<SVxInputGeometry>& inputs, IVxEffectSettings*,
    IVxEffectContext*, std::int32_t, const SVxDefaultGeometry* defaultGeometry, SVxImagePosition* position,
    SVxRational* pixelAspectRatio, SVxRational* proxyScale)
{
    const SVxInputGeometry* first = nullptr;
    SVxRectF united {};
    for (const SVxInputGeometry& input : inputs) {
        // An input of width 0 has no say in the rectangle or the ratios.
        if (input.imagePosition.width == 0)
            continue;
        if (!first) {
            first = &input;
            united = input.displayRect;
            continue;
        }
        // Display coordinates grow upwards, so the union takes the larger top and the smaller
        // bottom: tops 540 and 600 with bottoms -540 and -500 give 600 and -540.
        united.left = std::min(united.left, input.displayRect.left);
        united.top = std::max(united.top, input.displayRect.top);
        united.right = std::max(united.right, input.displayRect.right);
        united.bottom = std::min(united.bottom, input.displayRect.bottom);
    }
    // Nothing to enclose: the output still gets a fixed position, and this is the one path that
    // reads defaultGeometry.
    if (!first) {
        *position = { 1, 1, 0, 0 };
        *pixelAspectRatio = defaultGeometry->pixelAspectRatio;
        *proxyScale = defaultGeometry->proxyScale;
        return VxResultSuccess;
    }
    *pixelAspectRatio = first->pixelAspectRatio;
    *proxyScale = first->proxyScale;
    *position = VxImagePositionFromRectF(united, *pixelAspectRatio, *proxyScale);
    return VxResultSuccess;
}

void CVxGpuCompositor::PrepareRenderObjects()
{
    // The result can be dropped, as DrawLayerCopy asks again and reports a failure there. The
    // half-float pipeline waits for its first use.
    EnsureCopyPipeline(0);
}

VxResult CVxGpuCompositor::InitRenderer()
{
    const VxResult base = CVxBaseGPUVideoEffect::InitRenderer();
    if (base != VxResultSuccess)
        return base;
    if (!resourceManager()->GetDrawingPrograms())
        return VxResultFailure;
    m_drawBuffers[LayerUniforms]
        = std::make_unique<CVxBufferRecycler>(kLayerUniformBytes, QelBufferUniform, kRecycledBuffers);
    m_drawBuffers[LayerVertices]
        = std::make_unique<CVxBufferRecycler>(kLayerVertexBytes, QelBufferVertex, kRecycledBuffers);
    m_drawBuffers[BlendUniforms]
        = std::make_unique<CVxBufferRecycler>(kBlendUniformBytes, QelBufferUniform, kRecycledBuffers);
    m_drawBuffers[BlendVertices]
        = std::make_unique<CVxBufferRecycler>(kBlendVertexBytes, QelBufferVertex, kRecycledBuffers);
    return VxResultSuccess;
}

void CVxGpuCompositor::ReleaseRenderer()
{
    // Pipelines and samplers come back on demand, but the buffer recyclers only through
    // InitRenderer; until then DrawQuad and BlendLayer find none and return a failure.
    for (auto& kind : m_blendPipelines) {
        for (CVxRefPtr<CQelGraphicsPipelineState>& pipeline : kind)
            pipeline.reset();
    }
    for (CVxRefPtr<CQelGraphicsPipelineState>& pipeline : m_copyPipelines)
        pipeline.reset();
    for (auto& row : m_samplers) {
        for (CVxRefPtr<CQelSampler>& sampler : row)
            sampler.reset();
    }
    for (std::unique_ptr<CVxBufferRecycler>& buffers : m_drawBuffers)
        buffers.reset();
}

VxResult CVxGpuCompositor::RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t count, IVxVideoFrame* output,
    IVxEffectSettings* settings, IVxEffectContext*, std::int32_t)
{
    SVxCompositorState state;
    IVxVideoFrameAllocator* allocator = nullptr;
    // A missing allocator is no error yet: only NewFrame needs it, and a plan that draws straight
    // into the output never calls that.
    if (resourceManager()->GetGpuFrameAllocator(&allocator) >= 0)
        state.allocator.reset(allocator);
    const VxResult planned = PlanBatches(inputs, count, output, settings, &state);
    if (planned < 0)
        return planned;
    return DrawBatches(output, state);
}

VxResult CVxGpuCompositor::DrawBatches(IVxVideoFrame* output, const SVxCompositorState& state)
{
    // The frame holding the picture so far. With a fixed, a shader and a fixed batch and a
    // separate output, the first fills a new frame, the second reads it and writes the output, and
    // the third draws on the output.
    CVxComPtr<IVxVideoFrame> current = VxRetainFrame(output);
    for (const SVxCompositorBatch& batch : state.batches) {
        // A background that is redrawn, or that a blend shader reads while writing the output,
        // goes into a frame of its own. So does one whose rows lie top-down, as uploads leave them:
        // passes store rows bottom-up and would turn the content kept under new layers over.
        const bool ownBackground = state.inPlace
            ? !isOpaque(batch.layers.front().opacity) || !output->GetTexture()->IsFlipped()
            : state.hasShaderBatch;
        if (batch.holdsBackground && ownBackground) {
            const VxResult made = NewFrame(state, &current);
            if (made < 0)
                return made;
        }
        if (batch.fixedFunction) {
            const VxResult drawn = DrawFixedBatch(current.get(), batch, state);
            if (drawn < 0)
                return drawn;
            continue;
        }
        // Later fixed batches draw on top of the last shader batch, so that one can already write
        // the output; an earlier one needs a frame that the next can still read.
        CVxComPtr<IVxVideoFrame> finalTarget;
        if (batch.lastShaderBatch)
            finalTarget = VxRetainFrame(output);
        else if (const VxResult made = NewFrame(state, &finalTarget); made < 0)
            return made;
        const VxResult drawn = DrawShaderBatch(current.get(), batch, state, finalTarget.get());
        if (drawn < 0)
            return drawn;
        current = finalTarget;
    }
    // The frames differ only for an in-place output whose background moved to a new frame and that
    // has no shader batch. Otherwise current never left the output, or the last shader batch
    // brought it back.
    if (current.get() != output)
        CopyGpuVideoFrame(current.get(), output, resourceManager());
    return VxResultSuccess;
}

VxResult CVxGpuCompositor::NewFrame(const SVxCompositorState& state, CVxComPtr<IVxVideoFrame>* out)
{
    if (!state.allocator)
        return VxResultNoGpuContext;
    IVxVideoFrame* frame = nullptr;
    const VxResult result = state.allocator->AllocateVideoFrame(
        state.pixelFormat, state.position, state.pixelAspectRatio, state.proxyScale, 0, &frame);
    if (result < 0)
        return result;
    out->reset(frame);
    return VxResultSuccess;
}
