#pragma once

#include "CVxByteArray.h"

#include <array>

// The morph-target names of the 58 expression weights of a detected face, by weight index: what a
// 3D model calls the shape that weight drives. Built once, on first use, and never changed.
const std::array<CVxByteArray, 58>& avatarBlendShapeNames();
