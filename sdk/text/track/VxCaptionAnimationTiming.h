#pragma once

#include "SVxStoryboardRenderParams.h"

#include <cstdint>

class CVxStoryboardTextDesc;

// How a caption's character animation steps through its glyphs at a frame, for tracks that follow
// the glyphs. Plain value.
struct SVxCaptionAnimationTiming {
    std::int32_t kind = 0; // the phase mode, 1-12 (4 runs from the last glyph to the first)
    double duration = 0; // milliseconds over which the steps spread
    double glyphStep = 0; // milliseconds, the largest step between neighbouring glyphs; 0 unlimited
    std::int32_t extraSteps = 0; // empty steps, half before the first glyph and half after the last
    std::int32_t captionRole = 0; // 0 none, 1 in, 2 out
};

// The timing of the caption's character animation active at the frame's time; false when none
// applies (no character animation, or a text animator is the active one).
bool CaptionAnimationTiming(const SVxStoryboardRenderParams& renderParams, const CVxStoryboardTextDesc& description,
    SVxCaptionAnimationTiming& timing);
