#pragma once

#include <cstdint>

// A compile's audio goes to the writer in whole frames of 1024 samples from the timeline's start, so
// a compile starts at the latest frame boundary at or before the time asked for.
std::int64_t VxAlignCompileStart(std::int64_t start, std::int32_t sampleRate);
