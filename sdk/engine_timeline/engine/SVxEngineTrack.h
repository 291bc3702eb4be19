#pragma once

#include "CVxEngineClip.h"
#include "SVxEngineTransition.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

struct SVxTrackCallback;

// What an auxiliary sub-track plays: the media of a clip filter, or of a track or timeline filter.
enum EVxAuxiliaryKind : std::int32_t {
    VxAuxiliaryClipFilterMedia = 0,
    VxAuxiliaryItemMedia = 2,
};

// A sub-track of the engine timeline. Each model track becomes a pair of them, between which its
// clips alternate across transitions; media that filters name become auxiliary sub-tracks.
struct SVxEngineTrack {
    // Builder track n gives 2n and 2n + 1; auxiliary sub-tracks continue after the last pair.
    std::int32_t id = 0;
    // The builder track's, on both sides of a pair; null on auxiliary sub-tracks.
    SVxTrackCallback* callback = nullptr;
    std::uint8_t auxiliary = 0;
    // The clip whose filter names the media (auxiliary kind 0 only).
    CVxEngineClip* parentClip = nullptr;
    std::int64_t filterId = -1;
    std::int32_t pathIndex = -1;
    std::int32_t auxiliaryKind = VxAuxiliaryClipFilterMedia;
    // By effective start.
    std::map<std::int64_t, std::unique_ptr<CVxEngineClip>> clips;
    // Every transition of a pair sits on its first sub-track, in the order they were made.
    std::vector<std::unique_ptr<SVxEngineTransition>> transitions;
};
