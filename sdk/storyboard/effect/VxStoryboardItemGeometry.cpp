/*
 * Turns render state and pattern parameters into the plain numbers an item draw consumes: a
 * rectangle, interleaved vertex floats, uniform values and texture coordinates.
 * VxStoryboardPatternCoords yields its pairs in the corner order that VxStoryboardQuadVertices
 * indexes, so the two must change together. VxStoryboardPatternBlock computes the wipe's values,
 * which VxWriteStoryboardPatternBlock then puts into the uniform buffer. Nothing is kept between
 * calls.
 */
#include "VxStoryboardItemGeometry.h"

#include "CVxStoryboardParamSet.h"
#include "CVxTransform.h"

#include <algorithm>
#include <cmath>

SVxRectF VxGroupRect(const CVxStoryboardRenderState& state)
{
    const double proxy = state.inputProxy.den != 0 ? double(state.inputProxy.num) / state.inputProxy.den : 1.0;
    // Zero pixels per unit drops the proxy too and keeps the rectangle's size. With x from -960 to
    // 960, proxy 1/1 and 2 pixels per unit, scale is 0.5 and the result runs from -480 to 480.
    const double scale = state.inputPixelsPerUnit != 0 ? proxy / state.inputPixelsPerUnit : 1.0;
    const double cx = (state.inputRect.left + state.inputRect.right) / 2.0;
    const double cy = (state.inputRect.top + state.inputRect.bottom) / 2.0;
    const double hw = (state.inputRect.right - state.inputRect.left) / 2.0 * scale;
    const double hh = (state.inputRect.top - state.inputRect.bottom) / 2.0 * scale;
    return { float(cx - hw), float(cy + hh), float(cx + hw), float(cy - hh) };
}

std::vector<float> VxStoryboardQuadVertices(const SVxRectF& rect, EVxStoryboardProgram program, bool contentFlipped,
    const std::array<float, 8>& patternCoords, bool alphaFlipped)
{
    struct SCorner {
        float x, y, u, v; // v = 0 on the top edge of an upright texture
        int index;
    };
    const SCorner corners[4] = { { rect.left, rect.top, 0, 0, 0 }, { rect.left, rect.bottom, 0, 1, 1 },
        { rect.right, rect.top, 1, 0, 2 }, { rect.right, rect.bottom, 1, 1, 3 } };
    // Corner and edge offset of each of the 12 vertices.
    const struct {
        int corner;
        // Unit steps outward with y up: the left top corner appears once with (0, 1) for its top
        // edge and once with (-1, 0) for its left edge.
        float dx, dy;
    } order[12] = { { 0, 0, 0 }, { 1, 0, 0 }, { 2, 0, 0 }, { 3, 0, 0 }, { 0, 0, 1 }, { 0, -1, 0 }, { 1, -1, 0 },
        { 1, 0, -1 }, { 2, 0, 1 }, { 2, 1, 0 }, { 3, 1, 0 }, { 3, 0, -1 } };
    const bool hasPattern = program == VxStoryboardDrawMaskedImage || program == VxStoryboardDrawMaskedAlphaImage;
    const bool hasAlpha = program == VxStoryboardDrawAlphaImage || program == VxStoryboardDrawMaskedAlphaImage;
    std::vector<float> out;
    out.reserve(12 * 10);
    // A vertex takes 6 floats, plus 2 with a pattern and 2 with alpha, so the stride is 6, 8 or 10
    // and has to agree with the program's vertex layout.
    for (const auto& vertex : order) {
        const SCorner& c = corners[vertex.corner];
        out.insert(out.end(), { c.x, c.y, vertex.dx, vertex.dy, c.u, contentFlipped ? 1 - c.v : c.v });
        if (hasPattern)
            out.insert(out.end(), { patternCoords[std::size_t(c.index * 2)], patternCoords[std::size_t(c.index * 2 + 1)] });
        if (hasAlpha)
            out.insert(out.end(), { c.u, alphaFlipped ? 1 - c.v : c.v });
    }
    return out;
}

SVxStoryboardPatternBlock VxStoryboardPatternBlock(CVxStoryboardParamSet& pattern, double time, CVxExpressionVarCtx* vars)
{
    const double e = std::max(pattern.GetFloat(CVxString("border"), time, vars), 0.001);
    const double p = pattern.GetFloat(CVxString("progress"), time, vars);
    // Slides a band of width e from just below 0 (progress 0 gives -e to 0) to just above 1
    // (progress 1 gives 1 to 1 + e). Border 0.2 at progress 0.5 gives threshold 0.4, middle 0.5
    // and end 0.6.
    const double f = (e + 1) * p - e;
    const double g = ((e + f) - f) * 0.5;
    const double h = (1 - pattern.GetFloat(CVxString("borderColorSoftness"), time, vars)) * g;
    SVxStoryboardPatternBlock block;
    block.threshold = float(f);
    block.bandMiddle = float((f + (e + f)) * 0.5);
    block.bandEnd = float(e + f);
    const char* const colour[4] = { "borderColorRed", "borderColorGreen", "borderColorBlue", "borderColorAlpha" };
    for (int k = 0; k < 4; ++k)
        block.borderColor[k] = float(pattern.GetFloat(CVxString(colour[k]), time, vars));
    block.hardBorder = float(h);
    // At softness 0, h equals g; the added 0.001 keeps the soft border above the hard one.
    block.softBorder = float(std::max(g, h + 0.001));
    return block;
}

// std140 offsets follow from the order of the writes, so this sequence has to stay that of the
// shader block's members.
void VxWriteStoryboardPatternBlock(const SVxStoryboardPatternBlock& block, CQelStd140Writer& writer)
{
    writer.WriteFloat(block.threshold);
    writer.WriteFloat(block.bandMiddle);
    writer.WriteFloat(block.bandEnd);
    writer.WriteVec4(block.borderColor);
    writer.WriteFloat(block.hardBorder);
    writer.WriteFloat(block.softBorder);
}

std::array<float, 8> VxStoryboardPatternCoords(
    CVxStoryboardParamSet& pattern, double time, bool patternFlipped)
{
    // Read without expression variables, unlike the values of VxStoryboardPatternBlock.
    const auto value = [&](const char* name) { return float(pattern.GetFloat(CVxString(name), time, nullptr)); };
    const float ax = value("anchorX");
    const float ay = value("anchorY");
    // For a flipped pattern v runs upward instead of downward, so rotation and vertical shift
    // change sign.
    const float rotation = patternFlipped ? -value("rotationZ") : value("rotationZ");
    const float ty = patternFlipped ? -value("transY") : value("transY");
    // Mutators act before what is there: the last step is written first.
    CVxTransform m = CVxTransform::fromTranslate(value("transX") + ax, ty + ay);
    if (std::fabs(rotation) > 0.001f)
        m.rotate(rotation);
    m.scale(value("scaleX"), value("scaleY"));
    m.translate(-ax, -ay);
    // Acts on the corners first and turns v into 1 - v: with neutral parameters the left top
    // corner (0, 1) becomes (0, 0).
    if (!patternFlipped) {
        m.translate(0, 1);
        m.scale(1, -1);
    }
    const CVxPointF corners[4] = { { 0, 1 }, { 0, 0 }, { 1, 1 }, { 1, 0 } };
    std::array<float, 8> out {};
    for (int k = 0; k < 4; ++k) {
        const CVxPointF p = m.map(corners[k]);
        out[std::size_t(2 * k)] = p.x;
        out[std::size_t(2 * k + 1)] = p.y;
    }
    return out;
}
