#pragma once

#include "CVxLightUnknown.h"
#include "IVxVideoFrame.h"

#include <cstdint>
#include <vector>

class CVxBaseStreamingGraphNode;
class CVxStreamingVideoGraph;

enum EVxGraphNodeCategory : std::int32_t {
    VxGraphNodeSource = 0,
    VxGraphNodeEffect = 1,
    VxGraphNodeTimelineSource = 2,
};

enum EVxGraphNodeKind : std::int32_t {
    VxGraphNodeKindSource = 1,
    VxGraphNodeKindTimelineSource = 2,
    // Clip filters and positioners.
    VxGraphNodeKindClipFilter = 3,
    VxGraphNodeKindTransition = 4,
    VxGraphNodeKindTransitionFilter = 5,
    VxGraphNodeKindTrackFilter = 6,
    VxGraphNodeKindTimelineFilter = 7,
    VxGraphNodeKindCompositor = 8,
    VxGraphNodeKindGraphCompositor = 9,
};

// One input of a node: the node that feeds it (not owned), and the frame delivered into it, which
// may stay empty once the slot is ready.
struct SVxGraphInputSlot {
    CVxBaseStreamingGraphNode* upstream = nullptr;
    CVxComPtr<IVxVideoFrame> frame;
    bool ready = false;
};

// A node of a video graph: a fixed number of inputs, the one node whose input its output feeds,
// and a cached output under a key of the timeline's frame cache. The graph owns its nodes; nodes
// point at one another without owning, and a node unhooks its neighbours when it goes. Lives on
// the graph's thread, like the graph.
class CVxBaseStreamingGraphNode {
public:
    CVxBaseStreamingGraphNode(CVxStreamingVideoGraph* graph, std::uint32_t inputCount);
    virtual ~CVxBaseStreamingGraphNode();
    CVxBaseStreamingGraphNode(const CVxBaseStreamingGraphNode&) = delete;
    CVxBaseStreamingGraphNode& operator=(const CVxBaseStreamingGraphNode&) = delete;

    virtual std::int32_t GetCategory() const = 0;
    virtual std::int32_t GetKind() const = 0;
    // This node's output from its input frames, or null.
    virtual CVxComPtr<IVxVideoFrame> Render() = 0;
    // Every input slot is ready.
    virtual bool AreInputsReady() const;

    CVxStreamingVideoGraph* Graph() const { return m_graph; }
    CVxBaseStreamingGraphNode* Downstream() const { return m_downstream; }
    std::uint32_t DownstreamIndex() const { return m_downstreamIndex; }
    std::uint32_t InputCount() const { return std::uint32_t(m_inputs.size()); }
    const SVxGraphInputSlot& Input(std::uint32_t index) const { return m_inputs[index]; }
    IVxVideoFrame* InputFrame(std::uint32_t index) const { return m_inputs[index].frame.get(); }

    // Feeds input index of downstream, when the two differ, this node feeds nothing yet, the index
    // is in range and nothing feeds that input yet.
    bool ConnectTo(CVxBaseStreamingGraphNode* downstream, std::uint32_t index);
    // Stores the frame (may be null) and marks the slot ready; false when the index is out of range
    // or the slot was ready already.
    bool FillInput(std::uint32_t index, CVxComPtr<IVxVideoFrame> frame);
    // Puts a frame into a ready slot in place of the one it holds.
    void ReplaceInputFrame(std::uint32_t index, CVxComPtr<IVxVideoFrame> frame);
    void ReleaseInputFrames();

    // -1 when the node caches nothing.
    std::int64_t CacheKey() const { return m_cacheKey; }
    IVxVideoFrame* CachedFrame() const { return m_cachedFrame.get(); }
    void SetCache(std::int64_t key, CVxComPtr<IVxVideoFrame> frame);

private:
    CVxStreamingVideoGraph* const m_graph;
    CVxBaseStreamingGraphNode* m_downstream = nullptr;
    std::uint32_t m_downstreamIndex = 0;
    std::vector<SVxGraphInputSlot> m_inputs;
    std::int64_t m_cacheKey = -1;
    CVxComPtr<IVxVideoFrame> m_cachedFrame;
};
