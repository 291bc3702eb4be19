#pragma once

#include "VxUnknown.h"

#include <cstdint>

// The kinds of engine clip the video source reads.
enum EVxSourceClipKind : std::int32_t { VxSourceVideoClip = 0, VxSourceImageClip = 1, VxSourceNestedTimelineClip = 3 };

// Bits of a playback request's source flags that the video source reads.
enum EVxSourcePlaybackFlag : std::int32_t {
    VxSourcePlaybackNoPreloader = 0x40,
    // Fast clips decode only the key frames and cued frames they can keep up with.
    VxSourcePlaybackKeyframeCues = 0x200,
    VxSourcePlaybackExactFrames = 0x400,
    // Host frames where a clip needs host pixels.
    VxSourcePlaybackHostFrames = 0x800,
    VxSourcePlaybackHighPrecision = 0x2000,
    VxSourcePlaybackNoFrameDropping = 0x4000,
};

// Bits of a seek request's source flags that the video source reads.
enum EVxSourceSeekFlag : std::int32_t {
    // The caller waits for the notice that preloading is over, even for a seek that is not served.
    VxSourceSeekAwaitsPreloading = 0x1,
    // The frame of exactly the time, not one within 10 ms of it.
    VxSourceSeekExact = 0x8,
    VxSourceSeekPrefetch = 0x20,
    // Also turns the preloader off, as the playback bit of that value does.
    VxSourceSeekExactFrames = 0x40,
    VxSourceSeekHostFrames = 0x100,
    VxSourceSeekHighPrecision = 0x200,
};

// The bit that a seek and a playback spell differently.
constexpr std::int32_t VxSourceFlagFor(bool seeking, EVxSourceSeekFlag seek, EVxSourcePlaybackFlag playback)
{
    return seeking ? std::int32_t(seek) : std::int32_t(playback);
}

// Bits of an engine timeline's engine flags.
enum EVxSourceTimelineFlag : std::int32_t {
    // Clips read with the high-precision flags of their request kind.
    VxSourceTimelineHighPrecision = 0x1,
    // Variant size mode: clips are laid out by their reference images.
    VxSourceTimelineReferenceImage = 0x2,
};

// {BB15F3D2-3E2A-4F65-8029-E62033E789BA}: the host frame that a GPU source frame carries along.
inline constexpr IID kVxAttachedHostFrameIID
    = { 0xBB15F3D2, 0x3E2A, 0x4F65, { 0x80, 0x29, 0xE6, 0x20, 0x33, 0xE7, 0x89, 0xBA } };
