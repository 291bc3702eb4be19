#pragma once

#include <functional>

class CTNClip;
class CTNTimeline;
class CTNTrack;

// The clips an apply-to-all reaches on the bridge's main timeline: those of the video tracks
// above the background (or of every audio track), the source clip aside, by track index and clip
// index. Nothing without a main timeline.
namespace TNApplyAllWalk {

using Visit = std::function<void(int trackIndex, int clipIndex, CTNClip& clip)>;
void forEachOtherClip(bool video, int sourceTrack, int sourceClip, const Visit& visit);
// Whether to go on with the next track.
using TrackVisit = std::function<bool(int trackIndex, CTNTrack& track)>;
void forEachTrack(bool video, const TrackVisit& visit);
// The clip at the place; null when it is missing.
CTNClip* clipAt(bool video, int trackIndex, int clipIndex);

} // namespace TNApplyAllWalk
