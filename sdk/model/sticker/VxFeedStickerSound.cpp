/*
 * Measures a sticker's sound, picks one audio track that is free over the whole span it will
 * cover, and fills that span front to back with pieces no longer than the sound itself.
 */
#include "VxFeedStickerSound.h"

#include "CVxEngineTimelineBuilder.h"
#include "IVxProjContextResources.h"
#include "SVxProjMediaInfo.h"

#include <algorithm>

std::int64_t VxStickerSoundDuration(IVxProjContextResources* resources, const CVxString& path)
{
    SVxProjMediaInfo media;
    if (!resources || path.isEmpty() || !resources->getAVFileInfo(path, &media) || media.audioStreamCount < 1)
        return 0;
    return std::max<std::int64_t>(media.duration, 0);
}

void VxFeedStickerSound(CVxEngineTimelineBuilder* builder, std::vector<std::uint32_t>* tracks, const CVxString& path,
    bool repeat, std::int64_t soundLength, std::int64_t start, std::int64_t end, SVxClipCallback* callback)
{
    // A soundLength of 0 must not get past here: piece would be 0 in the loop below and position
    // would never advance.
    if (soundLength <= 0 || end <= start)
        return;
    const std::int64_t length = repeat ? end - start : std::min(soundLength, end - start);
    const auto free = std::find_if(tracks->begin(), tracks->end(),
        [&](std::uint32_t track) { return builder->isAudioRangeFree(track, start, length); });
    std::uint32_t track = 0;
    if (free != tracks->end()) {
        track = *free;
    } else {
        track = builder->addAudioTrack();
        tracks->push_back(track);
    }
    // With soundLength 400 over 100 to 1100, repeating gives 100-500, 500-900 and a last piece cut
    // to 900-1100; played once, it gives 100-500.
    for (std::int64_t position = start; position < start + length;) {
        const std::int64_t piece = std::min(soundLength, start + length - position);
        builder->addAudioClip(track, path, position, position + piece, 0, piece, -1, false, false, callback);
        position += piece;
    }
}
