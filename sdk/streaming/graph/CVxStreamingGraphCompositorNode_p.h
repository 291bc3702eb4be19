#pragma once

#include "CVxStreamingEffectNode_p.h"
#include "CVxString.h"
#include "IVxEffectContext.h"

#include <vector>

// What the timeline's graph compositor gives the node that hands it all layers.
struct SVxGraphCompositorSetup {
    std::int64_t start = 0;
    std::int64_t end = 0;
    CVxString description;
    CVxString resourceFolder;
    CVxComPtr<IVxEffectContext> effectObject;
    // The track whose detection results the compositor reads.
    std::int32_t detectionTrack = 0;
};

// Hands every layer to the timeline's node-graph effect "graph renderer", each at the index of its
// track, so that tracks without a layer leave empty entries.
class CVxStreamingGraphCompositorNode : public CVxStreamingEffectNode {
public:
    // One track number per input, in input order.
    CVxStreamingGraphCompositorNode(
        CVxStreamingVideoGraph* graph, SVxGraphCompositorSetup setup, std::vector<std::int32_t> trackNumbers);

    std::int32_t GetKind() const override { return VxGraphNodeKindGraphCompositor; }
    CVxComPtr<IVxVideoFrame> Render() override;

    std::int32_t DetectionTrack() const { return m_setup.detectionTrack; }
    const std::vector<std::int32_t>& TrackNumbers() const { return m_trackNumbers; }

private:
    const SVxGraphCompositorSetup m_setup;
    const std::vector<std::int32_t> m_trackNumbers;
};
