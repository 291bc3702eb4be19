#pragma once

#include "CQelBuffer.h"
#include "CQelTexture.h"
#include "CVxMatrix4x4.h"
#include "CVxPointF.h"
#include "CVxTextAnimatorEvaluator.h"
#include "CVxTextCache.h"
#include "CVxTextRenderResources.h"
#include "CVxZelvanTextLayoutPositioner.h"
#include "SVxColor.h"
#include "SVxRect.h"
#include "SVxTextCamera.h"
#include "SVxTextRenderParams.h"
#include "SVxTextRenderTarget.h"

#include <array>
#include <memory>

class CVxPathRenderer;
struct SVxTextDrawState;
struct SVxTextGlyphItem;

// A karaoke highlight: the glyph quad up to progress (its glyph coordinate u) takes the colour
// shifted by the difference, at full opacity when solid.
struct SVxKaraokeState {
    bool solid = false;
    float progress = 0;
    float red = 0;
    float green = 0;
    float blue = 0;
};

// An image fill's mask over the quad: the mask's level m (its red channel) hides the colour by
// smoothstep(lowerEdge, upperEdge, m). Without a texture the glyph image is its own mask. The
// coordinates are those of the quad's corners in strip order: (x0, y0), (x0, y1), (x1, y0), (x1, y1).
struct SVxTextMaskState {
    CQelTexture* texture = nullptr;
    float lowerEdge = 0;
    float upperEdge = 0;
    std::array<CVxPointF, 4> texCoords {};
};

// Draws one laid-out caption into the open graphics pass of a command buffer through its camera:
// the glyphs that reach the drawn area are culled first, the text cache is brought up to date for
// them, then their shadows and then their layers are drawn, layer by layer across all glyphs. One
// renderer reflects one instant of the animation; made per caption and frame by the caption
// drawing, on the rendering thread of the resources' context.
//
// The quad calls put one glyph image onto the frame, one four-vertex quad a draw, into the target's
// open graphics pass. Quads are boxes of scene units whose top (y0) meets the top row of the glyph
// image and whose left (x0) meets its first column; colours are premultiplied on the way out, and
// every program ends with the karaoke highlight, the image-fill mask and the gain on the colour
// channels. A quad whose pipeline, textures or buffers are missing is not drawn.
class CVxTextRenderer {
public:
    enum EGlyphPart : std::int32_t { FillPart = 1, ShadowPart = 2 };

    // Null without layout or positioner; animators may be null.
    static std::unique_ptr<CVxTextRenderer> Create(CVxTextLayout* layout, CVxZelvanTextLayoutPositioner* positioner,
        CVxTextAnimatorList* animators, const CVxMatrix4x4& modelMatrix, const SVxTextCamera& camera);
    ~CVxTextRenderer();
    CVxTextRenderer(const CVxTextRenderer&) = delete;
    CVxTextRenderer& operator=(const CVxTextRenderer&) = delete;

    // False, with nothing drawn, when a piece is missing, no component is asked, the shadow comes
    // without its parameters, or the command buffer is not in a pass on one RGBA8 or RGBA16F texture.
    bool Draw(CVxTextRenderResources* resources, CVxTextCache* cache, CVxPathRenderer* pathRenderer,
        const SVxTextRenderTarget& target, const SVxTextRenderParams& params);
    // The frame pixels the components would cover; 1 x 1 at 0, 0 when they cover none.
    SVxImagePosition ComputePixelBox(CVxTextCache* cache, std::int32_t componentMask, const SVxTextShadowParams* shadow);

    // A scene box (x0, y0, x1, y1) through transform and the camera into viewport pixels; top >= bottom.
    SVxRectF ProjectRect(const SVxRectF& box, const CVxMatrix4x4& transform) const;
    // The projection that shows the same scene on that part of the frame.
    CVxMatrix4x4 ProjectionForArea(const SVxImagePosition& area) const;
    CVxPointF ProjectPoint(const CVxPointF& point) const;
    // The scene point on the text plane seen at a viewport pixel.
    CVxPointF ViewportToPlane(const CVxPointF& pixel) const;
    // The glyph's animator matrix and opacity; identity and 1 for a glyph no animator touches.
    void GlyphAnimation(const SVxGlyphKey& key, CVxMatrix4x4& matrix, float& opacity) const;
    // Model x animation (x shadow offset for the shadow part).
    CVxMatrix4x4 GlyphTransform(const SVxGlyphKey& key, const SVxTextGlyphInfo& info, std::int32_t part,
        const SVxTextShadowParams* shadow) const;
    // The layout rectangle the part's textures cover, grown by the glyph's animated blur.
    CVxRectF GlyphQuadRect(const SVxGlyphKey& key, const SVxTextGlyphInfo& info, CVxTextCache& cache,
        std::int32_t part, const SVxTextShadowParams* shadow) const;

    CVxTextLayout* layout() const { return m_layout.get(); }
    CVxZelvanTextLayoutPositioner* positioner() const { return m_positioner.get(); }
    const CVxTextAnimatorEvaluator* evaluator() const { return m_evaluator.get(); }
    const CVxMatrix4x4& projection() const { return m_projection; }
    const SVxTextCamera& camera() const { return m_camera; }

