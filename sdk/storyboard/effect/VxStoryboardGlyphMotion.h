#pragma once

#include "CVxStoryboardTrack.h"
#include "CVxString.h"
#include "CVxTransform.h"
#include "SVxRational.h"
#include "SVxRect.h"
#include "VxCaptionAnimationTiming.h"

#include <cstdint>
#include <optional>

// The arithmetic of tracks that follow a caption's glyphs: which glyph the caption's animation is
// at, where a following item goes on it and which CAF frame it shows. Scene units, y up.

// The counted glyph (0 = first) that the animation is at, at time milliseconds, and how far it has
// moved on (0 to 1); for kind 4 counted from the last glyph. A time remap (a character timing list)
// overrides the timing. False when the timing places no glyph there.
bool ComputeGlyphTimeIndex(const SVxCaptionAnimationTiming& timing, double time, std::int32_t glyphCount,
    std::int32_t visibleCount, const CVxString& timeRemap, std::int32_t& index, double& fraction);

// A counted glyph and the line it stands on.
struct SVxGlyphPlace {
    SVxRectF glyph;
    SVxRectF line;
};

// Where an item of the rectangle goes, moving from the current glyph to the next by fraction:
// scaled to the glyphs' line height when asked, then moved onto its anchor. fontSize stands in for
// a line less than a unit high. Null for an item without extent.
std::optional<CVxTransform> GlyphMotionPlacement(const SVxStoryboardGlyphMotion& motion, const SVxRectF& itemRect,
    const SVxGlyphPlace& current, const SVxGlyphPlace& next, float fontSize, double fraction);

// The CAF frame number of the glyph, each glyph showing interval frames.
std::int32_t GlyphCafFrameNumber(std::int32_t interval, std::int32_t index, double fraction);
// The CAF time (microseconds) that shows the frame number, wrapped into the CAF's frames; null when
// the CAF has no frames or no frame rate.
std::optional<std::int64_t> GlyphCafMicroseconds(std::int32_t frameNumber, std::uint32_t frameCount, SVxRational rate);
