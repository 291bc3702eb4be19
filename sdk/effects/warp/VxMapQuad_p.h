#pragma once

#include "SQelVertexLayout.h"

#include <array>

// A full-screen strip that reads the input and a second picture (a map or a pattern), each upright
// on screen whichever way its texture stores its rows: vertices of (pos, texCoord, mapTexCoord),
// stride 24, at locations 0, 1 and 2, as the "SetAlphaCommon" vertex stage takes them.
SQelVertexLayout VxMapQuadLayout();

// The four corners (-1, 1), (-1, -1), (1, 1), (1, -1) in strip order; a rendered texture's v runs
// from 1 at the top, an uploaded one's from 0.
std::array<float, 24> VxMapQuadVertices(bool inputRendered, bool mapRendered);
