#pragma once

#include "CQelBuffer.h"
#include "CQelTexture.h"
#include "CVxMatrix4x4.h"
#include "CVxPointF.h"
#include "CVxTextRenderResources.h"
#include "SVxColor.h"
#include "SVxRect.h"
#include "SVxTextRenderTarget.h"

#include <array>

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

// Puts glyph images onto the frame, one four-vertex quad a draw, into the target's open graphics
// pass. Quads are boxes of scene units whose top (y0) meets the top row of the glyph image and
// whose left (x0) meets its first column; colours are premultiplied on the way out, and every
// program ends with the karaoke highlight, the image-fill mask and the gain on the colour channels.
// A quad whose pipeline, textures or buffers are missing is not drawn.
class CVxTextRenderer {
public:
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
};
