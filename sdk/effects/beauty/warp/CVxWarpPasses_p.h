#pragma once

#include "CVxGpuPipelineVariants_p.h"
#include "CVxGrowableBuffer.h"
#include "VxGpuPass_p.h"
#include "VxWarpControlPoints_p.h"

#include <array>
#include <cstddef>

class CQelStd140Writer;
class CVxSharedDrawPrograms;
class IVxVideoFrame;

// The points' three arrays of a batch as the passes' std140 blocks hold them, padded with filler
// points to count; with toTexture, zoom points taken from device coordinates to the coordinates of
// a texture that stores its rows bottom-up (rendered) or top-down.
void VxWriteWarpPointArrays(CQelStd140Writer& writer, const SVxWarpPointLists& points, std::size_t first,
    std::size_t count, bool toTexture, bool rendered);

// The two GPU passes of the face warps. A distortion pass draws the source over a 201 x 201 vertex
// grid whose vertices up to 50 points push (the frame's border stays put); a zoom pass draws it over
// the whole frame through up to 10 lenses. The shaders are compiled per batch size, so a batch comes
// padded with filler points to one of those sizes.
//
// Lives on its effect's rendering thread with the effect's QELA context current.
class CVxWarpPasses {
public:
    static constexpr std::size_t kLargestDistortionBatch = 50;
    static constexpr std::size_t kDistortionBatchStep = 5;
    static constexpr std::size_t kLargestZoomBatch = 10;
    static constexpr std::size_t kZoomBatchStep = 2;

    CVxWarpPasses();

    // The grid (once per renderer life) and the sampler; false when the context could not make them.
    bool Init();
    void Release();

    // Draws the points [first, first + count) of the lists, count a compiled batch size, from source
    // into target. Without a pipeline nothing is drawn and false is answered; when the uniforms
    // cannot be written the source is copied into the target instead.
    bool DrawDistortionPass(CVxSharedDrawPrograms* programs, IVxVideoFrame* source, IVxVideoFrame* target,
        const SVxWarpPointLists& points, std::size_t first, std::size_t count);
    bool DrawZoomPass(CVxSharedDrawPrograms* programs, IVxVideoFrame* source, IVxVideoFrame* target,
        const SVxWarpPointLists& points, std::size_t first, std::size_t count);

private:
    CQelGraphicsPipelineState* EnsureDistortionPipeline(std::uint32_t variant, std::size_t batch);
    CQelGraphicsPipelineState* EnsureZoomPipeline(std::uint32_t variant, std::size_t batch);
    // The shared uniform buffer, replaced by one of exactly size bytes when it holds fewer.
    CQelBuffer* ReserveUniformBuffer(std::uint32_t size);
    // The fallback of a pass whose uniforms cannot be written.
    bool CopyInstead(CVxSharedDrawPrograms* programs, IVxVideoFrame* source, IVxVideoFrame* target);

    std::array<CVxGpuPipelineVariants, kLargestDistortionBatch / kDistortionBatchStep> m_distortion;
    std::array<CVxGpuPipelineVariants, kLargestZoomBatch / kZoomBatchStep> m_zoom;
    CVxGrowableBuffer m_gridIndices;
    CVxGrowableBuffer m_gridVertices;
    CVxRefPtr<CQelBuffer> m_uniforms;
    CVxRefPtr<CQelSampler> m_sampler;
};
