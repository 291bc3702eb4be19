#pragma once

#include "SVxBuilderClip.h"
#include "SVxBuilderTransition.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

struct SVxTrackCallback;

// A track of the builder: its clips by sequence in, and the transitions between them.
struct SVxBuilderTrack {
    std::uint32_t index = 0;
    std::map<std::int64_t, SVxBuilderClip> clips;
    std::vector<std::unique_ptr<SVxBuilderTransition>> transitions;
    // Null for audio tracks.
    SVxTrackCallback* callback = nullptr;
};
