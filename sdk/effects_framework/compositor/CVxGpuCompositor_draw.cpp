/*
 * Records the passes for planned batches. A fixed-function batch puts its layers into one command
 * buffer, a pass per layer, on the same target; a shader batch commits one command buffer per
 * layer, since each layer samples the result of the one below. Both take a uniform and a vertex
 * buffer from the recyclers for each draw and end in drawStrip, and the buffers are recycled after
 * the commit.
 */
#include "CVxGpuCompositor_p.h"

#include "CQelContext.h"
#include "CQelShaderResourceBindings.h"
#include "CQelTexture.h"
#include "SQelResourceBinding.h"
#include "SVxInputGeometry.h"
#include "VxCopyGpuVideoFrame.h"

#include <cstring>
#include <vector>

namespace {

// The uniform block's floats: mvp, opacity, gain and, for the blend shaders, normalFactor.
struct SUniforms {
    float values[19];
};

SUniforms uniforms(const SVxCompositorState& state, float opacity, float gain)
{
    // The block is filled whole for both shader kinds; a layer buffer of 72 bytes takes all but
    // the last float.
    SUniforms block {};
    std::memcpy(block.values, state.mvp.constData(), 16 * sizeof(float));
    block.values[16] = opacity;
    block.values[17] = gain;
    block.values[18] = state.normalFactor;
    return block;
}

bool flipped(CQelTexture* texture)
{
    return texture->IsFlipped() != 0;
}

// Linear only for a frame at the output's place whose pixels are of another size on both axes.
int layerFilter(IVxVideoFrame* frame, const SVxCompositorState& state)
{
    const SVxInputGeometry geometry = VxInputGeometryOfFrame(frame);
    const SVxImagePosition& a = geometry.imagePosition;
    const SVxImagePosition& b = state.position;
    const bool samePlace
        = a.width == b.width && a.height == b.height && a.centerX == b.centerX && a.centerY == b.centerY;
    const bool otherPixels = !VxRationalEquals(geometry.proxyScale, state.proxyScale)
        && !VxRationalEquals(geometry.pixelAspectRatio, state.pixelAspectRatio);
    // The result is the filter index for GetLayerSampler: in row 0, 1 is linear and 0 nearest.
    return samePlace && otherPixels ? 1 : 0;
}

CVxRefPtr<CQelGraphicsRenderTarget> passInto(IVxVideoFrame* frame, std::int32_t loadAction)
{
    CVxRefPtr<CQelGraphicsRenderTarget> pass(
        CQelGraphicsRenderTarget::Create(SQelColorAttachment(frame->GetTexture()), nullptr, 0));
    // Layers above the background pass QelLoadLoad to keep what lies under them; with QelLoadClear
    // the frame's old content is gone.
    if (pass)
        pass->colorLoadAction = loadAction;
    return pass;
}

// One pass of a four-vertex strip over the output's viewport.
void drawStrip(CQelCommandBuffer* commands, CQelGraphicsRenderTarget* pass, CQelGraphicsPipelineState* pipeline,
    CQelBuffer* vertices, CQelShaderResourceBindings* resources, const SVxCompositorState& state)
{
    // The target has to be of the output's pixel size, as the viewport comes from the state and
    // not from the frame; NewFrame allocates with that same position.
    commands->BeginGraphicsPass(pass, 0);
    commands->SetGraphicsPipelineState(pipeline);
    const float viewport[6] = { 0, 0, float(state.position.width), float(state.position.height), 0, 1 };
    commands->SetViewport(viewport);
    const SQelVertexBufferEntry entry { vertices, 0 };
    commands->SetVertexBuffers(&entry, 1, nullptr, 0, false);
    commands->SetShaderResourceBindings(resources);
    commands->Draw(4, 0, 1, 0);
    commands->EndGraphicsPass();
}

// The texture coordinate along one axis of a rectangle, 0 at its first edge.
float along(float value, float first, float second)
{
    // Works for falling edges too: 270 between 540 and -540 is -270 / -1080 = 0.25. Values beyond
    // the edges give results outside 0..1, and the edges must differ.
    return (value - first) / (second - first);
}

} // namespace

