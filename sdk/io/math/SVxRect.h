#pragma once

// Rectangles with y up: top is the larger y, bottom the smaller. Empty when left >= right or
// bottom >= top. Plain values.
struct SVxRectF {
    float left;
    float top;
    float right;
    float bottom;
};

struct SVxRect {
    int left;
    int top;
    int right;
    int bottom;
};
