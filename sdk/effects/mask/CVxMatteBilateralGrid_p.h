#pragma once

#include "CQelBuffer.h"
#include "CQelPipelineState.h"
#include "CQelSampler.h"
#include "CVxGpuPipelineVariants_p.h"
#include "CVxGrowableBuffer.h"
#include "VxMatteParams_p.h"

#include <array>

class IVxVideoEffectResourceManager;
class IVxVideoFrame;

// The matte's joint bilateral filter on a small grid: the value and guide pictures shrunk to
// rows x columns cells, each cell splatted into grey-level bins with a Gaussian range weight, the
// weights and weighted values blurred by Deriche's recursive Gaussian along the rows and then the
// columns, normalised, and sliced back to full resolution at each pixel's guide value. The grid
// work runs in compute shaders; its buffers, pipelines and range table live between frames.
//
// Used on its effect's rendering thread with the effect's QELA context current.
class CVxMatteBilateralGrid {
public:
    CVxMatteBilateralGrid();

    // The compute pipelines and the variant's slicing pipeline, each built while its slot is empty;
    // false while any of them is missing.
    bool EnsurePipelines(std::uint32_t variant);
    // The buffers the grid of these parameters needs, and the range table of their sigma; false
    // when one cannot be made.
    bool Prepare(const SVxMatteParams& params);
    // Fills the target (the output's size and format) with the value filtered under the guide,
    // both read from their red channels. uniforms is the matte's block, whose first member this
    // rewrites; the samplers are linear. False, and nothing drawn, without temporary frames.
    bool Filter(IVxVideoEffectResourceManager* manager, std::uint32_t variant, const SVxMatteParams& params,
        CQelBuffer* uniforms, const std::array<CQelSampler*, 2>& samplers, IVxVideoFrame* value,
        IVxVideoFrame* guide, IVxVideoFrame* target);
    void Release();

    enum EComputeStage { Load, LoadHalfFloat, RangeValues, RecursiveX, RecursiveY, Divide, ComputeStageCount };
    enum EGridBuffer { CellValues, CellGuides, Weights, WeightedValues, ScratchWeights, ScratchValues, GridBufferCount };

private:
    std::array<CVxRefPtr<CQelComputePipelineState>, ComputeStageCount> m_compute;
    CVxGpuPipelineVariants m_interpolate;
    std::array<CVxGrowableBuffer, GridBufferCount> m_buffers;
    CVxRefPtr<CQelBuffer> m_rangeTable;
    float m_rangeSigma = 0;
};
