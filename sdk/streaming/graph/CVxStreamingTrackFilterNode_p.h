#pragma once

#include "CVxStreamingModelFilterNode_p.h"

struct SVxEngineTrack;

// A track filter: one of a track's effects, over the track's layer (or, for a composite-stage
// filter, over the composite up to it) while the stream time lies in its window.
class CVxStreamingTrackFilterNode : public CVxStreamingModelFilterNode {
public:
    // originalRender: the track renders in its clips' own geometry.
    CVxStreamingTrackFilterNode(CVxStreamingVideoGraph* graph, std::uint32_t inputCount, CVxByteArray effectName,
        SVxEngineTrack* track, std::int64_t filterId, bool originalRender);

    std::int32_t GetKind() const override { return VxGraphNodeKindTrackFilter; }
    void PreRender() override { RunEffectHook(VxFilterPreRenderStep); }
    void PostRender() override { RunEffectHook(VxFilterPostRenderStep); }

protected:
    bool HasModel() const override;
    const char* MissingModelMessage(EVxFilterStep step) const override;
    bool ReadPlan(SVxFilterRenderPlan* plan) override;
    bool FillSettings(IVxEffectSettings* settings) override;

private:
    SVxEngineTrack* const m_track;
    const bool m_originalRender;
};
