#pragma once

#include "CVxString.h"
#include "VxPackagePaths.h"

#include <cstdint>
#include <map>

// The descriptions of caption packages (contexts, renderers, animations) fitted to one caption:
// their paths made valid from the caption's resource folder and kept inside the asset packages'
// root (SVxPackagePaths), their times fitted to the caption's durations. One streaming pass each;
// renderer and animation descriptions are fragments. Pure; any thread.

// Layer "images" and "masks" prefixed; "refFontHeight" of its complex renders set when
// referenceFontHeight is above 0.
CVxString VxAdaptRendererDescription(
    const CVxString& description, const SVxPackagePaths& paths, float referenceFontHeight);

// The context document with its "source" and "alphaChannelSource" params, its tracks' sources and
// its text track's "glyphBGImages" prefixed, and the extra attributes set on its text track.
CVxString VxAdaptContextDescription(const CVxString& description, const SVxPackagePaths& paths,
    const std::map<CVxString, CVxString>& textTrackAttributes);

// Caption animation packages: 10 a looping one, 11 an in-animation, 12 an out-animation.
enum EVxCaptionAnimationKind { VxCaptionAnimationPeriod = 10, VxCaptionAnimationIn = 11, VxCaptionAnimationOut = 12 };

// Milliseconds. Not the text engine's SVxCaptionAnimationTiming: one program links both.
struct SVxCaptionAnimationLengths {
    std::int32_t referenceDuration = 0; // what the package was made for
    std::int32_t captionDuration = 0;
    std::int32_t period = 0;
    std::int32_t inDuration = 0;
    std::int32_t outDuration = 0;
};

// What an animation's elements and comments say about it.
struct SVxCaptionAnimationMarks {
    bool charAnimation = false;
    bool hasConstraint = false;
    bool hasKaraoke = false;
    CVxString karaokeMode;
};

// The animation's key times scaled to its length (an out-animation's also shifted to end with the
// caption) unless its character animation runs once per character, its pieces tagged with their
// "captionRole" and its paths prefixed. A reference duration of 0 or less gives no scale: nothing
// is rescaled (one error logged). Scaled times saturate to 32 bits.
CVxString VxAdaptAnimationDescription(const CVxString& description, int kind, const SVxPackagePaths& paths,
    const SVxCaptionAnimationLengths& timing, SVxCaptionAnimationMarks& marks);
