/*
 * Evaluates a text animator description at the track's time and stores the result as numeric
 * animators in the track state. ParseTextAnimatorDesc starts a fresh list, reads the global
 * options into it, then builds one animator per entry from its properties and its selectors, in
 * that order. Numbers are read with the time and the expression variables, while words are matched
 * against keyword tables. The selectors built here are later weighed by
 * CVxTextAnimator::computeGlyphWeights.
 */
#include "VxParseTextAnimatorDesc.h"

#include "CVxMessageLogger.h"
#include "CVxStoryboardParamSet.h"
#include "CVxStoryboardTextAnimatorDesc.h"
#include "EVxTextAnimProperty.h"
#include "SVxTextTrackState.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

struct SKeyword {
    const char* text;
    std::int32_t value;
};

// The value of the keyword that matches exactly, or fallback with "Unkonw <what>" + text +
// "in text animation<where>" logged.
template <std::size_t N>
std::int32_t keywordValue(
    const CVxString& text, const SKeyword (&keywords)[N], std::int32_t fallback, const char* what, const char* where)
{
    for (const SKeyword& keyword : keywords) {
        if (text == CVxLatin1String(keyword.text))
            return keyword.value;
    }
    CVxMessageLogger().error() << "Unkonw " << what << text << "in text animation" << where;
    return fallback;
}

CVxString name(const char* text)
{
    return CVxString(CVxLatin1String(text));
}

// Truncated toward zero, within int32 (a seed beyond it is as arbitrary as any other).
std::int32_t seedOf(double value)
{
    // The negated test also catches NaN, whose conversion to an integer would be undefined. 12.9
    // gives 12, and 3e9 gives 0.
    if (!(std::fabs(value) < 2147483647.0))
        return 0;
    return std::int32_t(value);
}

// Returns a new selector that the caller must hand on, as ParseTextAnimatorDesc does through
// addSelector. Numeric parameters are read with time and variables, but the keywords and
// randomizeOrder are read without them.
CVxTextAnimator::RangeSelector* parseRangeSelector(
    CVxStoryboardParamSet& parameters, double time, CVxExpressionVarCtx* variables)
{
    float start = float(parameters.GetFloat(name("start"), time, variables));
    float end = float(parameters.GetFloat(name("end"), time, variables));
    float offset = float(parameters.GetFloat(name("offset"), time, variables));
    const CVxString units = parameters.GetString(name("units"));
    // Also the result for an unknown unit, after the error is logged. Start, end and offset are
    // then unit positions and are not clamped here.
    std::int32_t unitKind = VxTextAnimIndex;
    // Percentages arrive as fractions of 1. Start 0.25, end 0.8 and offset 0.5 become the range 75
    // to 130, which weighSelector turns into units 7.5 to 13 of a 10-unit text. A range can thus
    // slide past the end of the text.
    if (units == CVxLatin1String("percentage")) {
        // Clamped before the offset is added; the sums are not.
        start = std::clamp(start * 100, 0.0f, 100.0f);
        end = std::clamp(end * 100, 0.0f, 100.0f);
        offset = std::clamp(offset * 100, -100.0f, 100.0f);
        unitKind = VxTextAnimPercentage;
    } else if (!(units == CVxLatin1String("index"))) {
        CVxMessageLogger().error() << "Unkonw units " << units << "in text animation selector";
    }
    auto* selector = new CVxTextAnimator::RangeSelector(offset + start, offset + end);
    selector->units = unitKind;

    // Keywords must be spelled as in the table, "interset" included. Changing one makes
    // descriptions that use it fall back to add.
    static const SKeyword modes[]
        = { { "add", VxTextAnimAdd }, { "subtract", VxTextAnimSubtract }, { "interset", VxTextAnimInterset },
              { "min", VxTextAnimMin }, { "max", VxTextAnimMax }, { "difference", VxTextAnimDifference } };
    selector->mode = keywordValue(parameters.GetString(name("mode")), modes, VxTextAnimAdd, "mode ", " selector");
    static const SKeyword bases[]
        = { { "glyphs", VxTextAnimGlyphs }, { "glyphsExcludingSpaces", VxTextAnimGlyphsExcludingSpaces },
              { "words", VxTextAnimWords }, { "lines", VxTextAnimLines } };
    selector->basedOn
        = keywordValue(parameters.GetString(name("basedOn")), bases, VxTextAnimGlyphs, "units based ", " selector");
    // Not limited here, since computeGlyphWeights clamps the combined weights at the end.
    selector->amount = float(parameters.GetFloat(name("amount"), time, variables));

    static const SKeyword shapes[]
        = { { "square", VxTextAnimSquare }, { "rampUp", VxTextAnimRampUp }, { "rampDown", VxTextAnimRampDown },
              { "triangle", VxTextAnimTriangle }, { "round", VxTextAnimRound }, { "smooth", VxTextAnimSmooth } };
    // Must be set before the smoothness is considered. With the other shapes the selector keeps
    // its initial smoothness and the parameter is not read.
    selector->shape
        = keywordValue(parameters.GetString(name("shape")), shapes, VxTextAnimSquare, "shape ", " selector");
    // Only the square shape has soft edges; an unknown shape is square.
    if (selector->shape == VxTextAnimSquare)
        selector->smoothness = float(parameters.GetFloat(name("smoothness"), time, variables));
    selector->easeHigh = float(parameters.GetFloat(name("easeHigh"), time, variables));
    selector->easeLow = float(parameters.GetFloat(name("easeLow"), time, variables));
    selector->randomizeOrder = parameters.GetBool(name("randomizeOrder"));
    if (selector->randomizeOrder)
        selector->randomSeed = seedOf(parameters.GetFloat(name("randomSeed"), time, variables));
    return selector;
}

} // namespace

