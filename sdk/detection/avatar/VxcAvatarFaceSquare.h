#pragma once

#include "VxcImageRects.h"

#include <cstdint>

// The square an avatar network looks at for a face rectangle (left, top, right, bottom) in a
// width x height frame: the rectangle squared on its larger side, pushed back inside the frame, and
// aligned for half-resolution chroma (even left and top, odd right and bottom).
SVxcRect VxcSquareAvatarFace(const std::int32_t faceRect[4], int width, int height);
