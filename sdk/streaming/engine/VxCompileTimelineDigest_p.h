#pragma once

#include "CVxString.h"

class CVxEngineTimeline;

// A digest of what a timeline plays: its formats and length, and every track, clip and transition
// with its media, times and speeds. Two compiles of one unchanged timeline give the same digest, in
// any session; the segments of a resumable compile are joined only with segments of the same
// digest. Effect parameters, which the engine reads from the model while it renders, and the
// content of nested timelines are not in it. Hexadecimal.
CVxString VxCompileTimelineDigest(const CVxEngineTimeline& timeline);
