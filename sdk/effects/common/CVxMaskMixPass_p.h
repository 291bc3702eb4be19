#pragma once

#include "CQelBuffer.h"
#include "CQelSampler.h"
#include "CVxGpuPipelineVariants_p.h"

#include <array>
#include <cstdint>

class IVxVideoFrame;

// One effect's mix of two frames through a mask over a whole target (VxMaskMixProgram, mask not
// inverted): its pipelines, nearest samplers at the context's cache slots 0 to 2, strip and uniform
// block. Used on its effect's rendering thread with the effect's QELA context current.
class CVxMaskMixPass {
public:
    CVxMaskMixPass();

    void TakeSamplers();
    // Builds the RGBA8 pipeline ahead of the first render.
    void PreparePipeline();
    // The variant's pipeline, then the buffers once it is there; false only without a current
    // context, as CVxGpuPipelineVariants::Ensure.
    bool Ensure(std::uint32_t variant);
    // Whether the variant's pipeline and the buffers are there to draw with.
    bool Ready(std::uint32_t variant) const;
    void Release();

    // The background where the mask's red channel is 0, the foreground where it is 1, over what the
    // target held; nothing when a frame has no texture or the strip cannot be uploaded.
    void Draw(std::uint32_t variant, IVxVideoFrame* background, IVxVideoFrame* foreground, IVxVideoFrame* mask,
        IVxVideoFrame* target);

private:
    CVxGpuPipelineVariants m_pipelines;
    std::array<CVxRefPtr<CQelSampler>, 3> m_samplers;
    CVxRefPtr<CQelBuffer> m_vertices;
    CVxRefPtr<CQelBuffer> m_uniforms;
};
