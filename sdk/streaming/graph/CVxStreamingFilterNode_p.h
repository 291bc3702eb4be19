#pragma once

#include "CVxStreamingModelFilterNode_p.h"

class CVxEngineClip;

// A clip filter: one of the clip's video effects, in its window of the clip's time, at the output
// size or, for raw filters and clips rendered in their own geometry, at the input's.
class CVxStreamingFilterNode : public CVxStreamingModelFilterNode {
public:
    CVxStreamingFilterNode(CVxStreamingVideoGraph* graph, std::uint32_t inputCount, CVxByteArray effectName,
        CVxEngineClip* clip, std::int64_t filterId);

    std::int32_t GetKind() const override { return VxGraphNodeKindClipFilter; }
    void PreRender() override { RunEffectHook(VxFilterPreRenderStep); }
    void PostRender() override { RunEffectHook(VxFilterPostRenderStep); }

protected:
    bool HasModel() const override;
    const char* MissingModelMessage(EVxFilterStep step) const override;
    bool ReadPlan(SVxFilterRenderPlan* plan) override;
    bool FillSettings(IVxEffectSettings* settings) override;
    void PrepareEffectObject(const SVxFilterRenderPlan& plan) override;

private:
    CVxEngineClip* const m_clip;
};
