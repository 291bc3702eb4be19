#pragma once

#include "SQelVertexLayout.h"

#include <cstdint>

// One binding of count two-float attributes at consecutive locations, 8 bytes apart: the vertices
// of the shared drawing programs and of the effects that draw textured quads.
SQelVertexLayout VxPairsVertexLayout(std::int32_t count);
