#pragma once

#include "CVxVariant.h"
#include "VxStringHash.h"

#include <unordered_map>

// Settings and options by hyphenated key ("video-encoder-name", "fps-num"). insert keeps the value
// of a key that is already present.
using CVxSettingsMap = std::unordered_map<CVxString, CVxVariant>;
