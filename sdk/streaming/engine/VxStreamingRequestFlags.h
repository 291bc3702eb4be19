#pragma once

#include <cstdint>

// Flags of a playback request that the engine itself reads; the others go to the sources as they are.
enum EVxPlaybackFlag : std::int32_t {
    VxPlaybackNoOutputStage = 0x1, // frames and samples are presented as they come
    VxPlaybackLowLatency = 0x8,
    VxPlaybackOutputMode0 = 0x10,
    VxPlaybackOutputMode1 = 0x4000,
    VxPlaybackNoVideo = 0x8000,
    VxPlaybackNoAudio = 0x10000,
};

// Flags of a compile request that the engine reads; the whole word goes to the file writer.
enum EVxCompileFlag : std::int32_t {
    VxCompileSourceFlag20 = 0x100,
    VxCompileSingleFrame = 0x4000,
    VxCompileSourceFlag800 = 0x8000,
    VxCompileSourceFlag1000 = 0x10000,
    // 0x20000, VxCompileFlagSourcesNotStarted: only the file writer starts.
};
