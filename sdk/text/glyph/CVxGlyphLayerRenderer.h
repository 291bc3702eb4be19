#pragma once

#include "CQelBuffer.h"
#include "CQelPipelineState.h"
#include "CQelSampler.h"
#include "CQelStd140Writer.h"
#include "CQelTexture.h"
#include "CVxCafTextureCache.h"
#include "CVxGlyphMaskGenerator.h"
#include "CVxImageTextureCache.h"
#include "CVxLightUnknown.h"
#include "CVxPointF.h"
#include "CVxRectF.h"
#include "SQelResourceBinding.h"
#include "SVxColor.h"

#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class CQelContext;
class IVxVideoEffectResourceManager;

// The programs of the glyph passes, by pipeline slot; a blended slot composites premultiplied
// output over the target, the others replace it.
enum EVxGlyphPipeline : std::int32_t {
    VxGlyphColorPipeline = 0,
    VxGlyphColorBlendedPipeline = 1,
    VxGlyphColorOpPipeline = 2,
    VxGlyphGradientPipeline = 3,
    VxGlyphGradientBlendedPipeline = 4,
    VxGlyphGradientOpPipeline = 5,
    VxGlyphImagePipeline = 6,
    VxGlyphImageBlendedPipeline = 7,
    VxGlyphImageOpPipeline = 8,
    VxGlyphColorMaskPipeline = 9,
    VxGlyphColorMaskBlendedPipeline = 10,
    VxGlyphColorMaskOpPipeline = 11,
    VxGlyphShadowPipeline = 12,
    VxGlyphShadowBlendedPipeline = 13,
    VxGlyphShrinkPipeline = 14,
};

// How the Op passes combine their two masks m1 and m2.
enum EVxGlyphOp : std::int32_t {
    VxGlyphOpUnion = 0, // m1 + (1 - m1) x m2: a body with its outline
    VxGlyphOpIntersection = 1, // m1 x m2: an inner outline
    VxGlyphOpSubtract = 2, // (1 - m1) x m2: an outline without its body
};

// The GPU state with which glyph masks become the textures of caption layers: the glyph programs,
// their shared uniform and vertex buffers, samplers, a white texture, the mask generator and the
// texture caches of image fills. Every pass draws one quadrilateral of layout units (x right, y
// down) into one RGBA8 target through the projection of its view rectangle, and commits its own
// command buffer; a pass whose pipeline or textures are missing draws nothing (and still clears
// what it was asked to clear). Colours are straight here and premultiplied by the passes.
//
// Threads: made on a rendering thread with its QELA context current, and used there only; passes
// share the buffers one after the other (each commits before the next writes).
class CVxGlyphLayerRenderer {
public:
    // Takes a reference on host; maxTextureSize bounds every mask and layer texture.
    CVxGlyphLayerRenderer(IVxVideoEffectResourceManager* host, std::uint32_t maxTextureSize);
    ~CVxGlyphLayerRenderer();
    CVxGlyphLayerRenderer(const CVxGlyphLayerRenderer&) = delete;
    CVxGlyphLayerRenderer& operator=(const CVxGlyphLayerRenderer&) = delete;

    // Builds every pipeline ahead of the first caption; false when one could not be built.
    bool PrecompilePipelines();
    // Empties the image and animation caches (their limits as at creation).
    void ReleaseCachedResources();
    // The slot's pipeline, built on first use; null when it cannot be built (tried again next time).
    CQelGraphicsPipelineState* GetPipeline(std::int32_t slot);

    // Writes the projection of the view rectangle (its y edge at the top) into the vertex uniforms.
    void SetProjection(const CVxRectF& viewRect);

    // Plain passes draw maskRect, the mask covering it; variant 1 blends. clearColor (premultiplied)
    // clears the target first; null keeps its content.
    void DrawColorGlyph(CQelTexture* target, const CVxRectF& viewRect, const SVxColor* clearColor, int variant,
        CQelTexture* mask, const CVxRectF& maskRect, const SVxColor& color);
    // start and end in the mask's texture coordinates; the gradient is a 256 x 1 ramp.
    void DrawGradientGlyph(CQelTexture* target, const CVxRectF& viewRect, const SVxColor* clearColor, int variant,
        CQelTexture* mask, const CVxRectF& maskRect, CQelTexture* gradient, const CVxPointF& start,
        const CVxPointF& end);
    // The image covers imageRect and tiles beyond it.
    void DrawImageGlyph(CQelTexture* target, const CVxRectF& viewRect, const SVxColor* clearColor, int variant,
        CQelTexture* mask, const CVxRectF& maskRect, CQelTexture* image, const CVxRectF& imageRect);
    // The colour through the image's red channel.
    void DrawColorMaskGlyph(CQelTexture* target, const CVxRectF& viewRect, const SVxColor* clearColor, int variant,
        CQelTexture* mask, const CVxRectF& maskRect, CQelTexture* image, const CVxRectF& imageRect,
        const SVxColor& color);

