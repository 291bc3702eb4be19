#pragma once

#include "CVxString.h"
#include "SVxRect.h"

#include <cstdint>
#include <vector>

// The sticker constraint language: items such as "sl+5" or "shc" that name an edge, centre or size
// of a sticker's bounding box, optionally changed by one operator and a number; several items are
// joined by ":". Boxes have y up (top above bottom). Pure functions; any thread.

enum EVxStickerConstraintType : std::int32_t {
    VxStickerLeft = 0, // "sl"
    VxStickerRight = 1, // "sr"
    VxStickerBottom = 2, // "sb"
    VxStickerTop = 3, // "st"
    VxStickerHorizontalCenter = 4, // "shc"
    VxStickerVerticalCenter = 5, // "svc"
    VxStickerWidth = 6, // "sw"
    VxStickerHeight = 7, // "sh"
};

struct SVxStickerConstraintItem {
    std::int32_t type = VxStickerLeft;
    std::int32_t op = 0; // 0 add, 1 subtract, 2 multiply, 3 divide
    float operand = 0;
};

// False for empty text, a count of items other than count, an unknown keyword or an operator that is
// not one of "+-*/"; an operand that is no number reads as 0.
bool parseStickerConstraint(const CVxString& text, int count, std::vector<SVxStickerConstraintItem>& items);
float evaluateStickerConstraint(const SVxStickerConstraintItem& item, const SVxRectF& box);

// An animation fragment rewritten for one sticker: inside a "transform" effect whose "hasConstraint"
// is true, "key" and "param" elements get their "stickerConstraint" evaluated into "value"; a
// "track" with a four-item constraint (x1:x2:y1:y2) gets its centre and size from it. Rewritten
// attributes follow the others. The fragment may hold several top-level elements; tokens other
// than elements and characters are dropped, and a fragment that cannot be read to its end is cut
// there, its open elements closed.
CVxString applyStickerConstraint(const CVxString& fragment, const SVxRectF& box);
