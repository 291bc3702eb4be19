/*
 * Draws one extra effect of a transition over the mixed frame it receives. Render checks that
 * there is a model and an input, lets RenderExtra try, and falls back to the input when that
 * returns null. The extra index selects the effect name, the settings and the context alike, so
 * the transition's lists must agree in order.
 */
#include "CVxStreamingTransitionFilterNode_p.h"

#include "CVxStreamingVideoGraph.h"
#include "IVxVideoGraphProcessor.h"
#include "SVxEngineTransition.h"
#include "SVxTransitionCallback.h"
#include "VxGraphEffectCalls_p.h"
#include "VxVideoEffectHelpers.h"

#include <string>

CVxStreamingTransitionFilterNode::CVxStreamingTransitionFilterNode(
    CVxStreamingVideoGraph* graph, const SVxEngineTransition* transition, std::uint32_t extraIndex)
    : CVxStreamingEffectNode(graph, 1, transition->extraEffectNames[extraIndex])
    , m_transition(transition)
    , m_extraIndex(extraIndex)
{
}

// An extra effect that cannot draw leaves the mix as it was, its failure said once for it.
CVxComPtr<IVxVideoFrame> CVxStreamingTransitionFilterNode::Render()
{
    IVxVideoFrame* input = InputFrame(0);
    // Without a callback or an input the result is null; the fallback to the input applies only to
    // failures inside RenderExtra.
    if (!m_transition->callback || !input)
        return nullptr;
    if (CVxComPtr<IVxVideoFrame> drawn = RenderExtra(input))
        return drawn;
    return VxRetainVideoFrame(input);
}

CVxComPtr<IVxVideoFrame> CVxStreamingTransitionFilterNode::RenderExtra(IVxVideoFrame* input)
{
    SVxTransitionCallback* callback = m_transition->callback;
    IVxVideoGraphProcessor* processor = Graph()->Processor();
    const CVxComPtr<IVxVideoEffect> effect = processor->getOrCreateEffectOf(callback, EffectName());
    SVxEffectInfo info;
    if (!VxReadEffectInfo(effect.get(), &info))
        return nullptr;
    CVxComPtr<IVxEffectSettings> settings;
    if (VxTakesSettings(info)) {
        settings = VxNewEffectSettings(effect.get());
        if (!settings)
            return nullptr;
        // The extra effect runs over the whole span from effectIn to effectOut, not over the
        // shortened window in which the transition itself mixes.
        settings->SetTimes(Graph()->StreamTime(), m_transition->effectIn, m_transition->effectOut);
        callback->applyExtraEffectSettings(std::int32_t(m_extraIndex), settings.get());
    }
    IVxEffectContext* object = nullptr;
    if (VxNeedsEffectObject(info)) {
        // The list of contexts may be shorter than the list of names: with two contexts, index 2
        // fails here before the list is read. An empty slot counts as a failure too.
        if (m_extraIndex >= m_transition->extraEffectContexts.size()
            || !m_transition->extraEffectContexts[m_extraIndex])
            return nullptr;
        object = m_transition->extraEffectContexts[m_extraIndex].get();
    }
    // The gain is needed only for half-float input, and an effect that takes no settings has
    // nowhere to put it.
    if (settings && IsHalfFloatGpuFrame(input))
        settings->SetSdrToHdrRgbGain(Graph()->SdrToHdrGain());
    const std::uint32_t geometryMode = Graph()->IsVariantSizeMode() ? kVxGeometryOfEffect : kVxGeometryOfResolution;
    CVxComPtr<IVxVideoFrame> drawn
        = VxRenderEffectFrame(effect.get(), &input, 1, settings.get(), object, 0, Graph()->Resolution(), geometryMode);
    if (!drawn)
        processor->logOnceFor(callback, std::string("Failed to render video effect ") + EffectName().constData());
    return drawn;
}
