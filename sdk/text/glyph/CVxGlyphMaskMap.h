#pragma once

#include "CQelTexture.h"
#include "CVxRectF.h"
#include "SVxGlyphKey.h"

#include <memory>
#include <unordered_map>
#include <vector>

// One outline mask of a glyph: coverage of a stroke of `width` layout units centred on the glyph's
// edge.
struct SVxGlyphOutlineMask {
    float width = 0;
    CVxRectF rect; // layout units covered by the texture
    CVxRefPtr<CQelTexture> texture; // null when nothing could be drawn
};

// A glyph's masks: white coverage in all four channels, with a transparent one-pixel border.
struct SVxGlyphMask {
    CVxRectF maskRect;
    CVxRefPtr<CQelTexture> texture;
    std::vector<SVxGlyphOutlineMask> outlines;
};

// A mask image as the lookups give it.
struct SVxGlyphMaskImage {
    CVxRectF rect;
    CVxRefPtr<CQelTexture> texture;
};

// The masks of a request's glyphs by key; the map owns them. Lives on the rendering thread of the
// textures' context.
class CVxGlyphMaskMap {
public:
    // False (and the existing entry kept) when the key has one.
    bool insert(const SVxGlyphKey& key, std::unique_ptr<SVxGlyphMask> mask);
    bool contains(const SVxGlyphKey& key) const { return m_masks.count(key) != 0; }
    const SVxGlyphMask* find(const SVxGlyphKey& key) const;
    std::size_t size() const { return m_masks.size(); }

    // The fill mask; out is left alone when the key is absent.
    void FindFill(const SVxGlyphKey& key, SVxGlyphMaskImage& out) const;
    // The first outline mask whose width is within 0.1 of width; out is left alone when none is.
    void FindOutline(const SVxGlyphKey& key, float width, SVxGlyphMaskImage& out) const;

private:
    std::unordered_map<SVxGlyphKey, std::unique_ptr<SVxGlyphMask>> m_masks;
};
