#include "CVxStreamingEffectNode_p.h"

#include <utility>

CVxStreamingEffectNode::CVxStreamingEffectNode(
    CVxStreamingVideoGraph* graph, std::uint32_t inputCount, CVxByteArray effectName)
    : CVxBaseStreamingGraphNode(graph, inputCount)
    , m_effectName(std::move(effectName))
{
}

void CVxStreamingEffectNode::AttachDetectionData(IUnknown* data)
{
    if (data)
        data->AddRef();
    m_detectionData.reset(data);
}
