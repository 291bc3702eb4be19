#pragma once

#include "SVxRect.h"

#include <cstdint>

// One term of a sticker constraint: a quantity of the sticker's rectangle combined with a constant.
// Plain value.
struct SVxStickerConstraintTerm {
    enum Measure { Left = 0, Right = 1, Bottom = 2, Top = 3, CenterX = 4, CenterY = 5, Width = 6, Height = 7 };
    enum Operation { Add = 0, Subtract = 1, Multiply = 2, Divide = 3 };

    std::int32_t measure;
    std::int32_t operation;
    float operand;
};

// The number the term stands for over rect (y up). An unknown measure reads 0 and an unknown
// operation gives 0 whatever the measure. A result that is not finite, such as a division by 0,
// gives 0 too, so that a bad term never moves the sticker to infinity.
float VxEvaluateStickerConstraintTerm(const SVxStickerConstraintTerm& term, const SVxRectF& rect);
