/*
 * Maps graph effect names to the internal names of the built-in effects behind them. One constant
 * array feeds both the hash map used for single lookups and the ordered list of sub-effects, so a
 * new row reaches both. Plug-in nodes stay outside the array, because they all share one built-in
 * effect whatever identifier follows the prefix.
 */
#include "VxGraphEffectNames.h"

#include "VxStringHash.h"

#include <unordered_map>

namespace {

struct SGraphEffectNamePair {
    const char* graphName;
    const char* builtinName;
};

// Row order shows in the result of GetGraphEffectSubEffectNames. The two columns often differ in
// more than spacing: "transform" maps to "gpu_transform2d", and "storyboard3D" to a name with a
// small d.
const SGraphEffectNamePair kGraphEffectNamePairs[] = {
    { "storyboard", "storyboard" },
    { "storyboard3D", "storyboard3d" },
    { "pageCurl", "page curl" },
    { "luminanceTransition", "luminance transition" },
    { "blendWithMask", "blend with mask" },
    { "segmentation", "segmentation" },
    { "compositor", "gpu_compositor" },
    { "setAlpha", "set alpha" },
    { "gaussianBlur", "gaussian blur" },
    { "setSolidAlpha", "set solid alpha" },
    { "boxBlur", "box blur" },
    { "transform", "gpu_transform2d" },
    { "cornerPin", "corner pin" },
    { "outerGlow", "outer glow" },
    { "basicCC", "basic cc" },
    { "lut", "lut" },
    { "pixelMotionBlur", "pixel motion blur" },
    { "maskCompositor", "mask compositor" },
    { "motionTile", "motion tile" },
};

const char kGraphEffectPluginBuiltin[] = "plugin video fx";

const std::unordered_map<CVxString, CVxByteArray>& graphEffectBuiltinNames()
{
    // The lambda runs once, on the first call; lookups afterwards share the finished map.
    static const std::unordered_map<CVxString, CVxByteArray> names = [] {
        std::unordered_map<CVxString, CVxByteArray> made;
        for (const SGraphEffectNamePair& pair : kGraphEffectNamePairs)
            made.emplace(CVxString::fromLatin1(pair.graphName), CVxByteArray(pair.builtinName));
        return made;
    }();
    return names;
}

} // namespace

bool IsPluginGraphEffectName(const CVxString& name)
{
    return name.startsWith(CVxLatin1String("plugin:"));
}

CVxByteArray GetGraphEffectBuiltinName(const CVxString& name)
{
    if (IsPluginGraphEffectName(name))
        return CVxByteArray(kGraphEffectPluginBuiltin);
    const auto& names = graphEffectBuiltinNames();
    const auto found = names.find(name);
    return found == names.end() ? CVxByteArray() : found->second;
}

std::vector<CVxByteArray> GetGraphEffectSubEffectNames()
{
    std::vector<CVxByteArray> names;
    for (const SGraphEffectNamePair& pair : kGraphEffectNamePairs)
        names.emplace_back(pair.builtinName);
    // Added by hand, since the plug-in effect has no row in the array.
    names.emplace_back(kGraphEffectPluginBuiltin);
    return names;
}
