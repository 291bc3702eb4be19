#pragma once

#include "CVxStreamingEffectNode_p.h"

struct SVxEngineTransition;

// One of the extra effects a packaged transition adds, over the transition's output; one that
// cannot draw leaves the output as it was.
class CVxStreamingTransitionFilterNode : public CVxStreamingEffectNode {
public:
    CVxStreamingTransitionFilterNode(
        CVxStreamingVideoGraph* graph, const SVxEngineTransition* transition, std::uint32_t extraIndex);

    std::int32_t GetKind() const override { return VxGraphNodeKindTransitionFilter; }
    CVxComPtr<IVxVideoFrame> Render() override;

private:
    // Null when the effect cannot draw.
    CVxComPtr<IVxVideoFrame> RenderExtra(IVxVideoFrame* input);

    const SVxEngineTransition* const m_transition;
    const std::uint32_t m_extraIndex;
};
