#pragma once

#include "CVxByteArray.h"

#include <cstddef>

// The largest model file a detector reads: larger ones are refused before they are read.
constexpr std::size_t kVxcMaxModelFileSize = std::size_t(512) << 20;

// The whole file at path (local 8-bit encoding) into bytes. False when it cannot be opened or read,
// or is larger than kVxcMaxModelFileSize.
bool VxcReadModelFile(const char* path, CVxByteArray* bytes);
