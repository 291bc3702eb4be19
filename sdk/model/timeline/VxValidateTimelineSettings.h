#pragma once

#include "SVxProjTimelineSettings.h"

#include <cstdint>

// The checks a timeline's settings pass before one is made, each refusal logged with its message.
// The size limit grows with the context flags 0x1, 0x4 and 0x80; allowUnaligned skips the alignment
// rule (a size change of an existing timeline may ask for that).
// The largest width x height of a timeline that a context with these flags accepts.
std::uint64_t VxMaxTimelinePixels(std::uint32_t contextFlags);
bool VxValidateTimelineVideoSize(
    std::uint32_t width, std::uint32_t height, std::uint32_t contextFlags, bool allowUnaligned);
bool VxValidateTimelineFrameRate(const SVxRational& frameRate);
bool VxValidateTimelineAudio(const SVxProjAudioSettings& audio);
