#include "SVxStickerConstraintTerm.h"

#include <cmath>

namespace {

float measureOf(std::int32_t measure, const SVxRectF& rect)
{
    switch (measure) {
    case SVxStickerConstraintTerm::Left:
        return rect.left;
    case SVxStickerConstraintTerm::Right:
        return rect.right;
    case SVxStickerConstraintTerm::Bottom:
        return rect.bottom;
    case SVxStickerConstraintTerm::Top:
        return rect.top;
    case SVxStickerConstraintTerm::CenterX:
        return (rect.right + rect.left) * 0.5f;
    case SVxStickerConstraintTerm::CenterY:
        return (rect.bottom + rect.top) * 0.5f;
    case SVxStickerConstraintTerm::Width:
        return std::fabs(rect.right - rect.left);
    case SVxStickerConstraintTerm::Height:
        return std::fabs(rect.top - rect.bottom);
    default:
        return 0.0f;
    }
}

float apply(std::int32_t operation, float base, float operand)
{
    switch (operation) {
    case SVxStickerConstraintTerm::Add:
        return base + operand;
    case SVxStickerConstraintTerm::Subtract:
        return base - operand;
    case SVxStickerConstraintTerm::Multiply:
        return base * operand;
    case SVxStickerConstraintTerm::Divide:
        return operand != 0.0f ? base / operand : 0.0f;
    default:
        return 0.0f;
    }
}

} // namespace

float VxEvaluateStickerConstraintTerm(const SVxStickerConstraintTerm& term, const SVxRectF& rect)
{
    const float value = apply(term.operation, measureOf(term.measure, rect), term.operand);
    return std::isfinite(value) ? value : 0.0f;
}
