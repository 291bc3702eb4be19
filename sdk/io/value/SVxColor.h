#pragma once

// A colour as four floats, nominally 0 to 1. Plain value.
struct SVxColor {
    float red = 0;
    float green = 0;
    float blue = 0;
    float alpha = 0;

    // Tolerant: every component differs by less than 0.001, so colours that went through float
    // arithmetic or a text round trip still match. A NaN component never compares equal.
    bool operator==(const SVxColor& other) const;
};
