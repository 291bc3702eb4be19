/*
 * Copies graph node values into the settings of built-in effects, one method per effect. A method
 * hands a table to the shared binding helper, each row pairing a node value's name with a numeric
 * parameter id, the kind of value and, for a menu, the function that turns its word into an item
 * number. The colour correction builds most of its names from two tables instead, as its values
 * repeat per tone group. Each method ends by setting the node's times from the same local time its
 * values were read for.
 */
#include "CVxGraphImageEffects.h"

#include "CVxGraphEffectInstanceContext.h"
#include "IVxEffectSettings.h"
#include "VxGraphParamBindings.h"

#include <cctype>
#include <string>

namespace {

using K = EVxGraphBinding;

std::uint32_t pageCurlModeItem(const CVxString& word)
{
    // Every word but "turning", an empty one included, falls to item 1.
    return word == CVxLatin1String("turning") ? 0 : 1;
}

std::uint32_t segmentTypeItem(const CVxString& word)
{
    // Item 0 is the fallback: "background" and an unknown word both end there.
    if (word == CVxLatin1String("sky"))
        return 1;
    return word == CVxLatin1String("halfBody") ? 2 : 0;
}

// "horizental" is how older descriptions spell it.
std::uint32_t boxBlurOrientationItem(const CVxString& word)
{
    // Any word other than the three tested here gives 0, and so does an empty one.
    if (word == CVxLatin1String("vertical"))
        return 1;
    return word == CVxLatin1String("horizental") || word == CVxLatin1String("horizontal") ? 2 : 0;
}

std::uint32_t outerGlowBlendingItem(const CVxString& word)
{
    // Matched with case ignored, so "Add" and "ADD" give 0 as well; everything else, an empty word
    // included, gives 1.
    return word.compare(CVxString("add"), Vx::IgnoreCase) == 0 ? 0 : 1;
}

// The twelve values of each colour correction group: the main group's names start in lower case,
// the others with their group's name. The shadow blue gain sits at 2200: 2000 and 2100 are unused.
const char* const kBasicCCValueNames[12] = { "Saturation", "Contrast", "BalanceHue", "BalanceStrength", "MainGain",
    "RedGain", "GreenGain", "BlueGain", "MainOffset", "RedOffset", "GreenOffset", "BlueOffset" };
// The ids run parallel to kBasicCCValueNames: the id at an index belongs to the name at that
// index, so both must be reordered together. For example, index 7 is "BlueGain", which in the
// shadow row gives "shadowBlueGain" and id 2200.
const struct {
    const char* group;
    std::int32_t ids[12];
} kBasicCCGroups[] = {
    { "", { 100, 200, 300, 400, 500, 600, 700, 800, 900, 1000, 1100, 1200 } },
    { "shadow", { 1300, 1400, 1500, 1600, 1700, 1800, 1900, 2200, 2300, 2400, 2500, 2600 } },
    { "midtone", { 2700, 2800, 2900, 3000, 3100, 3200, 3300, 3400, 3500, 3600, 3700, 3800 } },
    { "highlight", { 3900, 4000, 4100, 4200, 4300, 4400, 4500, 4600, 4700, 4800, 4900, 5000 } },
};

// With an empty group the first letter is lowered, so "Saturation" becomes "saturation"; with
// "shadow" the result is "shadowSaturation". The cast to unsigned char is needed because tolower
// is undefined for negative char values other than EOF.
CVxString basicCCValueName(const char* group, const char* value)
{
    std::string name = value;
    if (*group)
        name.insert(0, group);
    else
        name[0] = char(std::tolower(static_cast<unsigned char>(name[0])));
    return CVxString::fromLatin1(name.c_str());
}

} // namespace

