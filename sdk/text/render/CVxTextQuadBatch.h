#pragma once

#include "CQelTexture.h"
#include "CVxMatrix4x4.h"
#include "SVxColor.h"
#include "SVxRect.h"
#include "SVxTextRenderTarget.h"

#include <vector>

class CVxTextRenderResources;
struct SVxGlyphAtlasPlacement;

// Colour-filled glyph quads gathered into one draw per atlas page, in the order they are added:
// one draw rasterises and blends its triangles in order, so the frame is the one that one draw a
// quad gives, at a fraction of the cost per quad. The advanced blend modes are not ordered within
// a draw and so never gathered; neither are images the atlas has no room for, nor any quad when
// the batch program cannot be built. The caller draws what Add refuses itself, after Flush, to
// keep the order.
//
// Threads: the rendering thread of the resources; lives for one pass of one caption's draw.
class CVxTextQuadBatch {
public:
    CVxTextQuadBatch(
        CVxTextRenderResources& resources, const SVxTextRenderTarget& target, int blendMode, int targetKind);
    CVxTextQuadBatch(const CVxTextQuadBatch&) = delete;
    CVxTextQuadBatch& operator=(const CVxTextQuadBatch&) = delete;

    // The coverage mask glyphMask over quad (scene units) through mvp, in one straight colour whose
    // alpha is the opacity, as CVxTextRenderer::DrawColorQuad draws it without karaoke or mask.
    bool Add(const CVxRefPtr<CQelTexture>& glyphMask, const SVxRectF& quad, const SVxColor& color,
        const CVxMatrix4x4& mvp, float rgbGain);
    // Records the draw of what was added.
    void Flush();

private:
    void addVertex(const CVxMatrix4x4& transform, float x, float y, float s, float t,
        const SVxGlyphAtlasPlacement& placement, const float* tint);

    CVxTextRenderResources& m_resources;
    SVxTextRenderTarget m_target;
    int m_blendMode;
    int m_targetKind;
    bool m_takesQuads;
    CQelTexture* m_page = nullptr;
    std::vector<float> m_vertices;
};
