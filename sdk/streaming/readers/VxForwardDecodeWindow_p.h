#pragma once

#include "CVxSettingsMap.h"
#include "SVxRational.h"

#include <cstdint>

// How far ahead of the current frame a video reader decodes on instead of seeking, in microseconds:
// half the key-frame interval that the "key-interval" setting gives in frames, at the frame rate;
// one second without a positive setting or a usable rate.
std::int64_t VxForwardDecodeWindow(const CVxSettingsMap& settings, const SVxRational& frameRate);
