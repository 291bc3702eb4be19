#pragma once

#include "CVxStreamingModelFilterNode_p.h"

struct SVxPanoramicItem;
struct SVxTimelineCallback;

// A timeline item: a timeline video effect, a caption or an animated sticker, over everything
// below it while the stream time lies in its window. A caption tells the processor it is in use
// and may report its values to the graph; a caption or sticker on a panorama is drawn flat in
// its view and then mapped onto the panorama.
class CVxStreamingTimelineFilterNode : public CVxStreamingModelFilterNode {
public:
    CVxStreamingTimelineFilterNode(
        CVxStreamingVideoGraph* graph, std::uint32_t inputCount, CVxByteArray effectName, std::int64_t filterId);

    std::int32_t GetKind() const override { return VxGraphNodeKindTimelineFilter; }

protected:
    bool HasModel() const override;
    const char* MissingModelMessage(EVxFilterStep step) const override;
    bool ReadPlan(SVxFilterRenderPlan* plan) override;
    bool FillSettings(IVxEffectSettings* settings) override;
    void AfterSettingsFilled(IVxEffectSettings* settings, const SVxFilterRenderPlan& plan) override;
    bool RenderReplaced(IVxVideoEffect* effect, IVxEffectSettings* settings, const SVxFilterRenderPlan& plan,
        CVxComPtr<IVxVideoFrame>* output) override;

private:
    SVxTimelineCallback* Callback() const;
    CVxComPtr<IVxVideoFrame> RenderPanoramic(IVxVideoEffect* effect, IVxEffectSettings* settings,
        IVxEffectContext* effectObject, const SVxPanoramicItem& item);

    // Read from the settings of the render in progress.
    bool m_panoramic = false;
};
