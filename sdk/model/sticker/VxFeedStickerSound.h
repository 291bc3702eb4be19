#pragma once

#include "CVxString.h"

#include <cstdint>
#include <vector>

class CVxEngineTimelineBuilder;
class IVxProjContextResources;
struct SVxClipCallback;

// The length of a sticker's sound file in microseconds; 0 when it cannot be probed or has no audio.
std::int64_t VxStickerSoundDuration(IVxProjContextResources* resources, const CVxString& path);

// A sticker's sound of soundLength over [start, end) of the timeline, repeated to the end or played
// once, on the first of the owner's sticker sound tracks that is free over it; a new track joins
// tracks when none is. Every piece plays the file from its start through callback.
void VxFeedStickerSound(CVxEngineTimelineBuilder* builder, std::vector<std::uint32_t>* tracks, const CVxString& path,
    bool repeat, std::int64_t soundLength, std::int64_t start, std::int64_t end, SVxClipCallback* callback);
