#pragma once

#include "CVxString.h"

#include <array>
#include <cstdint>
#include <functional>

// The curve text every colour remap curve defaults to, which stands for the identity.
extern const char* const kVxIdentityCurveText;

// The curve written as control-point text ("(x,y)" in threes, VxParseControlPointString.h) sampled
// at x = i / (count - 1) for i = 0 .. count - 1, each value handed to sample with its index; a text
// that gives no curve (empty) hands x itself. count must be at least 2.
void FillCurveTable(
    const CVxString& text, std::uint32_t count, const std::function<void(float value, std::uint32_t index)>& sample);

// The curve's 256-entry byte table: entry i the value at i / 255 clamped to [0, 1] and rounded to
// a byte, the identity for the default text and for text that gives no curve.
using SVxCurveBytes = std::array<std::uint8_t, 256>;
SVxCurveBytes VxCurveBytes(const CVxString& text);
