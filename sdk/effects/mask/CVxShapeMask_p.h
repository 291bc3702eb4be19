#pragma once

#include "CVxBuiltinGpuEffect_p.h"
#include "CVxGpuPipelineVariants_p.h"
#include "CVxGrowableBuffer.h"
#include "VxGpuPass_p.h"
#include "VxShapeMaskGeometry_p.h"

#include <array>

// "shape mask": the regions of its "Region Info" drawn as feathered meshes, the per-pixel maximum
// over all of them, optionally inverted; the output is the premultiplied white mask, or with
// "Keep RGB" input 0 scaled by it. Devices that cannot blend with the maximum equation get the
// maximum through full-frame passes over temporary frames.
//
// Lives on its resource manager's rendering thread, like every effect.
class CVxShapeMask : public CVxBuiltinGpuEffect {
public:
    CVxShapeMask();

protected:
    // No region value at all leaves the input as it is; an empty one does not.
    bool IsPassThrough(IVxVideoFrame* const* inputs, std::uint32_t count, IVxEffectSettings* settings,
        IVxEffectContext* context, std::int32_t renderFlags, std::uint32_t* passIndex) override;
    VxResult InitGpuObjects(CQelContext& context) override;
    void PrepareRenderObjects() override;
    void ReleaseRenderer() override;
    VxResult RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t count, IVxVideoFrame* output,
        IVxEffectSettings* settings, IVxEffectContext* context, std::int32_t renderFlags) override;

private:
    enum ECopyMode { MultiplyByMask = 0, SubtractFromWhite = 1 };
    enum EMaskMode { Overwrite = 0, KeepMaximum = 1 };

    // The pipelines the variant draws with; false without a context or with one not built.
    bool EnsurePipelines(std::uint32_t variant);
    // False when a frame the draw needs could not be had; the output then shows input 0.
    bool DrawMasks(
        std::uint32_t variant, IVxVideoFrame* input, IVxVideoFrame* output, const SVxShapeMaskRenderParams& params);
    void DrawMesh(std::uint32_t variant, EMaskMode mode, IVxVideoFrame* target, const SVxMaskMesh& mesh, bool clear);
    void DrawCopyPass(std::uint32_t variant, ECopyMode mode, IVxVideoFrame* source, IVxVideoFrame* destination);
    void DrawMaxBlendPass(std::uint32_t variant, IVxVideoFrame* a, IVxVideoFrame* b, IVxVideoFrame* destination);

    std::array<CVxRefPtr<CQelSampler>, 2> m_samplers;
    std::array<CVxGpuPipelineVariants, 2> m_copyPipelines;
    CVxGpuPipelineVariants m_maxPipelines;
    std::array<CVxGpuPipelineVariants, 2> m_maskPipelines;
    CVxGrowableBuffer m_indices;
    CVxGrowableBuffer m_vertices;
    bool m_minMax = false;
};
