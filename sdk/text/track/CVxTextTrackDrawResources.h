#pragma once

#include "CQelBuffer.h"
#include "CQelPipelineState.h"
#include "CVxBlendedPipelineTable.h"
#include "CVxBufferRecycler.h"
#include "CVxPathRenderer.h"
#include "CVxTextRenderResources.h"

#include <array>
#include <cstdint>
#include <memory>

class IVxVideoEffectResourceManager;

// The programs of a text track's surroundings beside its glyphs: StoryboardDrawSmoothColor draws
// the background panel, StoryboardDrawShape textured quads (glyph background images, component
// frames).
enum EVxTextTrackProgram : std::int32_t { VxTextTrackShapeProgram = 0, VxTextTrackSmoothColorProgram = 1 };

// What a storyboard effect instance draws its text tracks with on the GPU: the text render
// resources with the glyph layer renderer, the path renderer of glyph masks, the pipelines of the
// two track programs per blend mode (0 to 19) and target kind (0 RGBA8, 1 RGBA16F), built on first
// use, the rounded rectangle's shared index buffer and the recyclers of the per-draw buffers.
//
// Made on the effect's rendering thread with its QELA context current, and used there only.
class CVxTextTrackDrawResources {
public:
    // Null for a null host or without a current context.
    static std::unique_ptr<CVxTextTrackDrawResources> Create(IVxVideoEffectResourceManager* host, int maxTextureSize);
    ~CVxTextTrackDrawResources();
    CVxTextTrackDrawResources(const CVxTextTrackDrawResources&) = delete;
    CVxTextTrackDrawResources& operator=(const CVxTextTrackDrawResources&) = delete;

    // The pipelines the first frames need: the glyph layer renderer's and those of blend modes 0
    // and 1 into RGBA8 targets of both track programs.
    bool PrecompilePipelines();
    // Each builds its pipeline when the slot is empty; false when it cannot be built (tried again
    // on the next call) or the blend mode or target kind is out of range.
    bool EnsureShapePipeline(int blendMode, int targetKind);
    bool EnsureSmoothColorPipeline(int blendMode, int targetKind);
    CQelGraphicsPipelineState* Pipeline(std::int32_t program, int blendMode, int targetKind);

    CVxTextRenderResources& textResources() { return *m_textResources; }
    CVxPathRenderer& pathRenderer() { return m_pathRenderer; }
    CQelContext* context() const { return m_textResources->context(); }
    CQelBuffer* roundedRectIndices() const { return m_roundedRectIndices.get(); }
    // 96-byte uniform buffers of every track and glyph draw.
    CVxBufferRecycler& uniformBuffers() { return *m_uniformBuffers; }
    // 128-byte vertex buffers of glyph quads and textured quads.
    CVxBufferRecycler& vertexBuffers() { return *m_vertexBuffers; }
    // Vertex buffers of one rounded rectangle.
    CVxBufferRecycler& meshBuffers() { return *m_meshBuffers; }
    // Emptied once a frame's commands are committed (CVxStoryboardPassRecorder).
    std::array<CVxBufferRecycler*, 3> recyclers() { return { m_uniformBuffers.get(), m_vertexBuffers.get(), m_meshBuffers.get() }; }

private:
    explicit CVxTextTrackDrawResources(std::unique_ptr<CVxTextRenderResources> textResources);
    CVxRefPtr<CQelGraphicsPipelineState> Build(std::int32_t program, int blendMode, int targetKind) const;

    std::unique_ptr<CVxTextRenderResources> m_textResources;
    CVxPathRenderer m_pathRenderer;
    CVxBlendedPipelineTable<2> m_pipelines;
    CVxRefPtr<CQelBuffer> m_roundedRectIndices;
    std::unique_ptr<CVxBufferRecycler> m_uniformBuffers;
    std::unique_ptr<CVxBufferRecycler> m_vertexBuffers;
    std::unique_ptr<CVxBufferRecycler> m_meshBuffers;
};
