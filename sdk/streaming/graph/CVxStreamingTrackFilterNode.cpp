/*
 * Fills in the filter steps for an effect that belongs to a track, with the track's callback as
 * the model. ReadPlan looks up the item, tests its window and chooses the geometry; FillSettings
 * then copies the model's values. The track is borrowed and must outlive the node.
 */
#include "CVxStreamingTrackFilterNode_p.h"

#include "CVxStreamingVideoGraph.h"
#include "SVxEngineTrack.h"
#include "SVxTrackCallback.h"
#include "VxGraphEffectCalls_p.h"

CVxStreamingTrackFilterNode::CVxStreamingTrackFilterNode(CVxStreamingVideoGraph* graph, std::uint32_t inputCount,
    CVxByteArray effectName, SVxEngineTrack* track, std::int64_t filterId, bool originalRender)
    : CVxStreamingModelFilterNode(graph, inputCount, std::move(effectName), filterId)
    , m_track(track)
    , m_originalRender(originalRender)
{
}

bool CVxStreamingTrackFilterNode::HasModel() const
{
    return m_track->callback;
}

const char* CVxStreamingTrackFilterNode::MissingModelMessage(EVxFilterStep step) const
{
    if (step == VxFilterPreRenderStep)
        return "PreRender() : Track Callback is missing!";
    if (step == VxFilterPostRenderStep)
        return "PostRender() : Track Callback is missing!";
    return "Callback is missing!";
}

bool CVxStreamingTrackFilterNode::ReadPlan(SVxFilterRenderPlan* plan)
{
    // The window is computed only after getItemInfo has filled in the info it is derived from.
    // Neither call is reached safely without a callback, so HasModel has to hold first.
    if (!m_track->callback->getItemInfo(FilterId(), &plan->info)
        || !VxItemWindow(plan->info, Graph()->StreamTime(), &plan->window))
        return false;
    plan->drawsOverBlankFrame = true;
    plan->setsAspectRatioIndex = true;
    // One flag drives both fields: a track rendered in its clips' own geometry takes aspect ratio
    // and size from the input.
    plan->aspectRatioFromInput = m_originalRender;
    plan->atInputSize = m_originalRender;
    plan->proxyScaleAttribute = VxTrackAttribute(*m_track, "videotrack-proxy-scale");
    plan->geometryMode = Graph()->IsVariantSizeMode() ? kVxGeometryOfEffect : kVxGeometryOfResolution;
    return true;
}

bool CVxStreamingTrackFilterNode::FillSettings(IVxEffectSettings* settings)
{
    // A track's filter renders with whatever values the model could give.
    m_track->callback->applyItemSettings(FilterId(), settings);
    return true;
}
