#pragma once

#include "CVxStreamingEffectNode_p.h"

struct SVxEngineTransition;

// The window in which a transition mixes and whether the effect is told it is running.
struct SVxTransitionWindow {
    std::int64_t start = 0;
    std::int64_t end = 0;
    bool active = false;
};

// [effectIn, effectOut) shortened about its middle by the duration ratio (limited to 0.05..1); a
// ratio of exactly 1 keeps it whole and takes the active flag from the model.
SVxTransitionWindow VxTransitionWindow(const SVxEngineTransition& transition);

// Mixes input 0 (the outgoing clip's chain) into input 1 (the incoming one) by the transition's
// progress at the stream time; one whose effect cannot draw cuts from one to the other at its middle.
class CVxStreamingTransitionNode : public CVxStreamingEffectNode {
public:
    CVxStreamingTransitionNode(CVxStreamingVideoGraph* graph, const SVxEngineTransition* transition);

    std::int32_t GetKind() const override { return VxGraphNodeKindTransition; }
    CVxComPtr<IVxVideoFrame> Render() override;

private:
    bool FillMissingInputs();
    // Null when the effect cannot draw.
    CVxComPtr<IVxVideoFrame> RenderMix(const SVxTransitionWindow& window, std::int64_t t);
    // Into the plug-in instance of the transition's context; false without one.
    bool WritePluginProgress(double progress);

    const SVxEngineTransition* const m_transition;
};
