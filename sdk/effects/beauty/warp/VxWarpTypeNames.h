#pragma once

#include "CVxString.h"

#include <cstdint>

// The bit value of a warp by its exact name ("general" 1, "eyeSizeWarp" 2, ... "philtrumLengthWarp"
// 0x400000); 0 for a name that is none.
std::int32_t warpTypeFromName(const CVxString& name);
