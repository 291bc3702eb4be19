#pragma once

#include "CVxBuiltinGpuEffect_p.h"
#include "CVxGpuPipelineVariants_p.h"
#include "CVxGrowableBuffer.h"
#include "VxGpuPass_p.h"
#include "VxPageCurlMesh_p.h"

#include <array>

// "page curl": input 0 lifted off input 1 like a sheet of paper rolling around a cylinder, with a
// pale, lit back side and a soft shadow on the picture below (opaque black below with one input).
// Per frame the background is stretched over the output, then the bent page (VxPageCurlMesh_p.h) is
// drawn in up to three passes, shadow, front and back, the sides told apart by face culling instead
// of a depth buffer. The progress comes from parameter 1300 with two inputs, 1400 with one.
//
// Lives on its resource manager's rendering thread, like every effect.
class CVxPageCurl : public CVxBuiltinGpuEffect {
public:
    CVxPageCurl();

protected:
    VxResult GetOutputGeometry(const std::vector<SVxInputGeometry>& inputs, IVxEffectSettings* settings,
        IVxEffectContext* context, std::int32_t renderFlags, const SVxDefaultGeometry* defaultGeometry,
        SVxImagePosition* position, SVxRational* pixelAspectRatio, SVxRational* proxyScale) override;
    VxResult InitGpuObjects(CQelContext& context) override;
    void PrepareRenderObjects() override;
    void ReleaseRenderer() override;
    VxResult RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t count, IVxVideoFrame* output,
        IVxEffectSettings* settings, IVxEffectContext* context, std::int32_t renderFlags) override;

private:
    enum EPass { Shadow = 0, Front = 1, Back = 2 };

    bool EnsurePipelines(std::uint32_t variant);
    void DrawBackground(std::uint32_t variant, CQelTexture* background, IVxVideoFrame* output);
    void DrawPage(std::uint32_t variant, IVxVideoFrame* page, IVxVideoFrame* output, IVxEffectSettings* settings,
        bool twoInputs);
    // One pass of the page's vertices over what the output holds.
    void DrawPagePass(std::uint32_t variant, EPass pass, const std::vector<SVxCurlVertex>& vertices,
        std::uint32_t indexCount, CQelTexture* page, IVxVideoFrame* output);

    // [pass] of each variant.
    std::array<CVxGpuPipelineVariants, 3> m_pipelines;
    CVxRefPtr<CQelSampler> m_sampler;
    CVxGrowableBuffer m_indices;
    CVxGrowableBuffer m_vertices;
    CVxRefPtr<CQelBuffer> m_uniforms;
    CVxRefPtr<CQelTexture> m_black;
};
