#include "CVxStreamingTransitionFilterNode_p.h"

#include "CVxStreamingVideoGraph.h"
#include "IVxVideoGraphProcessor.h"
#include "SVxEngineTransition.h"
#include "SVxTransitionCallback.h"
#include "VxGraphEffectCalls_p.h"
#include "VxVideoEffectHelpers.h"

CVxStreamingTransitionFilterNode::CVxStreamingTransitionFilterNode(
    CVxStreamingVideoGraph* graph, const SVxEngineTransition* transition, std::uint32_t extraIndex)
    : CVxStreamingEffectNode(graph, 1, transition->extraEffectNames[extraIndex])
    , m_transition(transition)
    , m_extraIndex(extraIndex)
{
}

CVxComPtr<IVxVideoFrame> CVxStreamingTransitionFilterNode::Render()
{
    SVxTransitionCallback* callback = m_transition->callback;
    IVxVideoFrame* input = InputFrame(0);
    if (!callback || !input)
        return nullptr;
    const CVxComPtr<IVxVideoEffect> effect = Graph()->Processor()->getOrCreateEffect(EffectName());
    SVxEffectInfo info;
    if (!VxReadEffectInfo(effect.get(), &info))
        return nullptr;
    CVxComPtr<IVxEffectSettings> settings;
    if (VxTakesSettings(info)) {
        settings = VxNewEffectSettings(effect.get());
        if (!settings)
            return nullptr;
        settings->SetTimes(Graph()->StreamTime(), m_transition->effectIn, m_transition->effectOut);
        callback->applyExtraEffectSettings(std::int32_t(m_extraIndex), settings.get());
    }
    IVxEffectContext* object = nullptr;
    if (VxNeedsEffectObject(info)) {
        if (m_extraIndex >= m_transition->extraEffectContexts.size()
            || !m_transition->extraEffectContexts[m_extraIndex])
            return nullptr;
        object = m_transition->extraEffectContexts[m_extraIndex].get();
    }
    if (settings && IsHalfFloatGpuFrame(input))
        settings->SetSdrToHdrRgbGain(Graph()->SdrToHdrGain());
    const std::uint32_t geometryMode = Graph()->IsVariantSizeMode() ? kVxGeometryOfEffect : kVxGeometryOfResolution;
    return VxRenderEffectFrame(effect.get(), &input, 1, settings.get(), object, 0, Graph()->Resolution(), geometryMode);
}
