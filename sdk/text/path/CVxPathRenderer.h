#pragma once

#include "CQelBuffer.h"
#include "CQelPipelineState.h"
#include "CQelRenderBuffer.h"
#include "CQelSampler.h"
#include "CQelShaderResourceBindings.h"
#include "CQelTexture.h"
#include "CVxCoverageRasterizer.h"
#include "CVxGrowableTexture.h"
#include "CVxMatrix4x4.h"
#include "CVxPointF.h"
#include "CVxTexturePool.h"
#include "CVxTransform.h"
#include "QelTextureFormat.h"
#include "SQelResourceBinding.h"
#include "SVxPathPaint.h"
#include "SVxPathViewport.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <memory>
#include <vector>

class CQelCommandBuffer;
class CQelContext;
class CVxGraphicsPath;
class CVxPathMesh;

// Flags of CVxPathRenderer::DrawPath.
enum EVxPathDrawFlag : std::uint32_t {
    VxPathDrawAntialias = 1,
    VxPathDrawClear = 2,
    // Nothing is drawn into the outermost row and column on each side of the target.
    VxPathDrawKeepBorder = 4,
};

// Fills paths into RGBA8 or RGBA16F textures with a colour or a linear gradient, by stencil then
// cover under the non-zero winding rule: the path's triangle fans count coverage in an 8-bit
// stencil buffer, then the covered pixels are painted and the count reset. Anti-aliasing is
// multisampling, resolved by the driver where it resolves into textures, otherwise through a
// multisample colour buffer, an intermediate texture and a composite draw.
//
// On a renderer that draws on the processor (QelRendererIsSoftware when the renderer is made),
// rasterising long fans twice and resolving samples costs far more than the fill itself: there the
// path's coverage is scan-converted on the CPU over only the pixels its bounds reach, uploaded as
// a mask and painted with the paint and blend mode in one textured draw, and a clearing draw clears
// its target by uploading zeros. Both ways honour the same flags, transforms, viewports and blend
// modes.
//
// Lives on the thread of the QELA context current at construction; every call comes from there.
// Each draw records and commits its own command buffer, so draws share the uniform buffers, the
// pooled buffers and the CPU arrays of the tessellation one after the other.
class CVxPathRenderer {
public:
    CVxPathRenderer();
    ~CVxPathRenderer();
    CVxPathRenderer(const CVxPathRenderer&) = delete;
    CVxPathRenderer& operator=(const CVxPathRenderer&) = delete;

    // Creates the common pipelines of the way it fills ahead of the first draw (blend modes 0 and 1,
    // RGBA8 targets).
    bool PrecompilePipelines();
    // Drops the pooled stencil and multisample buffers, the GPU and CPU buffers of tessellation, the
    // intermediate and mask textures and the rasteriser's arrays; pipelines, samplers, uniform
    // buffers and the ramp stay.
    void ReleaseCachedResources();

    // Fills the path (null or empty: nothing but the clear VxPathDrawClear asks for) into the
    // target with the blend mode (0 to 19) and the flags. Points go through the transform, then the
    // projection into the viewport's clip space. Targets of other formats are left untouched.
    void DrawPath(CQelTexture* target, const SVxPathViewport& viewport, const CVxMatrix4x4& projection,
        std::int32_t blendMode, std::uint32_t flags, CVxGraphicsPath* path, const CVxTransform& transform,
        const SVxPathPaint& paint);

    // For the meshes: GPU buffers of at least minimumSize bytes, recycled through a free list per
    // usage (QelBufferVertex or QelBufferIndex); null when none can be made.
    CVxRefPtr<CQelBuffer> AcquireBuffer(std::int32_t minimumSize, std::uint32_t usage);
    void ReturnBuffer(CQelBuffer* buffer, std::uint32_t usage);
    // The CPU arrays a mesh collects a batch in; their sizes only grow.
    std::vector<CVxPointF>& MeshVertices() { return m_meshVertices; }
    std::vector<std::uint16_t>& MeshIndices() { return m_meshIndices; }

