#pragma once

#include <cstdint>

// How the template timeline's ruler labels a template of this length across this width: the
// frames one labelled tick spans (at 30 a second), the pixels between labelled ticks and the
// pixels per millisecond. The largest step whose ticks lie 80 to 239 pixels apart wins, and the
// scale is rounded to make them lie a whole number of pixels apart.
struct STNTemplateRulerScale {
    int framesPerTick = 10;
    int pixelsPerTick = 100;
    double pixelsPerMs = 0;
};

// A duration of 0 has no scale: one of 0 pixels per millisecond, ticks at the default.
STNTemplateRulerScale TNTemplateRulerScale(int rulerWidth, std::int64_t durationMs);
