#pragma once

#include "CVxByteArray.h"

#include <cstdint>
#include <utility>
#include <vector>

// A program's key: the SHA-1 digest of its final stage sources, concatenated in stage order with
// nothing between them, as 40 lower-case hexadecimal characters. The stage codes are not part of
// the digest.
CVxByteArray QelProgramCacheKey(const std::vector<std::pair<std::int32_t, CVxByteArray>>& stages);
