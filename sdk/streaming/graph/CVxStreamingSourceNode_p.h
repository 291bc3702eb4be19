#pragma once

#include "CVxBaseStreamingGraphNode_p.h"

// The leaf of a graph that receives the frames of one sub-track: its one input is fed from outside
// the graph, and its output is that frame.
class CVxStreamingSourceNode : public CVxBaseStreamingGraphNode {
public:
    // auxiliary: the sub-track feeds an extra input of an effect rather than a layer.
    CVxStreamingSourceNode(CVxStreamingVideoGraph* graph, std::uint32_t trackIndex, bool auxiliary);

    std::int32_t GetCategory() const override { return VxGraphNodeSource; }
    std::int32_t GetKind() const override { return VxGraphNodeKindSource; }
    CVxComPtr<IVxVideoFrame> Render() override;
    // Called before the graph tests whether the node can render without a fed frame.
    virtual void Prepare() { }

    std::uint32_t TrackIndex() const { return m_trackIndex; }
    bool IsAuxiliary() const { return m_auxiliary; }

private:
    const std::uint32_t m_trackIndex;
    const bool m_auxiliary;
};
