#pragma once

#include "CVxRectF.h"
#include "CVxTextCache.h"

#include <cstdint>
#include <vector>

// What the storyboard effect context keeps of one laid-out text between frames, found by its
// layout request: the glyph cache of its layout, the box an anchored positioner places, the
// positioner's render scale, and the random character orders of its character animation, which
// stay fixed while the layout lives. Used on the effect's rendering thread only.
struct SVxTextTrackContext {
    CVxRefPtr<CVxTextCache> textCache;
    CVxRectF textBox; // layout units
    float renderScale = 1;
    std::vector<std::vector<std::int32_t>> lineRandomOrders;
    std::vector<std::int32_t> globalRandomOrder;

    CVxTextLayout* layout() const { return textCache ? textCache->layout() : nullptr; }
};
