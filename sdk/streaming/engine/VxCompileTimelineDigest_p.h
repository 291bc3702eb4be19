#pragma once

#include "CVxString.h"

class CVxEngineTimeline;

// A digest of everything a timeline renders from: its formats and length, every track, clip and
// transition with its times and speeds, the media files by path, size and last change, and what
// the model tells the engine of each clip, track, transition and the timeline: effects with their
// parameters, keyframes and files, placement, attributes, volume and speed curves. Two compiles of
// one unchanged timeline give the same digest, in any session; the segments of a resumable compile
// are joined only with segments of the same digest. Empty when a part cannot be told: a nested
// timeline, a capture, media at a web address, an effect without an instance or with
// an object parameter. Hexadecimal. GUI thread, as the model's callbacks are read.
CVxString VxCompileTimelineDigest(const CVxEngineTimeline& timeline);
