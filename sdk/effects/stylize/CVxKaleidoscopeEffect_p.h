#pragma once

#include "CQelBuffer.h"
#include "CQelSampler.h"
#include "CVxBuiltinGpuEffect_p.h"
#include "CVxGpuPipelineVariants_p.h"
#include "CVxGrowableBuffer.h"
#include "VxKaleidoMesh_p.h"

#include <array>

// What "kaleido" and "kaleido radial" share: an inner pass that draws input 0 zoomed, turned and
// shifted into an intermediate frame with the chosen wrap mode outside the picture, then a mirror
// pass that draws the effect's mesh, whose triangles all sample one triangle of that frame. The
// output is a copy of the input first, so pixels the mesh leaves show the input; a pipeline or frame
// that cannot be had leaves that copy and still succeeds.
//
// Lives on its resource manager's rendering thread, like every effect.
class CVxKaleidoscopeEffect : public CVxBuiltinGpuEffect {
protected:
    // The ids of the inner pass's zoom divisor, turn and shifts, and of the wrap-mode menu.
    struct SInnerParamIds {
        std::int32_t zoom;
        std::int32_t rotation;
        std::int32_t shiftX;
        std::int32_t shiftY;
        std::int32_t wrapMode;
    };
    explicit CVxKaleidoscopeEffect(SInnerParamIds ids);

    // The mirror pass's mesh for the output frame.
    virtual SVxKaleidoMesh BuildMesh(const SVxKaleidoFrame& frame, IVxEffectSettings* settings) = 0;

    VxResult InitGpuObjects(CQelContext& context) override;
    void PrepareRenderObjects() override;
    void ReleaseRenderer() override;
    VxResult RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t count, IVxVideoFrame* output,
        IVxEffectSettings* settings, IVxEffectContext* context, std::int32_t renderFlags) override;

private:
    CQelSampler* WrapSampler(std::uint32_t mode);
    void RenderInner(std::uint32_t variant, IVxVideoFrame* input, IVxVideoFrame* target, IVxEffectSettings* settings,
        CQelSampler* sampler);
    void RenderMirror(std::uint32_t variant, const SVxKaleidoMesh& mesh, IVxVideoFrame* source,
        IVxVideoFrame* output, CQelSampler* sampler);

    const SInnerParamIds m_ids;
    CVxGpuPipelineVariants m_innerPipelines;
    CVxGpuPipelineVariants m_mirrorPipelines;
    std::array<CVxRefPtr<CQelSampler>, 3> m_wrapSamplers;
    bool m_fullNonPowerOfTwo = false;
    CVxRefPtr<CQelBuffer> m_quadVertices;
    CVxGrowableBuffer m_meshIndices;
    CVxGrowableBuffer m_meshVertices;
};

// The inner pass's four-vertex strip (pos, texCoord): the frame's quad sampling the picture through
// the inverse of the zoom, turn and shift. aspect is the display aspect ratio, shifts are in units of
// the normalised frame (aspect wide, 1 high), bottomUp the input's row order.
struct SVxKaleidoInner {
    float zoom;
    float rotation;
    float shiftX;
    float shiftY;
};
std::array<float, 16> VxKaleidoInnerQuad(const SVxKaleidoInner& inner, float aspect, bool bottomUp);