void CVxGraphPageCurl::ApplyParamValues(
    CVxGraphEffectInstanceContext* context, const SVxGraphNodeRenderInfo& info, IVxEffectSettings* settings)
{
    // The light colour is bound as three floats, not as one Color: the instance context reads
    // floats at a given time, but colours at time 0.0.
    ApplyGraphParamBindings(context, info.localTime, settings,
        { { "curlMode", 100, K::Menu, pageCurlModeItem }, { "progress", 1300, K::Float },
            { "curlingAngle", 300, K::Float }, { "curlingRadius", 400, K::Float },
            { "lightIsVisible", 1200, K::Boolean }, { "lightColorRed", 500, K::Float },
            { "lightColorGreen", 600, K::Float }, { "lightColorBlue", 700, K::Float },
            { "lightStrength", 800, K::Float }, { "lightRotationX", 900, K::Float },
            { "lightRotationY", 1000, K::Float }, { "lightRotationZ", 1100, K::Float } });
    SetGraphNodeTimes(settings, info.localTime);
}

void CVxGraphLuminanceTransition::ApplyParamValues(
    CVxGraphEffectInstanceContext* context, const SVxGraphNodeRenderInfo& info, IVxEffectSettings* settings)
{
    ApplyGraphParamBindings(context, info.localTime, settings,
        { { "progress", 100, K::Float }, { "softnessAmendment", 200, K::Float }, { "blurRadius", 300, K::Float },
            { "inverse", 400, K::Boolean } });
    SetGraphNodeTimes(settings, info.localTime);
}

void CVxGraphBlendWithMask::ApplyParamValues(
    CVxGraphEffectInstanceContext* context, const SVxGraphNodeRenderInfo& info, IVxEffectSettings* settings)
{
    // The background is a Color row, and the instance context has no timed getter for colours, so
    // it does not change over time.
    ApplyGraphParamBindings(context, info.localTime, settings,
        { { "ignoreBackground", 100, K::Boolean }, { "inverseMask", 200, K::Boolean },
            { "backgroundColor", 300, K::Color } });
    SetGraphNodeTimes(settings, info.localTime);
}

void CVxGraphSegmentation::ApplyParamValues(
    CVxGraphEffectInstanceContext* context, const SVxGraphNodeRenderInfo& info, IVxEffectSettings* settings)
{
    ApplyGraphParamBindings(context, info.localTime, settings,
        { { "segmentType", 100, K::Menu, segmentTypeItem }, { "inverseSegment", 200, K::Boolean },
            { "outputMask", 300, K::Boolean }, { "detectInterval", 400, K::Integer } });
    SetGraphNodeTimes(settings, info.localTime);
}

void CVxGraphSetAlpha::ApplyParamValues(
    CVxGraphEffectInstanceContext* context, const SVxGraphNodeRenderInfo& info, IVxEffectSettings* settings)
{
    // The source colour and its alpha are four Float rows, unlike the single Color row of the mask
    // blend. Ids 100 and 200 are not set by this method.
    ApplyGraphParamBindings(context, info.localTime, settings,
        { { "invertAlpha", 300, K::Boolean }, { "useAlphaChannel", 400, K::Boolean },
            { "useSolidSrcColor", 500, K::Boolean }, { "srcColorRed", 600, K::Float },
            { "srcColorGreen", 700, K::Float }, { "srcColorBlue", 800, K::Float },
            { "srcColorAlpha", 900, K::Float } });
    SetGraphNodeTimes(settings, info.localTime);
}

void CVxGraphGaussianBlur::ApplyParamValues(
    CVxGraphEffectInstanceContext* context, const SVxGraphNodeRenderInfo& info, IVxEffectSettings* settings)
{
    ApplyGraphParamBindings(context, info.localTime, settings, { { "radius", 100, K::Float } });
    SetGraphNodeTimes(settings, info.localTime);
}

void CVxGraphSetSolidAlpha::ApplyParamValues(
    CVxGraphEffectInstanceContext* context, const SVxGraphNodeRenderInfo& info, IVxEffectSettings* settings)
{
    ApplyGraphParamBindings(context, info.localTime, settings, { { "alpha", 100, K::Float } });
    SetGraphNodeTimes(settings, info.localTime);
}

