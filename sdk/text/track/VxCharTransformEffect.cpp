/*
 * Computes the transform a character gets from a transform effect, and how strongly the effect
 * acts on it by position. EvaluateCharTransformEffect composes move, in-plane turn and scale about
 * an anchor, then adds the turn in depth flattened to the plane. CharValueMultiplier yields a
 * factor of the kind it takes as multiplier.
 */
#include "VxCharTransformEffect.h"

#include "CVxMatrix4x4.h"
#include "CVxPointF.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

CVxPointF anchorOf(int mode, const SVxRectF& charRect, const SVxRectF& lineRect, const SVxRectF& textRect)
{
    const auto centreX = [](const SVxRectF& r) { return (r.left + r.right) / 2; };
    const auto centreY = [](const SVxRectF& r) { return (r.top + r.bottom) / 2; };
    // Modes 1 to 4 take an edge middle of the character, 5 to 9 the centre or an edge middle of
    // the line, 10 to 13 a corner of the text; other values give the character's centre.
    switch (mode) {
    case 1:
        return { charRect.left, centreY(charRect) };
    case 2:
        return { charRect.right, centreY(charRect) };
    case 3:
        return { centreX(charRect), charRect.bottom };
    case 4:
        return { centreX(charRect), charRect.top };
    case 5:
        return { centreX(lineRect), centreY(lineRect) };
    case 6:
        return { lineRect.left, centreY(lineRect) };
    case 7:
        return { lineRect.right, centreY(lineRect) };
    case 8:
        return { centreX(lineRect), lineRect.bottom };
    case 9:
        return { centreX(lineRect), lineRect.top };
    case 10:
        return { textRect.left, textRect.top };
    case 11:
        return { textRect.left, textRect.bottom };
    case 12:
        return { textRect.right, textRect.top };
    case 13:
        return { textRect.right, textRect.bottom };
    default:
        return { centreX(charRect), centreY(charRect) };
    }
}

// The plane part of a 3D turn: its x, y and w rows and columns.
CVxTransform planeOf(const CVxMatrix4x4& m)
{
    // The z column can go because the characters lie at z = 0; the w row stays, as it carries the
    // perspective.
    return CVxTransform(m(0, 0), m(1, 0), m(3, 0), m(0, 1), m(1, 1), m(3, 1), m(0, 3),
        m(1, 3), m(3, 3));
}

} // namespace

CVxTransform EvaluateCharTransformEffect(CVxStoryboardParamSet& effect, double time,
    CVxExpressionVarCtx* expressionVariables, const SVxRectF& charRect, const SVxRectF& lineRect,
    const SVxRectF& textRect, double multiplier)
{
    const auto value = [&](const char* name) { return effect.GetFloat(CVxString(name), time, expressionVariables); };
    // The multiplier applies to the scale itself, not to its distance from 1: scaleX 1 with
    // multiplier 1.5 gives 1.5 and counts as scaling.
    const float sx = float(value("scaleX") * multiplier);
    const float sy = float(value("scaleY") * multiplier);
    const float rx = float(value("rotationX"));
    const float ry = float(value("rotationY"));
    const float rz = float(value("rotationZ"));
    const float tx = float(value("transX") * multiplier);
    const float ty = float(value("transY") * multiplier);
    const bool scaling = std::fabs(sx - 1) > 0.001f || std::fabs(sy - 1) > 0.001f;
    const bool turningInPlane = std::fabs(rz) > 0.001f;
    const bool turningInDepth = std::fabs(rx) > 0.001f || std::fabs(ry) > 0.001f;
    // A pure move is the same about any anchor, so the mode is not looked up.
    if (!scaling && !turningInPlane && !turningInDepth)
        return CVxTransform::fromTranslate(tx, ty);

    const CVxPointF anchor
        = anchorOf(effect.GetExtraValue(CVxString("anchorMode")).toInt(), charRect, lineRect, textRect);
    CVxTransform result = CVxTransform::fromTranslate(anchor.x + tx, anchor.y + ty);
    if (turningInPlane)
        result.rotate(rz);
    if (scaling)
        result.scale(sx, sy);
    result.translate(-anchor.x, -anchor.y);
    if (turningInDepth) {
        CVxMatrix4x4 turn;
        // result has already carried the anchor to anchor plus tx, ty, so the depth turn pivots at
        // that point.
        turn.translate(anchor.x + tx, anchor.y + ty, 0);
        turn.rotate(rx, 1, 0, 0);
        turn.rotate(ry, 0, 1, 0);
        turn.translate(-tx - anchor.x, -ty - anchor.y, 0);
        result = result * planeOf(turn);
    }
    return result;
}

double CharValueMultiplier(const CVxStoryboardParamSet& effect, std::int32_t line, std::int32_t glyph,
    std::int32_t glyphCount, std::int32_t lineCount)
{
    const double increment = effect.GetExtraValue(CVxString("valueMultiplierIncreament")).toDouble();
    if (increment == 0)
        return 1;
    const bool alongLine = effect.GetExtraValue(CVxString("valueMultiplierIncreamentMode")).toInt() != 0;
    const std::int32_t position = alongLine ? glyph : line;
    const std::int32_t count = alongLine ? glyphCount : lineCount;
    const std::int32_t centre = count / 2;
    double multiplier = 1;
    // With an odd count the centre needs its own case, as the formula would give it 1 - increment.
    // For increment 0.5, a count of 5 gives 1.5, 1, 1, 1, 1.5 and a count of 4 gives 1.5, 1, 1,
    // 1.5.
    if (count % 2 == 1)
        multiplier = position == centre ? 1 : (std::abs(position - centre) - 1) * increment + 1;
    else
        multiplier = position < centre ? (centre - position - 1) * increment + 1 : (position - centre) * increment + 1;
    // A negative increment can pass below 0 far from the centre: with -0.6, position 0 of 7 comes
    // to -0.2 and is held at 0.
    return std::max(multiplier, 0.0);
}
