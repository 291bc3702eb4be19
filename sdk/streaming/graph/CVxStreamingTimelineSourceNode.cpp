/*
 * Takes its output from the nested graph when one is attached and from input 0 otherwise.
 * RenderPendingSources calls Prepare, then AreInputsReady, then Render, so a nested graph that
 * completes in Prepare can be used in the same pass.
 */
#include "CVxStreamingTimelineSourceNode_p.h"

#include "CVxStreamingVideoGraph.h"
#include "VxGraphEffectCalls_p.h"

CVxStreamingTimelineSourceNode::CVxStreamingTimelineSourceNode(CVxStreamingVideoGraph* graph, std::uint32_t trackIndex)
    : CVxStreamingSourceNode(graph, trackIndex, false)
{
}

CVxComPtr<IVxVideoFrame> CVxStreamingTimelineSourceNode::Render()
{
    if (m_nested)
        return m_nested->GetResult();
    return VxRetainVideoFrame(InputFrame(0));
}

bool CVxStreamingTimelineSourceNode::AreInputsReady() const
{
    if (m_noNestedGraph)
        return true;
    return m_nested && m_nested->IsDone();
}

void CVxStreamingTimelineSourceNode::Prepare()
{
    if (m_nested && !m_nested->IsDone())
        m_nested->RenderPendingSources();
}