void CVxGraphBoxBlur::ApplyParamValues(
    CVxGraphEffectInstanceContext* context, const SVxGraphNodeRenderInfo& info, IVxEffectSettings* settings)
{
    ApplyGraphParamBindings(context, info.localTime, settings,
        { { "radius", 100, K::Float }, { "orientation", 300, K::Menu, boxBlurOrientationItem } });
    SetGraphNodeTimes(settings, info.localTime);
}

void CVxGraphTransform2D::ApplyParamValues(
    CVxGraphEffectInstanceContext* context, const SVxGraphNodeRenderInfo& info, IVxEffectSettings* settings)
{
    // Rotation about X and Y has ids 310 and 320, between rotationZ at 300 and anchorX at 400, so
    // an id cannot be worked out from a row's position.
    ApplyGraphParamBindings(context, info.localTime, settings,
        { { "scaleX", 100, K::Float }, { "scaleY", 200, K::Float }, { "rotationZ", 300, K::Float },
            { "rotationX", 310, K::Float }, { "rotationY", 320, K::Float }, { "anchorX", 400, K::Float },
            { "anchorY", 500, K::Float }, { "transX", 600, K::Float }, { "transY", 700, K::Float },
            { "opacity", 800, K::Float }, { "refImageCenter", 2400, K::Boolean } });
    SetGraphNodeTimes(settings, info.localTime);
}

void CVxGraphOuterGlow::ApplyParamValues(
    CVxGraphEffectInstanceContext* context, const SVxGraphNodeRenderInfo& info, IVxEffectSettings* settings)
{
    ApplyGraphParamBindings(context, info.localTime, settings,
        { { "blurRadius", 100, K::Float }, { "intensity", 200, K::Float }, { "threshold", 300, K::Float },
            { "color", 400, K::Color }, { "blendingMode", 500, K::Menu, outerGlowBlendingItem } });
    SetGraphNodeTimes(settings, info.localTime);
}

void CVxGraphBasicCC::ApplyParamValues(
    CVxGraphEffectInstanceContext* context, const SVxGraphNodeRenderInfo& info, IVxEffectSettings* settings)
{
    // The id of processTones stands apart from those of the groups, which end at 5000, so it is
    // bound on its own.
    ApplyGraphParamBindings(context, info.localTime, settings, { { "processTones", 6000, K::Boolean } });
    // Four groups of twelve make 48 timed reads per call, each under a name built afresh.
    for (const auto& group : kBasicCCGroups) {
        // A whole group is read before any of it is written; values and ids meet only through the
        // shared index i.
        double values[12];
        for (int i = 0; i < 12; ++i)
            values[i] = context->GetFloat(basicCCValueName(group.group, kBasicCCValueNames[i]), info.localTime);
        for (int i = 0; i < 12; ++i)
            settings->SetFloatParam(group.ids[i], values[i]);
    }
    SetGraphNodeTimes(settings, info.localTime);
}

void CVxGraphMotionTile::ApplyParamValues(
    CVxGraphEffectInstanceContext* context, const SVxGraphNodeRenderInfo& info, IVxEffectSettings* settings)
{
    // The rows are not in id order: mirrorEdges at 700 follows phase at 800. The id in the row,
    // not its place, names the target.
    ApplyGraphParamBindings(context, info.localTime, settings,
        { { "centerX", 100, K::Float }, { "centerY", 200, K::Float }, { "tileWidth", 300, K::Float },
            { "tileHeight", 400, K::Float }, { "outputWidth", 500, K::Float }, { "outputHeight", 600, K::Float },
            { "phase", 800, K::Float }, { "mirrorEdges", 700, K::Boolean },
            { "horizontalPhaseShift", 900, K::Boolean } });
    SetGraphNodeTimes(settings, info.localTime);
}
