#pragma once

#include "CVxTextQuadBatch.h"
#include "CVxTextRenderer.h"
#include "SVxGlyphColorOverrides.h"

#include <vector>

// One glyph that survived culling: where its layers and shadow lie (layout units) and how they move.
struct SVxTextGlyphItem {
    SVxGlyphKey key;
    SVxTextGlyphInfo info;
    CVxRectF fillRect;
    CVxRectF shadowRect;
    CVxMatrix4x4 fillTransform;
    CVxMatrix4x4 shadowTransform;
    bool transient = false; // built for this draw only: kept out of the atlas
};

// What one CVxTextRenderer::Draw draws with; lives for the call.
struct SVxTextDrawState {
    CVxTextRenderResources* resources = nullptr;
    CVxTextCache* cache = nullptr;
    SVxTextRenderTarget target;
    CQelTexture* targetTexture = nullptr;
    int targetKind = 0; // 1 for an RGBA16F target
    const SVxTextRenderParams* params = nullptr;
    CVxMatrix4x4 projection; // of the drawn area
    SVxGlyphColorOverrides overrides;
    std::vector<SVxTextGlyphItem> items;
    CVxTextQuadBatch* batch = nullptr; // of the pass being drawn
};