    CQelContext* GetContext() const { return m_context; }
    std::int32_t GetMaxSamples() const { return m_maxSamples; }

private:
    struct SDraw;
    // A mask texture with the bindings made for it, which keep it alive.
    struct SMaskSlot {
        CVxGrowableTexture texture { QelFormatR8, false, 256 };
        CVxRefPtr<CQelShaderResourceBindings> colorBindings;
        CVxRefPtr<CQelShaderResourceBindings> gradientBindings;
        CQelTexture* boundTexture = nullptr;
    };

    // Limits the draw to the pixels that anything in the box (path coordinates) can reach and picks
    // what its cover pass draws.
    void PlanArea(SDraw& draw, const CVxPointF& minimum, const CVxPointF& maximum) const;
    // The draw of a software renderer; false, having drawn nothing, when its mask, pipeline or
    // buffers cannot be had.
    bool DrawCoverageMask(SDraw& draw, const CVxGraphicsPath& path);
    // Fills the mask over the draw's area and the runs of tiles it covers; false when the mask
    // cannot grow.
    bool RasterizeMask(const SDraw& draw, const CVxGraphicsPath& path, const CVxPointF& minimum,
        const CVxPointF& maximum, std::int32_t maskWidth, std::int32_t maskHeight);
    void ClearWholeTarget(CQelTexture* target);
    bool WriteMaskUniforms(const SDraw& draw, CQelTexture* mask, std::int32_t maskWidth, std::int32_t maskHeight);
    // The runs as triangles in a vertex buffer of the free list; null when it cannot be had.
    CVxRefPtr<CQelBuffer> UploadMaskRuns(const SDraw& draw);
    void RecordMaskDraw(CQelCommandBuffer& commands, const SDraw& draw, CQelGraphicsPipelineState* masked,
        CQelGraphicsPipelineState* covered, CQelShaderResourceBindings* bindings, bool scissor, CQelBuffer* vertices);
    CQelShaderResourceBindings* MaskBindings(SMaskSlot& slot, bool gradient);
    void UploadRamp(const SVxPathPaint& paint);
    bool EnsurePoolBuffers(const SDraw& draw);
    void RecordStencilPass(CQelCommandBuffer& commands, const SDraw& draw, const CVxPathMesh& mesh);
    // False when the intermediate texture cannot grow: the draw then skips to its commit.
    bool RecordCoverPass(
        CQelCommandBuffer& commands, const SDraw& draw, const CVxPathMesh& mesh, std::int32_t* resolvedRowOffset);
    void RecordComposite(CQelCommandBuffer& commands, const SDraw& draw, std::int32_t resolvedRowOffset);
    // A pass onto the draw's target, cleared when the flags ask, with the draw's viewport.
    void BeginTargetPass(CQelCommandBuffer& commands, const SDraw& draw) const;
    void DrawStencilPass(CQelCommandBuffer& commands, const SDraw& draw, const CVxPathMesh& mesh);
    // False when nothing was drawn, which leaves the stencil counts in place.
    bool DrawCoverPass(CQelCommandBuffer& commands, const SDraw& draw, const CVxPathMesh& mesh);
    bool DrawBox(CQelCommandBuffer& commands, const SDraw& draw);
    // The area of the texture (rows from the top) drawn over the whole viewport.
    void DrawResolvedTexture(CQelCommandBuffer& commands, const SDraw& draw, CQelTexture* texture, bool scissor,
        const SVxPathViewport& area);
    void DrawBatches(CQelCommandBuffer& commands, const CVxPathMesh& mesh);

