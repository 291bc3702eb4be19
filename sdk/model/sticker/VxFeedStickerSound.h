#pragma once

#include "CVxString.h"
#include "SVxAnimatedStickerInfo.h"

#include <cstdint>
#include <memory>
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

// The sound of a sticker (when the resources can probe it) over [start, end) of the timeline as
// above, played through a new Callback made for it, which joins sounds.
template <typename Callback, typename Sticker, typename Sounds>
void VxFeedSoundOfSticker(CVxEngineTimelineBuilder* builder, IVxProjContextResources* resources,
    std::vector<std::uint32_t>* tracks, Sticker* sticker, std::int64_t start, std::int64_t end, Sounds* sounds)
{
    const SVxAnimatedStickerInfo& info = sticker->stickerInfo();
    const std::int64_t soundLength = VxStickerSoundDuration(resources, info.audioSourcePath);
    if (soundLength <= 0)
        return;
    sounds->push_back(std::make_unique<Callback>(sticker, info.audioSourcePath));
    VxFeedStickerSound(
        builder, tracks, info.audioSourcePath, info.audioRepeat, soundLength, start, end, sounds->back().get());
}
