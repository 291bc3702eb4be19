#pragma once

#include "CVxBuiltinGpuEffect_p.h"
#include "CVxGpuPipelineVariants_p.h"
#include "VxGpuPass_p.h"

// "grid": the input as a lattice of lines or points seen in perspective, each lattice vertex lifted
// towards the viewer by the brightness under it. Its vertex stage reads the input, so devices
// without vertex-stage textures (feature 31) pass the input through.
//
// Lives on its resource manager's rendering thread, like every effect.
class CVxGrid : public CVxBuiltinGpuEffect {
public:
    CVxGrid();

protected:
    bool IsPassThrough(IVxVideoFrame* const* inputs, std::uint32_t count, IVxEffectSettings* settings,
        IVxEffectContext* context, std::int32_t renderFlags, std::uint32_t* passIndex) override;
    VxResult GetOutputGeometry(const std::vector<SVxInputGeometry>& inputs, IVxEffectSettings* settings,
        IVxEffectContext* context, std::int32_t renderFlags, const SVxDefaultGeometry* defaultGeometry,
        SVxImagePosition* position, SVxRational* pixelAspectRatio, SVxRational* proxyScale) override;
    VxResult InitGpuObjects(CQelContext& context) override;
    void PrepareRenderObjects() override;
    void ReleaseRenderer() override;
    void ReleaseCachedResources() override;
    VxResult RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t count, IVxVideoFrame* output,
        IVxEffectSettings* settings, IVxEffectContext* context, std::int32_t renderFlags) override;

private:
    // The lattice's buffers for the mode, the output and the input's rows, rebuilt when one changes.
    bool EnsureLattice(std::uint32_t mode, IVxVideoFrame* output, bool uploaded);
    // Its uniform buffer is made, with the fixed camera, on the first build.
    CQelGraphicsPipelineState* Pipeline(bool halfFloat, bool lines);

    CVxGpuPipelineVariants m_linePipelines;
    CVxGpuPipelineVariants m_pointPipelines;
    CVxRefPtr<CQelBuffer> m_vertices;
    CVxRefPtr<CQelBuffer> m_indices;
    CVxRefPtr<CQelBuffer> m_uniforms;
    bool m_latticeBuilt = false;
    std::uint32_t m_mode = 0;
    bool m_uploaded = false;
    std::uint32_t m_width = 0;
    std::uint32_t m_height = 0;
    std::uint32_t m_indexCount = 0;
};
