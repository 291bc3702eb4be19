#pragma once

#include "CQelBuffer.h"
#include "CQelPipelineState.h"
#include "CQelSampler.h"
#include "CQelTexture.h"
#include "SQelResourceBinding.h"

#include <array>
#include <cstdint>
#include <vector>

// Refines a mask on the GPU with a guided filter (a local linear model of the mask in the guide,
// fitted over box windows) on a fixed 384 x 192 working grid, scales the result up to 896 x 448,
// erodes it by one cell and blends it with the previous results. The filter runs in compute shaders;
// its buffers, pipelines and three-frame history live from call to call.
//
// Used on its effect's rendering thread with the effect's QELA context current.
class CVxGuideFilter {
public:
    static constexpr std::uint32_t kWorkColumns = 384;
    static constexpr std::uint32_t kWorkRows = 192;
    static constexpr std::uint32_t kFullColumns = 896;
    static constexpr std::uint32_t kFullRows = 448;

    // False without a current context that runs compute shaders; otherwise makes the textures,
    // buffers and sampler still missing.
    bool EnsureResources();
    // Loads and builds the pipelines still missing; a stage that cannot be loaded stays missing.
    void BuildPipelines();
    // The mask (its blue channel) refined under the guide (its blue channel): the full texture,
    // owned here and valid until the next call. Null, and the history untouched, when either is
    // null, compute shaders are missing or a pipeline or resource is missing.
    CQelTexture* Refine(CQelTexture* guide, CQelTexture* mask);
    void ResetHistory();
    void ReleaseResources();

    enum EStage {
        Copy,
        Load,
        Store,
        Multiply,
        Divide,
        Evaluate1,
        Evaluate2,
        Evaluate3,
        RowPrefixSum,
        RowTransform,
        ColumnPrefixSum,
        ColumnTransform,
        Erode,
        Smooth,
        StageCount
    };

private:
    enum EWorkBuffer { Guide, Mask, SumGuide, SumMask, SumProduct, SumSquare, Scratch, WorkBufferCount };

    bool HasEverything() const;
    bool MakeWindowCounts();
    void Dispatch(EStage stage, std::vector<SQelResourceBinding> bindings, std::uint32_t x, std::uint32_t y);
    void Cells(EStage stage, std::vector<CQelBuffer*> buffers, bool fullGrid);
    void WriteSize(bool fullGrid);
    void BoxSum(CQelBuffer* cells);
    void LoadTexture(CQelTexture* texture, CQelBuffer* destination, bool fullGrid);
    void StoreTexture(CQelBuffer* source, CQelTexture* texture, bool fullGrid);
    bool UpSample();

    std::array<CVxRefPtr<CQelComputePipelineState>, StageCount> m_stages;
    CVxRefPtr<CQelGraphicsPipelineState> m_upSample;
    std::array<CVxRefPtr<CQelBuffer>, WorkBufferCount> m_work;
    CVxRefPtr<CQelBuffer> m_windowCounts;
    CVxRefPtr<CQelBuffer> m_loaded;
    std::array<CVxRefPtr<CQelBuffer>, 3> m_history;
    CVxRefPtr<CQelBuffer> m_origin;
    CVxRefPtr<CQelBuffer> m_size;
    CVxRefPtr<CQelBuffer> m_quad;
    CVxRefPtr<CQelSampler> m_sampler;
    CVxRefPtr<CQelTexture> m_workTexture;
    CVxRefPtr<CQelTexture> m_fullTexture;
    std::uint32_t m_historyIndex = 0;
    std::uint32_t m_framesSeen = 0;
};
