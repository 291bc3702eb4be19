#include "CVxBaseStreamingGraphNode_p.h"

#include <utility>

CVxBaseStreamingGraphNode::CVxBaseStreamingGraphNode(CVxStreamingVideoGraph* graph, std::uint32_t inputCount)
    : m_graph(graph)
    , m_inputs(inputCount)
{
}

CVxBaseStreamingGraphNode::~CVxBaseStreamingGraphNode()
{
    for (SVxGraphInputSlot& slot : m_inputs) {
        if (slot.upstream)
            slot.upstream->m_downstream = nullptr;
    }
    if (m_downstream)
        m_downstream->m_inputs[m_downstreamIndex].upstream = nullptr;
}

bool CVxBaseStreamingGraphNode::AreInputsReady() const
{
    for (const SVxGraphInputSlot& slot : m_inputs) {
        if (!slot.ready)
            return false;
    }
    return true;
}

bool CVxBaseStreamingGraphNode::ConnectTo(CVxBaseStreamingGraphNode* downstream, std::uint32_t index)
{
    if (!downstream || downstream == this || m_downstream || index >= downstream->InputCount()
        || downstream->m_inputs[index].upstream)
        return false;
    m_downstream = downstream;
    m_downstreamIndex = index;
    downstream->m_inputs[index].upstream = this;
    return true;
}

bool CVxBaseStreamingGraphNode::FillInput(std::uint32_t index, CVxComPtr<IVxVideoFrame> frame)
{
    if (index >= InputCount() || m_inputs[index].ready)
        return false;
    m_inputs[index].frame = std::move(frame);
    m_inputs[index].ready = true;
    return true;
}

void CVxBaseStreamingGraphNode::ReplaceInputFrame(std::uint32_t index, CVxComPtr<IVxVideoFrame> frame)
{
    m_inputs[index].frame = std::move(frame);
}

void CVxBaseStreamingGraphNode::ReleaseInputFrames()
{
    for (SVxGraphInputSlot& slot : m_inputs)
        slot.frame.reset();
}

void CVxBaseStreamingGraphNode::SetCache(std::int64_t key, CVxComPtr<IVxVideoFrame> frame)
{
    m_cacheKey = key;
    m_cachedFrame = std::move(frame);
}
