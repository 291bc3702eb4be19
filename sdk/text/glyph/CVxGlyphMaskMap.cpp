#include "CVxGlyphMaskMap.h"

#include <cmath>

bool CVxGlyphMaskMap::insert(const SVxGlyphKey& key, std::unique_ptr<SVxGlyphMask> mask)
{
    return m_masks.emplace(key, std::move(mask)).second;
}

const SVxGlyphMask* CVxGlyphMaskMap::find(const SVxGlyphKey& key) const
{
    const auto found = m_masks.find(key);
    return found == m_masks.end() ? nullptr : found->second.get();
}

void CVxGlyphMaskMap::FindFill(const SVxGlyphKey& key, SVxGlyphMaskImage& out) const
{
    const SVxGlyphMask* mask = find(key);
    if (!mask)
        return;
    out.rect = mask->maskRect;
    out.texture = mask->texture;
}

void CVxGlyphMaskMap::FindOutline(const SVxGlyphKey& key, float width, SVxGlyphMaskImage& out) const
{
    const SVxGlyphMask* mask = find(key);
    if (!mask)
        return;
    for (const SVxGlyphOutlineMask& outline : mask->outlines) {
        if (std::fabs(outline.width - width) < 0.1f) {
            out.rect = outline.rect;
            out.texture = outline.texture;
            return;
        }
    }
}