void ParseTextAnimatorDesc(
    CVxStoryboardTextAnimatorDesc* description, SVxTextTrackState& trackState, CVxExpressionVarCtx* variables)
{
    // The track state stays as it was, including a list and perspective flag from an earlier call.
    if (!description)
        return;
    // A new list replaces the old one instead of refilling it, because an evaluation may still
    // hold a reference to the previous frame's list.
    trackState.animatorList.reset(new CVxTextAnimatorList(VxAnimatorDescList));
    trackState.perspective = description->enablePerChar3D;
    CVxTextAnimatorList& list = *trackState.animatorList;
    const double time = trackState.time;
    // Without options the list keeps its own defaults: grouping by character and both alignment
    // ratios 0.
    if (CVxStoryboardParamSet* options = description->globalOption.get()) {
        list.anchorPointGrouping
            = ParseAnchorPointGrouping(options->GetString(name("anchorPointGrouping"), time, variables));
        list.groupingAlignmentWidthRatio
            = float(options->GetFloat(name("groupingAlignmentWidthRatio"), time, variables));
        list.groupingAlignmentHeightRatio
            = float(options->GetFloat(name("groupingAlignmentHeightRatio"), time, variables));
    }
    for (const std::unique_ptr<CVxStoryboardTextAnimator>& entry : description->animators) {
        // Without properties the animator would change nothing: its selectors are not even read.
        if (!entry->property)
            continue;
        // The unique_ptr owns the animator while it is being filled. Ownership passes to the list
        // only at the release below.
        auto animator = std::make_unique<CVxTextAnimator>();
        ParseTextAnimProperties(*entry->property, trackState, variables, *animator);
        // The order of the selectors matters: the one at position 0 sets the starting weights and
        // the later ones combine with them by mode.
        for (const std::unique_ptr<CVxStoryboardParamSet>& selector : entry->selectors)
            animator->addSelector(parseRangeSelector(*selector, time, variables));
        list.append(animator.release());
    }
}

void ParseTextAnimProperties(CVxStoryboardParamSet& properties, const SVxTextTrackState& trackState,
    CVxExpressionVarCtx* variables, CVxTextAnimator& animator)
{
    // Everything here is a single number, colours being split into channels. VxTextAnimTransform
    // is left out because it holds a matrix.
    static const SKeyword parameters[] = { { "anchorX", VxTextAnimAnchorX }, { "anchorY", VxTextAnimAnchorY },
        { "anchorZ", VxTextAnimAnchorZ }, { "scaleX", VxTextAnimScaleX }, { "scaleY", VxTextAnimScaleY },
        { "scaleZ", VxTextAnimScaleZ }, { "rotationX", VxTextAnimRotationX }, { "rotationY", VxTextAnimRotationY },
        { "rotationZ", VxTextAnimRotationZ }, { "transX", VxTextAnimTransX }, { "transY", VxTextAnimTransY },
        { "transZ", VxTextAnimTransZ }, { "skew", VxTextAnimSkew }, { "skewAxis", VxTextAnimSkewAxis },
        { "opacity", VxTextAnimOpacity }, { "blurHorizontal", VxTextAnimBlurHorizontal },
        { "blurVertical", VxTextAnimBlurVertical }, { "fillColorRed", VxTextAnimFillColorRed },
        { "fillColorGreen", VxTextAnimFillColorGreen }, { "fillColorBlue", VxTextAnimFillColorBlue },
        { "outlineColorRed", VxTextAnimOutlineColorRed }, { "outlineColorGreen", VxTextAnimOutlineColorGreen },
        { "outlineColorBlue", VxTextAnimOutlineColorBlue } };
    for (const SKeyword& parameter : parameters) {
        const CVxString parameterName = name(parameter.text);
        const double value = properties.GetFloat(parameterName, trackState.time, variables);
        // A value equal to its default is not stored, so the animator carries only what the
        // description changes at this moment. An animated property that passes through its default
        // is absent for that frame. The value is stored as a double.
        if (!properties.IsFloatDefault(parameterName, value))
            animator.setProperty(parameter.value, CVxVariant(value));
    }
}

std::int32_t ParseAnchorPointGrouping(const CVxString& text)
{
    // These values end up in the list's anchorPointGrouping, which decides the centre a glyph
    // turns and scales about.
    static const SKeyword groupings[] = { { "character", VxAnchorCharacter }, { "word", VxAnchorWord },
        { "line", VxAnchorLine }, { "all", VxAnchorAll } };
    return keywordValue(text, groupings, VxAnchorCharacter, "anchor point grouping ", "");
}
