/*
 * Mixes the outgoing and incoming frames of a transition at the graph's stream time. Render first
 * replaces missing inputs with black, then asks VxTransitionWindow when the mix runs; before the
 * window it returns input 0 and from its end on input 1. Inside the window RenderMix prepares the
 * effect with progress, model values and running flag. When RenderMix returns null, Render cuts at
 * the middle of the window instead.
 */
#include "CVxStreamingTransitionNode_p.h"

#include "CVxStreamingVideoGraph.h"
#include "IVxVideoGraphProcessor.h"
#include "SVxEngineTransition.h"
#include "SVxTransitionCallback.h"
#include "VxGraphEffectCalls_p.h"
#include "VxPixelFormat.h"
#include "VxPluginEffectInstanceOf.h"
#include "VxVideoEffectHelpers.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

namespace {

constexpr float kMinDurationRatio = 0.05f;
constexpr std::int32_t kStoryboardActiveParam = 500;
constexpr std::int32_t kStoryboard3DActiveParam = 400;

bool named(const CVxByteArray& name, const char* text)
{
    return std::strcmp(name.constData(), text) == 0;
}

} // namespace

// The callback is dereferenced without a test, so callers must have checked it, as Render does.
SVxTransitionWindow VxTransitionWindow(const SVxEngineTransition& transition)
{
    const std::int64_t c = transition.effectIn;
    const std::int64_t d = transition.effectOut;
    const float ratio = transition.callback->getEngineFloat();
    if (ratio == 1.0f)
        return { c, d, transition.callback->getMatchMode() != 0 };
    // A ratio that is not a number counts as the whole length.
    const float limited = std::isnan(ratio) ? 1.0f : std::max(std::min(ratio, 1.0f), kMinDurationRatio);
    // With effectIn 1000, effectOut 2000 and a ratio of 0.5, length is 500 and half is 250, giving
    // the window [1250, 1750). A ratio of 0.01 is raised to 0.05 and gives [1475, 1525). An odd
    // remainder is lost in the halving and makes the window one unit longer than length.
    const std::int64_t length = std::max<std::int64_t>(std::int64_t(double(limited) * double(d - c)), 1);
    const std::int64_t half = (d - c - length) / 2;
    SVxTransitionWindow window { c + half, d - half, true };
    // An empty span would leave start equal to end: 100 to 100 becomes [100, 101). RenderMix
    // divides by this length.
    if (window.end <= window.start)
        window.end = window.start + 1;
    return window;
}

CVxStreamingTransitionNode::CVxStreamingTransitionNode(
    CVxStreamingVideoGraph* graph, const SVxEngineTransition* transition)
    : CVxStreamingEffectNode(graph, 2, transition->effectName)
    , m_transition(transition)
{
}

// An input without a frame shows black.
bool CVxStreamingTransitionNode::FillMissingInputs()
{
    for (std::uint32_t i = 0; i < 2; ++i) {
        if (InputFrame(i))
            continue;
        CVxComPtr<IVxVideoFrame> blank
            = Graph()->Processor()->makeBlackFrame(Graph()->Resolution(), VxPixelFormatTextureRGBA8);
        if (!blank)
            return false;
        // The blank goes into the input slot itself, so the later reads in Render and RenderMix
        // find a frame there.
        ReplaceInputFrame(i, std::move(blank));
    }
    return true;
}

// A transition that cannot draw is a cut at its middle, its failure said once for it.
CVxComPtr<IVxVideoFrame> CVxStreamingTransitionNode::Render()
{
    SVxTransitionCallback* callback = m_transition->callback;
    if (!callback || !FillMissingInputs())
        return nullptr;
    const SVxTransitionWindow window = VxTransitionWindow(*m_transition);
    const std::int64_t t = Graph()->StreamTime();
    if (t < window.start)
        return VxRetainVideoFrame(InputFrame(0));
    if (t >= window.end)
        return VxRetainVideoFrame(InputFrame(1));
    if (CVxComPtr<IVxVideoFrame> mixed = RenderMix(window, t))
        return mixed;
    // Doubling the elapsed time avoids halving an odd length. In [1250, 1750), 1499 gives 498 <
    // 500 and shows input 0; 1500 gives 500 and shows input 1.
    return VxRetainVideoFrame(InputFrame(2 * (t - window.start) < window.end - window.start ? 0 : 1));
}

