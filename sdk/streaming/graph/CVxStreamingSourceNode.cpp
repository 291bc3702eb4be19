/*
 * Passes whatever frame was fed into input 0 on as the node's output, without drawing anything of
 * its own.
 */
#include "CVxStreamingSourceNode_p.h"

#include "VxGraphEffectCalls_p.h"

CVxStreamingSourceNode::CVxStreamingSourceNode(CVxStreamingVideoGraph* graph, std::uint32_t trackIndex, bool auxiliary)
    : CVxBaseStreamingGraphNode(graph, 1)
    , m_trackIndex(trackIndex)
    , m_auxiliary(auxiliary)
{
}

CVxComPtr<IVxVideoFrame> CVxStreamingSourceNode::Render()
{
    return VxRetainVideoFrame(InputFrame(0));
}
