#pragma once

#include "CVxStreamingSourceNode_p.h"

// The source of a nested timeline clip: its output is the result of the graph the video processor
// builds for the nested timeline and attaches once it exists. Without one attached it renders its
// input like a plain source. The nested graph is the processor's, not the node's.
class CVxStreamingTimelineSourceNode : public CVxStreamingSourceNode {
public:
    CVxStreamingTimelineSourceNode(CVxStreamingVideoGraph* graph, std::uint32_t trackIndex);

    std::int32_t GetCategory() const override { return VxGraphNodeTimelineSource; }
    std::int32_t GetKind() const override { return VxGraphNodeKindTimelineSource; }
    CVxComPtr<IVxVideoFrame> Render() override;
    // Ready once the nested graph is done, or at once when there will be none.
    bool AreInputsReady() const override;
    // Lets the nested graph render what its sources allow.
    void Prepare() override;

    void AttachNestedGraph(CVxStreamingVideoGraph* nested) { m_nested = nested; }
    void SetNoNestedGraph() { m_noNestedGraph = true; }
    CVxStreamingVideoGraph* NestedGraph() const { return m_nested; }

private:
    CVxStreamingVideoGraph* m_nested = nullptr;
    bool m_noNestedGraph = false;
};
