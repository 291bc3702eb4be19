#pragma once

#include "CQelBuffer.h"
#include "CQelPipelineState.h"

#include <array>
#include <cstdint>

class CQelContext;

// The storyboard's five item programs. Texture2D copies a frame onto a frame; the four others draw
// an item's quad with its anti-aliased edge strips, plain or with an alpha image, a pattern, or both.
enum EVxStoryboardProgram : std::int32_t {
    VxStoryboardDrawTexture2D = 0,
    VxStoryboardDrawImage = 1,
    VxStoryboardDrawAlphaImage = 2,
    VxStoryboardDrawMaskedImage = 3,
    VxStoryboardDrawMaskedAlphaImage = 4,
    kVxStoryboardProgramCount = 5,
};

inline constexpr std::int32_t kVxStoryboardBlendVariants = 20;
inline constexpr std::int32_t kVxStoryboardQuadIndexCount = 42;

// Bytes per vertex of a program: two floats per attribute.
std::int32_t VxStoryboardVertexStride(EVxStoryboardProgram program);

// Whether the pipeline can blend the storyboard blending mode (0-18) onto a target of the format
// (0 RGBA8, 1 RGBA16F) in the context (null: no advanced equations).
bool VxCanBlendInPipeline(const CQelContext* context, std::int32_t mode, std::int32_t formatIndex);
// The blend variant of a mode: mode + 1 where the pipeline blends it, else 0 (blending off, the
// item goes through a frame of its own and the compositor).
std::int32_t VxSelectBlendProgramVariant(const CQelContext* context, std::int32_t mode, std::int32_t formatIndex);

// The 42 indices of the item quad over its 12 vertices: the quad, four edge strips, four corners.
const std::array<std::uint16_t, kVxStoryboardQuadIndexCount>& VxStoryboardQuadIndices();

// The pipelines of one effect instance, made on first use per program, blend variant and target
// format and kept. Used on the effect's rendering thread with its QELA context current.
class CVxStoryboardDrawPrograms {
public:
    // The pipeline, made when missing; null when it cannot be made (tried again on the next call).
    CQelGraphicsPipelineState* Pipeline(EVxStoryboardProgram program, std::int32_t variant, std::int32_t formatIndex);
    void Release();

private:
    using Table = std::array<CVxRefPtr<CQelGraphicsPipelineState>, kVxStoryboardBlendVariants * 2>;
    std::array<Table, kVxStoryboardProgramCount> m_tables;
};
