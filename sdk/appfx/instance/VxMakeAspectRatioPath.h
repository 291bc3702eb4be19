#pragma once

#include "CVxString.h"

#include <cstdint>

// The variant of a file for an aspect-ratio index: the index's suffix ("1v1", "9v16", "4v3", "3v4",
// "18v9", "9v18" for 1 to 6) right before the extension. Index 0, other indices and a path without
// a dot (logged) stay unchanged.
CVxString makeAspectRatioPath(const CVxString& path, std::int32_t aspectRatioIndex);
