#pragma once

#include <cstdint>

// How the clip monitor scales its ruler: the whole material fits the view when it can; a longer
// one gets two labelled ticks per second; and when the footage holder's trim window would then be
// wider than the view, the largest round scale that keeps it inside the view, with a tick step of
// the table that places labelled ticks 80 to 239 pixels apart. Milliseconds, 30 frames a second.

struct STNClipRulerShape {
    // Pixels between labelled ticks.
    int tickSpacing = 100;
    // Frames per labelled tick where labels count frames.
    int labelFrameStep = 15;
    // Frames spanned by one labelled tick.
    int labelMode = 15;
    double pixelsPerMs = 1.0;
};

struct STNClipRulerRequest {
    // The material's duration.
    std::int64_t durationMs = 0;
    // The scroll area's width.
    int viewWidth = 0;
    std::int64_t holderMs = 0;
    // A picture's trim window may take the whole view.
    bool picture = false;
    // A resize: lay out again only when the trim window is at least as wide as the view.
    bool onlyIfHolderWider = false;
    // The ruler's values before the layout.
    STNClipRulerShape current;
};

struct STNClipRulerLayout {
    enum class EOutcome {
        // Nothing to change.
        Kept,
        // The material is shorter than one frame: nothing can be laid out.
        Empty,
        Laid,
    };
    EOutcome outcome = EOutcome::Kept;
    // The material's duration cut to whole frames; 0 when empty.
    std::int64_t durationMs = 0;
    STNClipRulerShape shape;
};

// The duration cut down to whole frames.
std::int64_t TNWholeFramesMs(std::int64_t durationMs);

STNClipRulerLayout TNLayOutClipRuler(const STNClipRulerRequest& request);