    // Null when the variant is out of range or cannot be made; a failed variant is tried again on
    // its next use.
    CQelGraphicsPipelineState* GetColorPathPipeline(
        bool cover, bool multisample, bool scissor, std::int32_t blendMode, std::int32_t format);
    CQelGraphicsPipelineState* GetGradientPathPipeline(
        bool cover, bool multisample, bool scissor, std::int32_t blendMode, std::int32_t format);
    CQelGraphicsPipelineState* GetIdentityTexturePipeline(std::int32_t blendMode, std::int32_t format, bool scissor);
    // The masked programs: tiles looked up in the mask, the same where the mode replaces the
    // target, and tiles covered whole.
    enum EMaskFill : std::int32_t { kMaskedFill = 0, kReplacingFill = 1, kCoveredFill = 2 };
    CQelGraphicsPipelineState* GetMaskPipeline(
        bool gradient, EMaskFill fill, std::int32_t blendMode, std::int32_t format, bool scissor);
    CVxRefPtr<CQelGraphicsPipelineState> CreatePathPipeline(
        bool gradient, bool cover, bool multisample, bool scissor, std::int32_t blendMode, std::int32_t format);
    CVxRefPtr<CQelShaderResourceBindings> MakeBindings(const std::vector<SQelResourceBinding>& entries);
    CQelShaderResourceBindings* CompositeBindings(CQelTexture* texture);

    CQelContext* m_context;
    std::int32_t m_maxSamples = 1;
    bool m_largerBuffersAllowed = false;
    bool m_implicitResolve = false;
    bool m_multisampleBuffers = false;
    // Fills through a coverage mask rasterised on the CPU.
    bool m_coverageMasks = false;
    CVxTexturePool<CQelRenderBuffer> m_pool;
    std::deque<CVxRefPtr<CQelBuffer>> m_freeVertexBuffers;
    std::deque<CVxRefPtr<CQelBuffer>> m_freeIndexBuffers;
    std::vector<CVxPointF> m_meshVertices;
    std::vector<std::uint16_t> m_meshIndices;
    CVxRefPtr<CQelTexture> m_ramp;
    CVxGrowableTexture m_resolveTextures[2];
    CVxRefPtr<CQelBuffer> m_stencilUniforms;
    CVxRefPtr<CQelBuffer> m_coverUniforms;
    CVxRefPtr<CQelBuffer> m_compositeUniforms;
    CVxRefPtr<CQelBuffer> m_quadVertices;
    // A box in path coordinates as two triangles, for the cover pass.
    CVxRefPtr<CQelBuffer> m_boxVertices;
    CVxRefPtr<CQelBuffer> m_boxIndices;
    // Per stencil slot, the pooled buffer whose counts are known to be all zero: every cover pass
    // resets what its stencil pass counted, so only a new or interrupted buffer needs a clear.
    std::array<CVxRefPtr<CQelRenderBuffer>, 2> m_zeroStencils;
    CVxRefPtr<CQelSampler> m_nearestSampler;
    CVxRefPtr<CQelSampler> m_linearSampler;
    CVxRefPtr<CQelShaderResourceBindings> m_stencilBindings;
    CVxRefPtr<CQelShaderResourceBindings> m_colorBindings;
    CVxRefPtr<CQelShaderResourceBindings> m_gradientBindings;
    // Made for the intermediate texture it names, which it keeps alive.
    CVxRefPtr<CQelShaderResourceBindings> m_compositeBindings;
    CQelTexture* m_compositeTexture = nullptr;
    std::array<CVxRefPtr<CQelGraphicsPipelineState>, 320> m_colorPathPipelines;
    std::array<CVxRefPtr<CQelGraphicsPipelineState>, 320> m_gradientPathPipelines;
    std::array<CVxRefPtr<CQelGraphicsPipelineState>, 80> m_identityPipelines;
    // Two masks taken in turn: an upload into the mask of the draw before would wait for it.
    std::array<SMaskSlot, 2> m_maskSlots;
    std::uint32_t m_nextMaskSlot = 0;
    CVxCoverageRasterizer m_rasterizer;
    std::vector<std::uint8_t> m_mask;
    // The target's pixels that the mask's draw paints, partly and fully covered, and their
    // triangles.
    std::vector<SVxPathViewport> m_partialRuns;
    std::vector<SVxPathViewport> m_fullRuns;
    std::vector<CVxPointF> m_maskVertices;
    // Zeros to clear targets by upload, never written.
    std::unique_ptr<void, void (*)(void*)> m_zeros { nullptr, std::free };
    std::size_t m_zeroBytes = 0;
    CVxRefPtr<CQelBuffer> m_maskUniforms;
    std::array<CVxRefPtr<CQelGraphicsPipelineState>, 480> m_maskPipelines;
};
