#pragma once

#include "SQelBlendState.h"

#include <cstdint>

class CQelContext;

// The twenty blend modes of layered drawing: 0 none, 1 normal, 2 multiply, 3 subtract, 4 screen,
// 5 add, 6 exclusion, 7 darken, 8 burn, 9 linear burn, 10 lighten, 11 dodge, 12 overlay, 13 soft
// light, 14 hard light, 15 vivid light, 16 pin light, 17 linear light, 18 hard mix, 19 difference.
// Alpha always blends source-over on premultiplied colour.

// Fills the blend state of one colour attachment for the mode and answers the current context
// (may be null). Modes 2 and 7 to 19 take an advanced blend equation, but only where the current
// context blends with it; elsewhere the state keeps blending off and the effect blends in its
// fragment shader (VxBlendModeNeedsShader). A mode outside 0 to 19 sets only the factors and
// operations.
CQelContext* FillBlendStateForMode(std::int32_t mode, SQelBlendState* state);

// Modes 2 and 7 to 19: those of an advanced equation.
bool IsAdvancedBlendMode(std::int32_t mode);

// An advanced mode whose equation the context (may be null) cannot blend with.
bool VxBlendModeNeedsShader(const CQelContext* context, std::int32_t mode);

// RGBA16F (9) for the 16-bit and floating-point colour formats 6 to 13, else RGBA8 (0): the format
// of an intermediate texture drawn from a source texture.
std::int32_t QelRgbaRenderFormatFor(std::int32_t textureFormat);
