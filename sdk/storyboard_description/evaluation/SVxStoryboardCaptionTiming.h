#pragma once

// The timing of a caption with in and out animations, in milliseconds: effects with the caption
// role "in" apply during the first inDuration, those with "out" during the last outDuration.
// Plain value.
struct SVxStoryboardCaptionTiming {
    double duration = 0;
    double inDuration = 0;
    double outDuration = 0;
};
