#pragma once

#include "SVxProjTimelineSettings.h"

#include <cstdint>

// The checks a timeline's settings pass before one is made, each refusal logged with its message.
// The size limit grows with the context flags 0x1, 0x4 and 0x80; allowUnaligned skips the alignment
// rule (a size change of an existing timeline may ask for that).
bool VxValidateTimelineVideoSize(
    std::uint32_t width, std::uint32_t height, std::uint32_t contextFlags, bool allowUnaligned);
bool VxValidateTimelineFrameRate(const SVxRational& frameRate);
bool VxValidateTimelineAudio(const SVxProjAudioSettings& audio);