VxResult CVxGpuCompositor::DrawQuad(CQelCommandBuffer* commands, CQelGraphicsPipelineState* pipeline,
    CQelGraphicsRenderTarget* pass, CQelTexture* texture, CQelSampler* sampler, const SVxRectF& rect, float opacity,
    float gain, const SVxCompositorState& state)
{
    CQelBuffer* uniformBuffer = m_drawBuffers[LayerUniforms] ? m_drawBuffers[LayerUniforms]->Acquire() : nullptr;
    CQelBuffer* vertexBuffer = m_drawBuffers[LayerVertices] ? m_drawBuffers[LayerVertices]->Acquire() : nullptr;
    // Everything is checked before the pass begins, so a layer that fails here records nothing.
    // Buffers already acquired return with the caller's RecycleDrawBuffers.
    if (!pass || !texture || !sampler || !uniformBuffer || !vertexBuffer)
        return VxResultFailure;
    // The texture coordinate at the rectangle's top: 1 for a flipped texture, whose rows lie
    // bottom-up, otherwise 0. The bottom edge gets 1 - t.
    const float t = flipped(texture) ? 1.0f : 0.0f;
    const float vertices[16] = { rect.left, rect.top, 0, t, rect.left, rect.bottom, 0, 1 - t, rect.right, rect.top, 1,
        t, rect.right, rect.bottom, 1, 1 - t };
    const SUniforms block = uniforms(state, opacity, gain);
    if (!uniformBuffer->UploadData(0, block.values, uniformBuffer->GetSize())
        || !vertexBuffer->UploadData(0, vertices, sizeof(vertices)))
        return VxResultFailure;
    const SQelResourceBinding bindings[] = {
        SQelResourceBinding::UniformBuffer(0, QelStageMaskVertex | QelStageMaskFragment, uniformBuffer),
        SQelResourceBinding::SampledTexture(1, QelStageMaskFragment, texture, sampler),
    };
    CVxRefPtr<CQelShaderResourceBindings> resources(
        CQelContext::GetCurrent()->CreateShaderResourceBindings(std::begin(bindings), std::end(bindings)));
    if (!resources)
        return VxResultFailure;
    drawStrip(commands, pass, pipeline, vertexBuffer, resources.get(), state);
    return VxResultSuccess;
}

VxResult CVxGpuCompositor::DrawFixedBatch(
    IVxVideoFrame* target, const SVxCompositorBatch& batch, const SVxCompositorState& state)
{
    // A lone background that already is the target needs no command buffer.
    if (batch.layers.size() == 1 && batch.layers.front().frame.get() == target)
        return VxResultSuccess;
    CVxRefPtr<CQelCommandBuffer> commands(CQelContext::GetCurrent()->CreateCommandBuffer());
    if (!commands)
        return VxResultFailure;
    // The passes keep their targets until the commands have run.
    std::vector<CVxRefPtr<CQelGraphicsRenderTarget>> passes;
    VxResult result = VxResultSuccess;
    for (const SVxCompositorLayer& layer : batch.layers) {
        // A background kept in place is already there; its clearing pass is skipped with it, so
        // the next layer loads it.
        if (layer.frame.get() == target)
            continue;
        if (!EnsureBlendPipeline(state.halfFloat, layer.mode)) {
            result = VxResultFailure;
            break;
        }
        // Only the background has first set, so a later batch starts with a load and keeps the
        // shader result it draws on.
        passes.push_back(passInto(target, layer.first ? QelLoadClear : QelLoadLoad));
        result = DrawQuad(commands.get(), m_blendPipelines[std::size_t(state.halfFloat)][std::size_t(layer.mode)].get(),
            passes.back().get(), layer.frame->GetTexture(), GetLayerSampler(0, layerFilter(layer.frame.get(), state)),
            VxInputGeometryOfFrame(layer.frame.get()).displayRect, layer.opacity, state.rgbGain, state);
        if (result < 0)
            break;
    }
    // Committed after a failure as well, so the layers recorded so far still reach the target.
    // Recycling has to follow the commit, because the staged writes to these buffers land there.
    commands->Commit();
    RecycleDrawBuffers();
    return result;
}

VxResult CVxGpuCompositor::DrawShaderBatch(IVxVideoFrame* background, const SVxCompositorBatch& batch,
    const SVxCompositorState& state, IVxVideoFrame* finalTarget)
{
    // Each target becomes the background of the next layer: three layers go from the background
    // through two new frames into finalTarget.
    CVxComPtr<IVxVideoFrame> bottom = VxRetainFrame(background);
    for (std::size_t i = 0; i < batch.layers.size(); ++i) {
        CVxComPtr<IVxVideoFrame> target;
        if (i + 1 == batch.layers.size())
            target = VxRetainFrame(finalTarget);
        else if (const VxResult made = NewFrame(state, &target); made < 0)
            return made;
        // A pass can't sample the frame it writes. This is met when a single layer is blended over
        // a background kept in the output, which is also finalTarget; the copy then stands in as
        // the background.
        if (bottom.get() == target.get()) {
            CVxComPtr<IVxVideoFrame> copy;
            if (const VxResult made = NewFrame(state, &copy); made < 0)
                return made;
            CopyGpuVideoFrame(bottom.get(), copy.get(), resourceManager());
            bottom = copy;
        }
        const VxResult blended = BlendLayer(bottom.get(), batch.layers[i], state, target.get());
        if (blended < 0)
            return blended;
        bottom = target;
    }
    return VxResultSuccess;
}

