#pragma once

// An axis-aligned rectangle by its corner and extent, y down as the text code lays out. The extent
// may be negative (an empty layout anchors its rectangle that way). Plain value.
class CVxRectF {
public:
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    // No extent on either axis, whatever the sign of zero.
    bool isNull() const { return width == 0 && height == 0; }
    // The smallest rectangle holding both, with a non-negative extent; a null rectangle is ignored.
    CVxRectF united(const CVxRectF& other) const;
};