CVxComPtr<IVxVideoFrame> CVxStreamingTransitionNode::RenderMix(const SVxTransitionWindow& window, std::int64_t t)
{
    SVxTransitionCallback* callback = m_transition->callback;
    IVxVideoGraphProcessor* processor = Graph()->Processor();
    const CVxComPtr<IVxVideoEffect> effect = processor->getOrCreateEffectOf(callback, EffectName());
    SVxEffectInfo info;
    if (!VxReadEffectInfo(effect.get(), &info))
        return nullptr;
    // Render has already excluded times outside the window, so the divisor is positive and
    // progress runs from 0 up to, but not including, 1. At 1500 in [1250, 1750) it is 0.5.
    const double progress = double(t - window.start) / double(window.end - window.start);
    // A plug-in takes its progress through its plug-in instance, not through a parameter.
    const bool plugin = named(EffectName(), "plugin video fx");
    if (plugin) {
        // A plug-in without an instance in the transition's context cannot be told its progress,
        // so the mix is given up before any settings are made.
        if (!WritePluginProgress(progress))
            return nullptr;
    } else if (info.progressParamId == 0) {
        processor->logOnceFor(callback, "Invalid progress parameter id!");
        return nullptr;
    }
    if (!VxTakesSettings(info)) {
        processor->logOnceFor(callback, "Transtion effect has no effect settings!");
        return nullptr;
    }
    const CVxComPtr<IVxEffectSettings> settings = VxNewEffectSettings(effect.get());
    if (!settings)
        return nullptr;
    settings->SetTimes(t, window.start, window.end);
    settings->SetAspectRatioKind(VxAspectRatioIndexOfTimeline(Graph()->Timeline()));
    callback->applySettings(settings.get(), 0);
    // Written after applySettings so that a model value for the same parameter cannot replace the
    // current progress. The running flags below follow it for the same reason.
    if (!plugin)
        settings->SetFloatParam(info.progressParamId, progress);
    // The running flag has a different parameter id depending on the effect, hence the two
    // separate tests. Other effects are not told.
    if (window.active && (named(EffectName(), "storyboard wipe") || named(EffectName(), "graph renderer")))
        settings->SetBooleanParam(kStoryboardActiveParam, true);
    if (window.active && named(EffectName(), "storyboard3d"))
        settings->SetBooleanParam(kStoryboard3DActiveParam, true);
    IVxEffectContext* object = VxNeedsEffectObject(info) ? m_transition->effectContext.get() : nullptr;
    // The gain is set only when exactly one of the two frames is half-float; two frames of the
    // same kind need no matching.
    if (bool(IsHalfFloatGpuFrame(InputFrame(0))) != bool(IsHalfFloatGpuFrame(InputFrame(1))))
        settings->SetSdrToHdrRgbGain(Graph()->SdrToHdrGain());
    std::uint32_t geometryMode = Graph()->IsVariantSizeMode() ? kVxGeometryOfEffect : kVxGeometryOfResolution;
    // Added on top of whichever mode was chosen above, so the graph renderer keeps that choice and
    // also gets the geometry of its inputs.
    if (named(EffectName(), "graph renderer"))
        geometryMode += kVxGeometryOfInputs;
    IVxVideoFrame* pair[2] = { InputFrame(0), InputFrame(1) };
    CVxComPtr<IVxVideoFrame> mixed = VxRenderEffectFrame(
        effect.get(), pair, 2, settings.get(), object, kVxTransitionRenderFlags, Graph()->Resolution(), geometryMode);
    if (!mixed)
        processor->logOnceFor(callback, std::string("Failed to render video transition ") + EffectName().constData());
    return mixed;
}

bool CVxStreamingTransitionNode::WritePluginProgress(double progress)
{
    const CVxRefPtr<CPluxVideoEffectInstance> instance = VxPluginEffectInstanceOf(m_transition->effectContext.get());
    if (!instance)
        return false;
    instance->setProgress(progress);
    return true;
}
