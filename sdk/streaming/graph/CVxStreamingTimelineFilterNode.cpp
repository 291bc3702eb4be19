/*
 * Supplies the timeline-specific steps of a filter render, all keyed by the filter id and answered
 * by the timeline's callback. ReadPlan decides whether the item shows at the stream time,
 * FillSettings copies the model's values, and AfterSettingsFilled corrects the times and reads
 * back what those values imply. The panoramic flag it leaves in m_panoramic is what RenderReplaced
 * later tests.
 */
#include "CVxStreamingTimelineFilterNode_p.h"

#include "CVxEngineTimeline.h"
#include "CVxStreamingVideoGraph.h"
#include "IVxEffectSettings.h"
#include "IVxVideoGraphProcessor.h"
#include "SVxTimelineCallback.h"
#include "VxGraphEffectCalls_p.h"

#include <utility>

namespace {

constexpr std::int32_t kCaptionPanoramicParam = 910;
constexpr std::int32_t kCaptionReportsValuesParam = 610;
constexpr std::int32_t kCaptionValueParams[] = { 710, 720, 730, 740, 750, 800, 900 };
constexpr std::int32_t kStickerPanoramicParam = 1910;

} // namespace

CVxStreamingTimelineFilterNode::CVxStreamingTimelineFilterNode(
    CVxStreamingVideoGraph* graph, std::uint32_t inputCount, CVxByteArray effectName, std::int64_t filterId)
    : CVxStreamingModelFilterNode(graph, inputCount, std::move(effectName), filterId)
{
}

SVxTimelineCallback* CVxStreamingTimelineFilterNode::Callback() const
{
    return Graph()->Timeline().timelineCallback();
}

bool CVxStreamingTimelineFilterNode::HasModel() const
{
    return Callback();
}

const char* CVxStreamingTimelineFilterNode::MissingModelMessage(EVxFilterStep) const
{
    return "Timeline call is missing!";
}

bool CVxStreamingTimelineFilterNode::ReadPlan(SVxFilterRenderPlan* plan)
{
    // The callback is used without a null test here, so HasModel must have answered true first.
    SVxTimelineCallback* callback = Callback();
    if (!callback->getItemInfo(FilterId(), &plan->info))
        return false;
    // Admission comes before the window test, so a caption is announced even at a stream time
    // outside its window.
    if (plan->info.caption)
        Graph()->Processor()->admitCaptionContext(FilterId(), callback);
    if (!VxItemWindow(plan->info, Graph()->StreamTime(), &plan->window))
        return false;
    plan->drawsOverBlankFrame = true;
    plan->geometryMode = kVxGeometryOfResolution;
    // Cleared for each plan because AfterSettingsFilled sets it only for stickers and captions; a
    // value from an earlier render would otherwise linger.
    m_panoramic = false;
    return true;
}

bool CVxStreamingTimelineFilterNode::FillSettings(IVxEffectSettings* settings)
{
    return Callback()->applyItemSettings(FilterId(), settings);
}

void CVxStreamingTimelineFilterNode::AfterSettingsFilled(IVxEffectSettings* settings, const SVxFilterRenderPlan& plan)
{
    // The model's values may carry times of their own; the item renders in its window.
    settings->SetTimes(plan.window.renderTime, plan.window.start, plan.window.end);
    if (plan.info.sticker) {
        m_panoramic = settings->GetBooleanParam(kStickerPanoramicParam);
        return;
    }
    if (!plan.info.caption)
        return;
    m_panoramic = settings->GetBooleanParam(kCaptionPanoramicParam);
    if (!settings->GetBooleanParam(kCaptionReportsValuesParam))
        return;
    SVxCaptionValues values {};
    // The loop is bounded by the size of SVxCaptionValues, so kCaptionValueParams needs an id for
    // each slot, in the same order.
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = float(settings->GetFloatParam(kCaptionValueParams[i]));
    Graph()->SetCaptionValues(values);
}
