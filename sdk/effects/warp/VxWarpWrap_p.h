#pragma once

#include "CVxString.h"

#include <cstdint>

// The sampler wrap (EQelWrap) a wrap-mode name asks for: "clamp", "repeat" or "mirror", compared
// without regard to case; any other text takes otherwise.
std::int32_t VxWrapByName(const CVxString& name, std::int32_t otherwise);

// The wrap the current device can sample with: textures of any size repeat only where the device
// supports it (feature 14), elsewhere the repeating wraps clamp to the edge.
std::int32_t VxSupportedWrap(std::int32_t wrap);
