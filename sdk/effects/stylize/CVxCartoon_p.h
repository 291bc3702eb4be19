#pragma once

#include "CVxBuiltinGpuEffect_p.h"
#include "CVxGpuPipelineVariants_p.h"
#include "VxGpuPass_p.h"

#include <array>
#include <functional>

// "cartoon": a cel-shaded drawing of the frame. At half size an edge-keeping blur flattens
// texture, "lut" and a luma quantisation band the colours, and an extended difference of
// Gaussians finds dark outlines, which a line integral along the frame's "tangent field" draws as
// strokes over the flat colours at full size ("Stroke Only": dark strokes on white). Whatever stops
// a render leaves input 0 in the output and fails it.
//
// Lives on its resource manager's rendering thread, like every effect.
class CVxCartoon : public CVxBuiltinGpuEffect {
public:
    CVxCartoon();

protected:
    void PrepareRenderObjects() override;
    VxResult InitGpuObjects(CQelContext& context) override;
    void ReleaseRenderer() override;
    VxResult RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t count, IVxVideoFrame* output,
        IVxEffectSettings* settings, IVxEffectContext* context, std::int32_t renderFlags) override;

private:
    enum EPass {
        Prefilter,
        GradingAcross,
        GradingDown,
        XdogAcross,
        XdogDownAlpha,
        XdogDownWhole,
        FlowLineColour,
        FlowLineStroke,
        BlendedCopy,
        PassCount
    };
    enum EBlock { PrefilterBlock, GradingAcrossBlock, GradingDownBlock, XdogBlock, FlowColourBlock, FlowStrokeBlock, BlockCount };

    struct SFrameState {
        std::uint32_t variant = 0;
        std::uint32_t width = 1;
        std::uint32_t height = 1;
        bool strokeOnly = false;
        bool grayscale = false;
        float edgeGain = 1.0f;
    };

    bool RenderCartoon(IVxVideoFrame* input, IVxVideoFrame* output, IVxEffectSettings* settings);
    bool RenderBilateralPrefilter(IVxVideoFrame* input, IVxVideoFrame* prefiltered);
    bool RenderColorGrading(IVxVideoFrame* prefiltered, IVxVideoFrame* graded, IVxEffectSettings* settings);
    bool RenderStrokes(IVxVideoFrame* input, IVxVideoFrame* prefiltered, IVxVideoFrame* graded, IVxVideoFrame* output);
    CVxComPtr<IVxVideoFrame> Allocate(IVxVideoFrame* like);
    // One pass from the source into the whole target under the block that fill writes (none for
    // the blended copy); keep draws over what the target holds, else the pass starts from clear
    // transparent black.
    bool RenderPass(EPass pass, EBlock block, const std::function<void(CQelStd140Writer&)>& fill,
        IVxVideoFrame* source, CQelSampler* sampler, IVxVideoFrame* target, bool keep);

    std::array<CVxGpuPipelineVariants, PassCount> m_pipelines;
    std::array<CVxRefPtr<CQelBuffer>, BlockCount> m_uniforms;
    CVxRefPtr<CQelSampler> m_nearestSampler;
    CVxRefPtr<CQelSampler> m_linearSampler;
    CVxRefPtr<CQelSampler> m_tangentSampler;
    SFrameState m_frame;
};