    // Op passes draw mask2Rect (the larger, outline mask) with the masks combined by glyphOp;
    // clearFirst clears the target to transparent, otherwise its content is kept.
    void DrawColorGlyphOp(CQelTexture* target, const CVxRectF& viewRect, bool clearFirst, CQelTexture* mask1,
        const CVxRectF& mask1Rect, CQelTexture* mask2, const CVxRectF& mask2Rect, int glyphOp, const SVxColor& color);
    void DrawGradientGlyphOp(CQelTexture* target, const CVxRectF& viewRect, bool clearFirst, CQelTexture* mask1,
        const CVxRectF& mask1Rect, CQelTexture* mask2, const CVxRectF& mask2Rect, int glyphOp, CQelTexture* gradient,
        const CVxPointF& start, const CVxPointF& end);
    void DrawImageGlyphOp(CQelTexture* target, const CVxRectF& viewRect, bool clearFirst, CQelTexture* mask1,
        const CVxRectF& mask1Rect, CQelTexture* mask2, const CVxRectF& mask2Rect, int glyphOp, CQelTexture* image,
        const CVxRectF& imageRect);
    void DrawColorMaskGlyphOp(CQelTexture* target, const CVxRectF& viewRect, bool clearFirst, CQelTexture* mask1,
        const CVxRectF& mask1Rect, CQelTexture* mask2, const CVxRectF& mask2Rect, int glyphOp, CQelTexture* image,
        const CVxRectF& imageRect, const SVxColor& color);

    // The layer image's alpha times opacity into every channel over the whole target; variant 0
    // clears the target first, 1 composites over it. The caller has set the projection.
    void DrawGlyphShadow(
        CQelTexture* target, const CVxRectF& layerRect, CQelTexture* layerTexture, int variant, float opacity);
    // A new texture of the mask eroded by shift texels: 1 where the mask and its four neighbours at
    // that distance are full, 0 elsewhere. Null when the texture cannot be made.
    CVxRefPtr<CQelTexture> ShrinkGlyphMask(CQelTexture* mask, const CVxRectF& maskRect, float shift, float rasterScale);

    IVxVideoEffectResourceManager* host() const { return m_host.get(); }
    std::uint32_t maxTextureSize() const { return m_maxTextureSize; }
    CQelContext* context() const { return m_context; }
    CVxGlyphMaskGenerator* maskGenerator() const { return m_maskGenerator.get(); }
    CVxImageTextureCache& imageCache() { return *m_imageCache; }
    CVxCafTextureCache& cafCache() { return *m_cafCache; }
    // Linear, clamped on every axis; slots 0 to 2.
    CQelSampler* clampSampler(int index) const { return m_clampSamplers[std::size_t(index)].get(); }
    // Linear, repeating on S and T.
    CQelSampler* repeatSampler() const { return m_repeatSampler.get(); }
    // One opaque white texel.
    CQelTexture* whiteTexture() const { return m_whiteTexture.get(); }
    // The context's non-power-of-two repeat support (capability 14), which decides whether images
    // tile through the sampler or through the shaders.
    bool supportsNpotTexture() const { return m_supportNpotTexture; }
    // Lets a test take the shaders' tiling on a device that repeats by itself.
    void setNpotTextureSupportForTesting(bool supported) { m_supportNpotTexture = supported; }

private:
    struct SQuad {
        CVxRectF rect;
        // The rectangle each texture coordinate set covers, and whether its texture is upside down.
        std::vector<std::pair<CVxRectF, bool>> covers;
    };
    enum ETargetLoad : std::int32_t { KeepContent, ClearContent, UndefinedContent };

    // Records, draws and commits one pass over the quad with the bindings.
    void RunPass(CQelGraphicsPipelineState* pipeline, CQelTexture* target, ETargetLoad load, const SVxColor& clearColor,
        const SQuad& quad, const std::vector<SQelResourceBinding>& bindings);
    // Uniforms at 0 and 1, then the textures with their samplers from binding 2.
    std::vector<SQelResourceBinding> PassBindings(
        const std::vector<std::pair<CQelTexture*, CQelSampler*>>& textures) const;
    CQelSampler* ImageSampler(bool opPass) const;
    // The steps every plain and every Op pass shares around its uniforms; second is the gradient
    // or the image, the image covering imageRect (null for a gradient, addressed as the mask).
    void PlainPass(std::int32_t slot, CQelTexture* target, const CVxRectF& viewRect, const SVxColor* clearColor,
        const CQelStd140Writer& uniforms, CQelTexture* mask, const CVxRectF& maskRect, CQelTexture* second,
        const CVxRectF* imageRect);
    void OpPass(std::int32_t slot, CQelTexture* target, const CVxRectF& viewRect, bool clearFirst,
        const CQelStd140Writer& uniforms, CQelTexture* mask1, const CVxRectF& mask1Rect, CQelTexture* mask2,
        const CVxRectF& mask2Rect, CQelTexture* third, const CVxRectF* imageRect);

    CVxComPtr<IVxVideoEffectResourceManager> m_host;
    std::uint32_t m_maxTextureSize;
    CQelContext* m_context;
    std::unique_ptr<CVxGlyphMaskGenerator> m_maskGenerator;
    std::unique_ptr<CVxImageTextureCache> m_imageCache;
    std::unique_ptr<CVxCafTextureCache> m_cafCache;
    CVxRefPtr<CQelBuffer> m_vertexUniforms;
    CVxRefPtr<CQelBuffer> m_fragmentUniforms;
    CVxRefPtr<CQelBuffer> m_shrinkUniforms;
    CVxRefPtr<CQelBuffer> m_vertexBuffer;
    std::array<CVxRefPtr<CQelSampler>, 3> m_clampSamplers;
    CVxRefPtr<CQelSampler> m_repeatSampler;
    CVxRefPtr<CQelTexture> m_whiteTexture;
    bool m_supportNpotTexture = false;
    std::array<CVxRefPtr<CQelGraphicsPipelineState>, 15> m_pipelines; // the shrink pipeline last
};
