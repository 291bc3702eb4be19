#pragma once

#include "CQelPipelineState.h"
#include "CVxBlendedPipelineTable.h"
#include "CVxBufferRecycler.h"
#include "CVxGlyphLayerRenderer.h"
#include "CVxLightUnknown.h"
#include "CVxTextGlyphAtlas.h"

#include <cstdint>
#include <memory>

class CQelContext;
class IVxVideoEffectResourceManager;

// The programs with which the text renderer puts one glyph image onto the frame, by the colour they
// start from.
enum EVxTextRenderProgram : std::int32_t {
    VxTextRenderTextureProgram = 0, // an image that carries its colour
    VxTextRenderColorProgram = 1, // a coverage mask filled with one colour
    VxTextRenderGradientProgram = 2, // a coverage mask filled with a gradient ramp
    VxTextRenderImageProgram = 3, // a coverage mask filled with an image
    VxTextRenderColorMaskProgram = 4, // a coverage mask filled with one colour through a mask image
    VxTextRenderColorBatchProgram = 5, // coverage masks of an atlas page, each in its own colour
};

// What all captions of one storyboard effect share on the GPU: the glyph layer renderer (with the
// mask generator, the samplers and the white texture), the atlas of glyph images that batched quads
// draw from, and the text render pipelines, built on first use for each program, blend mode (0 to
// 19) and target kind (0 RGBA8, 1 RGBA16F).
//
// Threads: made on a rendering thread with its QELA context current, and used there only.
class CVxTextRenderResources {
public:
    // Null for a null host. The storyboard passes a texture size of at most 2048.
    static std::unique_ptr<CVxTextRenderResources> Create(IVxVideoEffectResourceManager* host, int maxTextureSize);
    ~CVxTextRenderResources();
    CVxTextRenderResources(const CVxTextRenderResources&) = delete;
    CVxTextRenderResources& operator=(const CVxTextRenderResources&) = delete;

    // Empties the glyph layer renderer's image and animation caches and the glyph atlas.
    void ReleaseCachedResources();

    // Each builds its pipeline when the slot is empty; false when it cannot be built (tried again
    // on the next call) or the blend mode or target kind is out of range.
    bool EnsureTexturePipeline(int blendMode, int targetKind);
    bool EnsureColorPipeline(int blendMode, int targetKind);
    bool EnsureGradientPipeline(int blendMode, int targetKind);
    bool EnsureImagePipeline(int blendMode, int targetKind);
    bool EnsureColorMaskPipeline(int blendMode, int targetKind);
    // The program's pipeline, built when missing; null when it cannot be.
    CQelGraphicsPipelineState* Pipeline(std::int32_t program, int blendMode, int targetKind);

    IVxVideoEffectResourceManager* host() const { return m_host.get(); }
    int maxTextureSize() const { return m_maxTextureSize; }
    CQelContext* context() const { return m_context; }
    CVxGlyphLayerRenderer& glyphLayerRenderer() { return *m_glyphLayerRenderer; }
    CVxTextGlyphAtlas& glyphAtlas() { return *m_glyphAtlas; }

private:
    CVxRefPtr<CQelGraphicsPipelineState> Build(std::int32_t program, int blendMode, int targetKind) const;

    CVxTextRenderResources(IVxVideoEffectResourceManager* host, int maxTextureSize);

    CVxComPtr<IVxVideoEffectResourceManager> m_host;
    int m_maxTextureSize;
    CQelContext* m_context;
    std::unique_ptr<CVxGlyphLayerRenderer> m_glyphLayerRenderer;
    std::unique_ptr<CVxTextGlyphAtlas> m_glyphAtlas;
    CVxBlendedPipelineTable<6> m_pipelines;
};

// The recyclers of the text draws' buffers: 96-byte uniform buffers and 128-byte vertex buffers,
// sixteen of each kept.
std::unique_ptr<CVxBufferRecycler> VxCreateTextUniformBufferRecycler();
std::unique_ptr<CVxBufferRecycler> VxCreateTextVertexBufferRecycler();