    // An image that carries its colour.
    static void DrawTextureQuad(CVxTextRenderResources& resources, const SVxTextRenderTarget& target,
        CQelTexture* glyph, const SVxRectF& quad, int blendMode, int targetKind, const CVxMatrix4x4& mvp,
        const SVxKaraokeState* karaoke, const SVxTextMaskState* mask, float opacity, float rgbGain);
    // A coverage mask in one straight colour whose alpha is the opacity.
    static void DrawColorQuad(CVxTextRenderResources& resources, const SVxTextRenderTarget& target,
        CQelTexture* glyphMask, const SVxRectF& quad, const SVxColor& color, int blendMode, int targetKind,
        const CVxMatrix4x4& mvp, const SVxKaraokeState* karaoke, const SVxTextMaskState* mask, float rgbGain);
    // A coverage mask through the 256-entry ramp from start to end, given in the quad's texture
    // coordinates.
    static void DrawGradientQuad(CVxTextRenderResources& resources, const SVxTextRenderTarget& target,
        CQelTexture* glyphMask, const SVxRectF& quad, CQelTexture* ramp, const CVxPointF& start, const CVxPointF& end,
        int blendMode, int targetKind, const CVxMatrix4x4& mvp, const SVxKaraokeState* karaoke,
        const SVxTextMaskState* mask, float opacity, float rgbGain);
    // A coverage mask filled with the image, which covers imageBox and tiles beyond it; with a mask
    // colour, that colour through the image's red channel instead.
    static void DrawImageQuad(CVxTextRenderResources& resources, const SVxTextRenderTarget& target,
        CQelTexture* glyphMask, const SVxRectF& quad, CQelTexture* image, const SVxRectF& imageBox,
        const SVxColor* maskColor, int blendMode, int targetKind, const CVxMatrix4x4& mvp,
        const SVxKaraokeState* karaoke, const SVxTextMaskState* mask, float opacity, float rgbGain);
    // A uniform buffer from the target's recycler holding mvp after the context's base projection;
    // null when none can be had.
    static CQelBuffer* WriteVertexUniforms(
        CVxTextRenderResources& resources, const SVxTextRenderTarget& target, const CVxMatrix4x4& mvp);

    // The opacity of a glyph's part from its opacity spans and animation; useSecondaryColor picks
    // the outline's span for a layer.
    float GlyphOpacity(const SVxTextGlyphItem& item, std::int32_t part, bool useSecondaryColor) const;
    // The image-fill mask over a quad (scene units) drawn from texture (the glyph's image or an
    // offscreen result), with its edges at the style's reveal progress.
    void MapTextMask(
        CQelTexture* texture, const SVxRectF& quad, const SVxTextFillStyle& style, SVxTextMaskState& mask) const;

private:
    CVxTextRenderer(CVxTextLayout* layout, CVxZelvanTextLayoutPositioner* positioner, CVxTextAnimatorList* animators,
        const CVxMatrix4x4& modelMatrix, const SVxTextCamera& camera);

    float glyphBlur(const SVxGlyphKey& key) const;
    SVxRectF sceneRect(const CVxRectF& rect) const;
    void drawGlyphs(SVxTextDrawState& state);
    void DrawLayerImage(SVxTextDrawState& state, const SVxGlyphFillResources& fill, const SVxTextGlyphItem& item,
        const CVxTextLayerDesc& layers, std::int32_t layerIndex, const SVxGlyphLayerImage& image);
    void DrawShadowImage(SVxTextDrawState& state, const SVxTextGlyphItem& item, const SVxCachedGlyph& glyph);
    CVxRefPtr<CQelTexture> FindFillImage(const SVxTextDrawState& state, const SVxGlyphFillResources& fill,
        const SVxTextGlyphItem& item, std::int32_t layerIndex) const;
    void OffscreenSize(const SVxTextDrawState& state, const SVxRectF& box, SQelSize& size, SVxRectF& offscreenBox,
        float& pixelsPerUnit) const;
    // One layer's quad in the given target: by its fill mode, or as the image it already is.
    void drawLayerQuad(SVxTextDrawState& state, const SVxTextRenderTarget& target, const SVxGlyphFillResources& fill,
        const SVxTextGlyphItem& item, const SVxTextLayer& layer, std::int32_t layerIndex,
        const SVxGlyphLayerImage& image, const SVxRectF& quad, int blendMode, int targetKind,
        const CVxMatrix4x4& mvp, const SVxKaraokeState* karaoke, const SVxTextMaskState* mask, float opacity,
        float rgbGain);
    // Draws into a fresh RGBA8 texture covering box, blurs it by radius pixels and puts the result
    // onto the frame; false when an offscreen piece cannot be made.
    template <typename Drawing>
    bool drawBlurred(SVxTextDrawState& state, const SVxRectF& box, float blur, const CVxMatrix4x4& mvp,
        float opacity, const Drawing& draw);
    bool karaokeFor(const SVxTextDrawState& state, const SVxTextGlyphItem& item, const CVxTextLayerDesc& layers,
        std::int32_t layerIndex, const SVxTextLayer& layer, SVxKaraokeState& karaoke) const;

    CVxRefPtr<CVxTextLayout> m_layout;
    CVxRefPtr<CVxZelvanTextLayoutPositioner> m_positioner;
    CVxRefPtr<CVxTextAnimatorList> m_animators;
    CVxMatrix4x4 m_modelMatrix;
    SVxTextCamera m_camera;
    std::unique_ptr<CVxTextAnimatorEvaluator> m_evaluator;
    float m_viewport[4] = { 0, 0, 0, 0 }; // x, y, width, height
    float m_nearLeft = 0;
    float m_nearBottom = 0;
    float m_nearHeight = 0;
    float m_nearWidth = 0;
    CVxMatrix4x4 m_projection;
};
