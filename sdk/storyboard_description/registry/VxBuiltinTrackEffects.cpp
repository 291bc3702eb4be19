// The effects of tracks (2D registries only) and the parts of text animators (every registry).
#include "VxBuiltinEffectTable_p.h"

namespace {

// The anchor starts at 0.5, not at 0 as in kTransformParams, so the two sets of defaults can't be
// swapped. Rotation is about z only, and border stops at 0.5 where the other border rows run to 1.
const SVxBuiltinParam kAlphaPatternParams[] = {
    VxStringParam("source", 2),
    VxStringParam("alphaChannelSource", 2),
    VxFloatParam("progress", 0, 0, 1),
    VxFloatParam("border", 0, 0, 0.5),
    VxFloatParam("borderColorRed", 0, 0, 1),
    VxFloatParam("borderColorGreen", 0, 0, 1),
    VxFloatParam("borderColorBlue", 0, 0, 1),
    VxFloatParam("borderColorAlpha", 0, 0, 1),
    VxFloatParam("borderColorSoftness", 0, 0, 1),
    VxFloatParam("anchorX", 0.5, -1000000, 1000000),
    VxFloatParam("anchorY", 0.5, -1000000, 1000000),
    VxFloatParam("scaleX", 1, -1000, 1000),
    VxFloatParam("scaleY", 1, -1000, 1000),
    VxFloatParam("rotationZ", 0, -3600000, 3600000),
    VxFloatParam("transX", 0, -1000000, 1000000),
    VxFloatParam("transY", 0, -1000000, 1000000),
    VxBooleanParam("intuitiveTransform", false),
};

// The defaults leave a track as it is: scale 1, opacity 1 and zero for the rest. Rotation covers
// three axes, while position, anchor and scale have only x and y.
const SVxBuiltinParam kTransformParams[] = {
    VxFloatParam("anchorX", 0, -1000000, 1000000),
    VxFloatParam("anchorY", 0, -1000000, 1000000),
    VxFloatParam("scaleX", 1, -1000, 1000),
    VxFloatParam("scaleY", 1, -1000, 1000),
    VxFloatParam("rotationX", 0, -3600000, 3600000),
    VxFloatParam("rotationY", 0, -3600000, 3600000),
    VxFloatParam("rotationZ", 0, -3600000, 3600000),
    VxFloatParam("transX", 0, -1000000, 1000000),
    VxFloatParam("transY", 0, -1000000, 1000000),
    VxFloatParam("opacity", 1, 0, 1),
};

// A scale of 1 keeps the original speed; the minimum of 0 rules out negative scales.
const SVxBuiltinParam kTimeRemapParams[] = {
    VxFloatParam("scale", 1, 0, 1000),
};

// The default word here is the singular "character", whereas basedOn in
// kTextAnimRangeSelectorParams uses "characters". The two spellings are separate values.
const SVxBuiltinParam kTextAnimOptionParams[] = {
    VxStringParam("anchorPointGrouping", 4, "character"),
    VxFloatParam("groupingAlignmentWidthRatio", 0, -10000, 10000),
    VxFloatParam("groupingAlignmentHeightRatio", 0, -10000, 10000),
};

// Skew stops at 70 either way, short of the 90 degrees at which a shear grows without bound. Text
// starts with a white fill and a black outline. The blur rows start at 1, while those of
// kTextBlurParams start at 0.
const SVxBuiltinParam kTextAnimPropertyParams[] = {
    VxFloatParam("anchorX", 0, -1000000, 1000000),
    VxFloatParam("anchorY", 0, -1000000, 1000000),
    VxFloatParam("anchorZ", 0, -1000000, 1000000),
    VxFloatParam("scaleX", 1, -1000, 1000),
    VxFloatParam("scaleY", 1, -1000, 1000),
    VxFloatParam("scaleZ", 1, -1000, 1000),
    VxFloatParam("rotationX", 0, -3600000, 3600000),
    VxFloatParam("rotationY", 0, -3600000, 3600000),
    VxFloatParam("rotationZ", 0, -3600000, 3600000),
    VxFloatParam("transX", 0, -1000000, 1000000),
    VxFloatParam("transY", 0, -1000000, 1000000),
    VxFloatParam("transZ", 0, -1000000, 1000000),
    VxFloatParam("skew", 0, -70, 70),
    VxFloatParam("skewAxis", 0, -1000000, 1000000),
    VxFloatParam("opacity", 1, 0, 1),
    VxFloatParam("fillColorRed", 1, 0, 1),
    VxFloatParam("fillColorGreen", 1, 0, 1),
    VxFloatParam("fillColorBlue", 1, 0, 1),
    VxFloatParam("outlineColorRed", 0, 0, 1),
    VxFloatParam("outlineColorGreen", 0, 0, 1),
    VxFloatParam("outlineColorBlue", 0, 0, 1),
    VxStringParam("trackingType", 4, "beforeAndAfter"),
    VxFloatParam("trackingAmount", 0, -100000, 100000),
    VxFloatParam("blurHorizontal", 1, 0, 1000),
    VxFloatParam("blurVertical", 1, 0, 1000),
};

// The default start of 0 and end of 1 go with units of "percentage", so a share of the text is
// written as a fraction: 0.5 for half, not 50. A negative amount, down to -1, reverses the
// selector's influence.
const SVxBuiltinParam kTextAnimRangeSelectorParams[] = {
    VxStringParam("mode", 4, "add"),
    VxFloatParam("amount", 1, -1, 1),
    VxStringParam("units", 4, "percentage"),
    VxStringParam("basedOn", 4, "characters"),
    VxFloatParam("start", 0, 0, 10000),
    VxFloatParam("end", 1, 0, 10000),
    VxFloatParam("offset", 0, -10000, 10000),
    VxStringParam("shape", 4, "square"),
    VxFloatParam("smoothness", 1, 0, 1),
    VxFloatParam("easeHigh", 0, -1, 1),
    VxFloatParam("easeLow", 0, -1, 1),
    VxBooleanParam("randomizeOrder", false),
    VxFloatParam("randomSeed", 0, 0, 10000),
};

// Both blurs start at 0, so the part has no effect until one is set.
const SVxBuiltinParam kTextBlurParams[] = {
    VxFloatParam("blurX", 0, 0, 1000),
    VxFloatParam("blurY", 0, 0, 1000),
};

// The numbers jump from 2 to 14 because kSceneEntries uses those between. Rows of two kinds share
// this table, so a reader has to go by the kind to tell a track effect from a text animator part.
const SVxBuiltinEffect kTrackEntries[] = {
    { 0, VxStoryboardTrackEffect, "alphaPattern", kAlphaPatternParams },
    { 1, VxStoryboardTrackEffect, "transform", kTransformParams },
    { 2, VxStoryboardTrackEffect, "timeRemap", kTimeRemapParams },
    { 14, VxStoryboardTextAnimatorPart, "textAnimOption", kTextAnimOptionParams },
    { 15, VxStoryboardTextAnimatorPart, "textAnimProperty", kTextAnimPropertyParams },
    { 16, VxStoryboardTextAnimatorPart, "textAnimRangeSelector", kTextAnimRangeSelectorParams },
    { 17, VxStoryboardTextAnimatorPart, "textBlur", kTextBlurParams },
};

} // namespace

SVxBuiltinEffectList VxBuiltinTrackEffects()
{
    // The division gives the number of rows, 7 at present, and follows the table when it grows.
    return { kTrackEntries, int(sizeof kTrackEntries / sizeof kTrackEntries[0]) };
}
