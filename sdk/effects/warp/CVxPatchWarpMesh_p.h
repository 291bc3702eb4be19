#pragma once

#include "CQelBuffer.h"
#include "CQelPipelineState.h"
#include "CQelRenderBuffer.h"
#include "CQelSampler.h"
#include "CVxMatrix4x4.h"
#include "CVxTexturePool.h"

#include <cstdint>
#include <map>
#include <string>
#include <utility>

class CQelContext;
class CQelTexture;
class IVxVideoFrame;

// What the corner pin and the mesh warp share: a square grid of parameter positions (s, t) over
// 0..1 that the effect's vertex stage places on its patches, drawn twice onto a cleared output with
// premultiplied source-over, first culling back faces and then front faces, so that a part folded
// over lies on top. Anti-aliased drawing multisamples into a buffer of the render-buffer pool that
// is resolved into the output (or straight into the output where the device resolves by itself); a
// buffer that cannot be made draws without multisampling.
//
// Belongs to one effect and lives on its rendering thread with the QELA context current.
class CVxPatchWarpMesh {
public:
    // cells: the grid's cells along each side; uniformSize: the effect's block.
    CVxPatchWarpMesh(std::uint32_t cells, std::int32_t uniformSize);

    // Drops what it held, then makes the grid's buffers, the sampler, the uniform buffer and the
    // pool in the context; false when one cannot be made.
    bool Init(CQelContext& context);
    void Release();
    // Drops the multisample buffers only.
    void ReleaseBuffers();

    // Built on first use and kept, a null one too (the pass then refuses its draws).
    CQelGraphicsPipelineState* Pipeline(
        const char* vertexShader, bool halfFloat, bool cullFront, bool antialias);
    CQelBuffer* Uniforms() const { return m_uniforms.get(); }
    // Whether the device can draw anti-aliased at all.
    bool CanMultisample() const { return m_sampleCount > 1; }

    // Both draws of the vertex stage's patch over the input into the output, the uniform buffer at
    // binding 0 (vertex stage) and the input at binding 1 (fragment stage).
    void Draw(const char* vertexShader, CQelTexture* input, IVxVideoFrame* output, bool antialias);

    // The projection of display units onto the output frame, with the context's clip-space
    // correction.
    static CVxMatrix4x4 Projection(IVxVideoFrame* output);

private:
    std::uint32_t m_cells;
    std::int32_t m_uniformSize;
    std::int32_t m_sampleCount = 1;
    bool m_implicitMultisample = false;
    CVxRefPtr<CQelBuffer> m_vertices;
    CVxRefPtr<CQelBuffer> m_indices;
    CVxRefPtr<CQelBuffer> m_uniforms;
    CVxRefPtr<CQelSampler> m_sampler;
    CVxTexturePool<CQelRenderBuffer> m_buffers { 0, {}, 0 };
    std::map<std::pair<std::string, std::uint32_t>, CVxRefPtr<CQelGraphicsPipelineState>> m_pipelines;
};