VxResult CVxGpuCompositor::BlendLayer(
    IVxVideoFrame* background, const SVxCompositorLayer& layer, const SVxCompositorState& state, IVxVideoFrame* target)
{
    if (!EnsureBlendPipeline(state.halfFloat, layer.mode))
        return VxResultFailure;
    CQelTexture* top = layer.frame->GetTexture();
    CQelTexture* bottom = background->GetTexture();
    CQelBuffer* uniformBuffer = m_drawBuffers[BlendUniforms] ? m_drawBuffers[BlendUniforms]->Acquire() : nullptr;
    CQelBuffer* vertexBuffer = m_drawBuffers[BlendVertices] ? m_drawBuffers[BlendVertices]->Acquire() : nullptr;
    CQelSampler* topSampler = GetLayerSampler(0, layerFilter(layer.frame.get(), state));
    CQelSampler* bottomSampler = GetLayerSampler(1, layerFilter(background, state));
    // Clearing loses nothing: the quad covers the whole output, and the shader reads the
    // background from a texture of its own.
    const CVxRefPtr<CQelGraphicsRenderTarget> pass = passInto(target, QelLoadClear);
    if (!top || !bottom || !uniformBuffer || !vertexBuffer || !topSampler || !bottomSampler || !pass)
        return VxResultFailure;

    // The quad covers the output; each picture's coordinates run outside 0..1 where it ends.
    const SVxRectF& r = state.displayRect;
    const SVxRectF l = VxInputGeometryOfFrame(layer.frame.get()).displayRect;
    const SVxRectF g = VxInputGeometryOfFrame(background).displayRect;
    std::vector<float> vertices;
    // Same strip order as in DrawQuad: left top, left bottom, right top, right bottom.
    for (const float x : { r.left, r.right }) {
        for (const float y : { r.top, r.bottom }) {
            // Six floats per vertex: position, layer coordinate, background coordinate. With an
            // output from 0 to 200 and a layer from 50 to 150, the layer's x coordinates are -0.5
            // and 1.5. Swapping the two edges turns the picture over for a flipped texture. Four
            // vertices make 24 floats, the 96 bytes of kBlendVertexBytes.
            vertices.insert(vertices.end(),
                { x, y, along(x, l.left, l.right), flipped(top) ? along(y, l.bottom, l.top) : along(y, l.top, l.bottom),
                    along(x, g.left, g.right),
                    flipped(bottom) ? along(y, g.bottom, g.top) : along(y, g.top, g.bottom) });
        }
    }
    const SUniforms block = uniforms(state, layer.opacity, state.rgbGain);
    if (!uniformBuffer->UploadData(0, block.values, uniformBuffer->GetSize())
        || !vertexBuffer->UploadData(0, vertices.data(), std::int32_t(vertices.size() * sizeof(float))))
        return VxResultFailure;
    const SQelResourceBinding bindings[] = {
        SQelResourceBinding::UniformBuffer(0, QelStageMaskVertex | QelStageMaskFragment, uniformBuffer),
        SQelResourceBinding::SampledTexture(1, QelStageMaskFragment, top, topSampler),
        SQelResourceBinding::SampledTexture(2, QelStageMaskFragment, bottom, bottomSampler),
    };
    CQelContext* context = CQelContext::GetCurrent();
    CVxRefPtr<CQelShaderResourceBindings> resources(
        context->CreateShaderResourceBindings(std::begin(bindings), std::end(bindings)));
    CVxRefPtr<CQelCommandBuffer> commands(context->CreateCommandBuffer());
    if (!resources || !commands)
        return VxResultFailure;
    drawStrip(commands.get(), pass.get(), m_blendPipelines[std::size_t(state.halfFloat)][std::size_t(layer.mode)].get(),
        vertexBuffer, resources.get(), state);
    // One draw per command buffer, so a single buffer of each blend kind is enough at a time.
    commands->Commit();
    RecycleDrawBuffers();
    return VxResultSuccess;
}

VxResult CVxGpuCompositor::DrawLayerCopy(IVxVideoFrame* source, IVxVideoFrame* destination, float opacity, float gain,
    bool clear, const SVxCompositorState& state)
{
    if (!EnsureCopyPipeline(state.halfFloat))
        return VxResultFailure;
    CVxRefPtr<CQelCommandBuffer> commands(CQelContext::GetCurrent()->CreateCommandBuffer());
    if (!commands)
        return VxResultFailure;
    // Without clear the old content is undefined, not kept, so the quad has to cover the
    // destination; it does, being the destination's own display rectangle.
    const CVxRefPtr<CQelGraphicsRenderTarget> pass = passInto(destination, clear ? QelLoadClear : QelLoadDontCare);
    // The source is stretched over that rectangle with nearest sampling, which copies pixel for
    // pixel when both frames share a geometry, as they do for PlanBatches.
    const VxResult result = DrawQuad(commands.get(), m_copyPipelines[std::size_t(state.halfFloat)].get(), pass.get(),
        source->GetTexture(), GetLayerSampler(0, 0), VxInputGeometryOfFrame(destination).displayRect, opacity, gain,
        state);
    commands->Commit();
    RecycleDrawBuffers();
    return result;
}
