#pragma once

#include "CVxVariant.h"

#include <cstdint>

class CVxEngineClip;
struct SVxEffectQueryInfo;
struct SVxEngineTrack;

// What the nodes and the building of a video graph read of the timeline model, on the graph's
// thread through the model's callbacks.

// The clip's or the track's attribute; invalid without a callback.
CVxVariant VxClipAttribute(const CVxEngineClip& clip, const char* key);
CVxVariant VxTrackAttribute(const SVxEngineTrack& track, const char* key);

// Where a filter applies in stream time, [start, end), and the time it renders at.
struct SVxFilterWindow {
    std::int64_t renderTime = 0;
    std::int64_t start = 0;
    std::int64_t end = 0;
};

// A clip filter's window at stream time t: its offsets count from the clip's sequence in when it
// works on the clip's trim, else from the clip's effective start. False when t lies outside.
bool VxClipFilterWindow(
    const CVxEngineClip& clip, const SVxEffectQueryInfo& info, std::int64_t t, SVxFilterWindow* out);
// A track filter's or timeline item's window: its in and out points on the timeline.
bool VxItemWindow(const SVxEffectQueryInfo& info, std::int64_t t, SVxFilterWindow* out);
