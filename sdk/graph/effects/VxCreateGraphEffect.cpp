/*
 * Turns a parameter template into the graph effect object that runs it. CreateGraphEffect works
 * from the template's name alone: the plug-in prefix is tested first, and other names are looked
 * up in a table of function pointers, each an instantiation of makeGraphEffect for one effect
 * class. The template and the resource manager are passed on as raw pointers, and the caller owns
 * the object that comes back.
 */
#include "VxCreateGraphEffect.h"

#include "CVxGraphCompositors.h"
#include "CVxGraphComputedEffects.h"
#include "CVxGraphImageEffects.h"
#include "CVxGraphParamTemplate.h"
#include "CVxGraphStoryboardEffects.h"
#include "VxGraphEffectNames.h"
#include "VxStringHash.h"

#include <unordered_map>

namespace {

using GraphEffectMaker
    = std::unique_ptr<CVxGraphBaseEffect> (*)(const CVxGraphParamTemplate*, IVxVideoEffectResourceManager*);

// Gives the effect classes one common function signature, so that their makers fit the table's
// pointer type. Effect must be constructible from these two arguments and convert to
// CVxGraphBaseEffect.
template <typename Effect>
std::unique_ptr<CVxGraphBaseEffect> makeGraphEffect(
    const CVxGraphParamTemplate* graphTemplate, IVxVideoEffectResourceManager* hostObject)
{
    return std::make_unique<Effect>(graphTemplate, hostObject);
}

const std::unordered_map<CVxString, GraphEffectMaker>& graphEffectMakers()
{
    // Built on the first call, under the language's guarantee for local statics, and only read
    // later. The keys must equal the template names letter for letter: "boxBlur" is found,
    // "boxblur" is not.
    static const std::unordered_map<CVxString, GraphEffectMaker> makers = {
        { CVxString("storyboard"), makeGraphEffect<CVxGraphStoryboard> },
        { CVxString("storyboard3D"), makeGraphEffect<CVxGraphStoryboard3D> },
        { CVxString("pageCurl"), makeGraphEffect<CVxGraphPageCurl> },
        { CVxString("luminanceTransition"), makeGraphEffect<CVxGraphLuminanceTransition> },
        { CVxString("blendWithMask"), makeGraphEffect<CVxGraphBlendWithMask> },
        { CVxString("segmentation"), makeGraphEffect<CVxGraphSegmentation> },
        { CVxString("compositor"), makeGraphEffect<CVxGraphGpuCompositor> },
        { CVxString("setAlpha"), makeGraphEffect<CVxGraphSetAlpha> },
        { CVxString("gaussianBlur"), makeGraphEffect<CVxGraphGaussianBlur> },
        { CVxString("setSolidAlpha"), makeGraphEffect<CVxGraphSetSolidAlpha> },
        { CVxString("boxBlur"), makeGraphEffect<CVxGraphBoxBlur> },
        { CVxString("transform"), makeGraphEffect<CVxGraphTransform2D> },
        { CVxString("cornerPin"), makeGraphEffect<CVxGraphCornerPin> },
        { CVxString("outerGlow"), makeGraphEffect<CVxGraphOuterGlow> },
        { CVxString("basicCC"), makeGraphEffect<CVxGraphBasicCC> },
        { CVxString("lut"), makeGraphEffect<CVxGraphLut> },
        { CVxString("pixelMotionBlur"), makeGraphEffect<CVxGraphPixelMotionBlur> },
        { CVxString("maskCompositor"), makeGraphEffect<CVxGraphMaskCompositor> },
        { CVxString("motionTile"), makeGraphEffect<CVxGraphMotionTile> },
    };
    return makers;
}

} // namespace

std::unique_ptr<CVxGraphBaseEffect> CreateGraphEffect(
    const CVxGraphParamTemplate* graphTemplate, IVxVideoEffectResourceManager* hostObject)
{
    if (!graphTemplate)
        return nullptr;
    // A plug-in name carries an identifier after its prefix, so it can't be a fixed key and has to
    // be caught before the lookup.
    if (IsPluginGraphEffectName(graphTemplate->name()))
        return std::make_unique<CVxGraphPluginFx>(graphTemplate, hostObject);
    const auto& makers = graphEffectMakers();
    const auto found = makers.find(graphTemplate->name());
    return found == makers.end() ? nullptr : found->second(graphTemplate, hostObject);
}
