#pragma once

#include "CQelCommandBuffer.h"
#include "CQelGraphicsRenderTarget.h"
#include "CQelPipelineState.h"
#include "CQelSampler.h"
#include "CVxBaseGPUVideoEffect.h"
#include "CVxBufferRecycler.h"
#include "SVxCompositorBlendMode_p.h"
#include "SVxCompositorState_p.h"

#include <array>
#include <memory>
#include <unordered_map>

// "gpu_compositor": lays inputs 1, 2, ... over input 0, each at its own place in the output's
// display coordinates with its own blend mode and opacity. Layers the blender can combine are
// drawn straight onto the target; the others go through a blend shader that reads the background,
// one fresh frame per layer. Lives on the rendering thread of its resource manager, with that
// thread's QELA context current.
class CVxGpuCompositor : public CVxBaseGPUVideoEffect {
public:
    CVxGpuCompositor();
    ~CVxGpuCompositor() override;

protected:
    VxResult GetOutputGeometry(const std::vector<SVxInputGeometry>& inputs, IVxEffectSettings* settings,
        IVxEffectContext* context, std::int32_t renderFlags, const SVxDefaultGeometry* defaultGeometry,
        SVxImagePosition* position, SVxRational* pixelAspectRatio, SVxRational* proxyScale) override;
    void PrepareRenderObjects() override;
    VxResult InitRenderer() override;
    void ReleaseRenderer() override;
    // Fails with the first failure of a pipeline, an allocation or a draw; what was drawn by then
    // stays in the target.
    VxResult RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t count, IVxVideoFrame* output,
        IVxEffectSettings* settings, IVxEffectContext* context, std::int32_t renderFlags) override;

private:
    enum EDrawBuffers { LayerUniforms, LayerVertices, BlendUniforms, BlendVertices, DrawBufferCount };

    // Cached per mode and target kind; null for a mode outside 0 to 18.
    const SVxCompositorBlendMode* GetBlendMode(std::int32_t mode, bool halfFloat);
    bool EnsureBlendPipeline(int kind, std::int32_t mode);
    // The shared RGB gain program's pipeline for the target kind.
    bool EnsureCopyPipeline(int kind);
    // Row 0 samples layers, row 1 backgrounds; row 1 is always linear.
    CQelSampler* GetLayerSampler(int row, int filter);

    VxResult PlanBatches(IVxVideoFrame* const* inputs, std::uint32_t count, IVxVideoFrame* output,
        IVxEffectSettings* settings, SVxCompositorState* state);
    VxResult DrawBatches(IVxVideoFrame* output, const SVxCompositorState& state);
    VxResult DrawFixedBatch(IVxVideoFrame* target, const SVxCompositorBatch& batch, const SVxCompositorState& state);
    VxResult DrawShaderBatch(IVxVideoFrame* background, const SVxCompositorBatch& batch,
        const SVxCompositorState& state, IVxVideoFrame* finalTarget);
    VxResult BlendLayer(IVxVideoFrame* background, const SVxCompositorLayer& layer, const SVxCompositorState& state,
        IVxVideoFrame* target);
    VxResult DrawLayerCopy(IVxVideoFrame* source, IVxVideoFrame* destination, float opacity, float gain, bool clear,
        const SVxCompositorState& state);
    // One pass that draws the texture over the rectangle (display coordinates) with a pipeline of
    // the layer interface: mvp, opacity and gain at binding 0, the texture at 1.
    VxResult DrawQuad(CQelCommandBuffer* commands, CQelGraphicsPipelineState* pipeline, CQelGraphicsRenderTarget* pass,
        CQelTexture* texture, CQelSampler* sampler, const SVxRectF& rect, float opacity, float gain,
        const SVxCompositorState& state);
    // A frame of the output's format and geometry.
    VxResult NewFrame(const SVxCompositorState& state, CVxComPtr<IVxVideoFrame>* out);
    // Every buffer handed out for the work just committed becomes free again.
    void RecycleDrawBuffers();

    std::array<std::array<CVxRefPtr<CQelGraphicsPipelineState>, kVxCompositorModeCount>, 2> m_blendPipelines;
    std::array<CVxRefPtr<CQelGraphicsPipelineState>, 2> m_copyPipelines;
    std::array<std::array<CVxRefPtr<CQelSampler>, 2>, 2> m_samplers;
    // Staged buffer writes land at commit, so every draw of a command buffer needs buffers of its own.
    std::array<std::unique_ptr<CVxBufferRecycler>, DrawBufferCount> m_drawBuffers;
    std::unordered_map<std::int32_t, std::unique_ptr<SVxCompositorBlendMode>> m_blendModes;
};
