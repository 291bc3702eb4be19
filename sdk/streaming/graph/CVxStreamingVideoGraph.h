#pragma once

#include "CVxInPlaceVideoEffectRenderGroupInfo.h"
#include "CVxLightUnknown.h"
#include "IVxVideoFrame.h"
#include "SVxStreamingOperation.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

class CVxBaseStreamingGraphNode;
class CVxEngineClip;
class CVxStreamingEffectNode;
class CVxStreamingSourceNode;
class CVxStreamingTimelineSourceNode;
class CVxStreamingVideoGraph;
class IVxEffectContext;
class IVxEffectSettings;
class IVxVideoEffect;
class IVxVideoGraphProcessor;
struct SVxEngineTrack;
struct SVxEngineTransition;

// The seven values a caption reports to the video processor through the graph that drew it.
using SVxCaptionValues = std::array<float, 7>;

// The graph of nodes that renders one output frame (or one nested timeline's picture of it) of a
// render request: source nodes for the sub-tracks that deliver frames, clip, track and timeline
// filters, positioners, transitions and compositors up to one root. A node renders as soon as all
// its inputs have arrived, hands its output to the one node downstream of it and is destroyed;
// the root's output is the result. The video processor builds a graph per request, feeds it the
// source frames, takes the result and destroys it.
//
// Topics: CVxStreamingVideoGraph.cpp the graph's services, _build.cpp the shape of a segment's
// frame, _push.cpp delivery and rendering, _inplace.cpp the in-place render groups.
//
// Threads: a graph and its nodes live on the video processor's thread and take no locks. GPU frames
// of other threads' contexts that pass through are collected and handed to the processor, which
// synchronises them.
class CVxStreamingVideoGraph {
public:
    using CVxForeignFrames = std::vector<CVxComPtr<IVxVideoFrame>>;

    // The graph of the segment's clips (in sub-track order) for the request, with its empty
    // tracks already fed; null when there is nothing to render.
    static std::unique_ptr<CVxStreamingVideoGraph> Create(IVxVideoGraphProcessor* processor,
        const SVxStreamingOperation& request, const std::vector<CVxEngineClip*>& clips, bool transitionMode);
    ~CVxStreamingVideoGraph();
    CVxStreamingVideoGraph(const CVxStreamingVideoGraph&) = delete;
    CVxStreamingVideoGraph& operator=(const CVxStreamingVideoGraph&) = delete;

    // What the request asked; the graph holds the timeline for its lifetime.
    const SVxStreamingOperation& Request() const { return m_request; }
    std::int64_t GraphId() const { return m_request.graphId; }
    // The top-level graph of the request (set by the processor: a graph of a nested timeline
    // points to its parent's root).
    void SetRootGraph(CVxStreamingVideoGraph* root) { m_rootGraph = root; }
    CVxStreamingVideoGraph* RootGraph() const { return m_rootGraph; }

    // Delivers a source frame to the source of the track. cached: resume from the chain's cached
    // frame instead of rendering up to it. The frames of other threads' contexts this produced go
    // to foreignFrames (with a reference each) when given.
    void FeedSourceFrame(IVxVideoFrame* frame, std::uint32_t trackIndex, bool cached, CVxForeignFrames* foreignFrames);
    // The processor's graph of a nested timeline feeds the timeline source of the track; false when
    // the track has no timeline source.
    bool AttachNestedGraph(std::uint32_t trackIndex, CVxStreamingVideoGraph* nested);
    // The nested timeline of the track has no graph: its source renders its input alone.
    bool MarkNestedGraphMissing(std::uint32_t trackIndex);
    // Gives the detection results of the track's frame to the effects that read them.
    void AttachDetectionData(std::uint32_t trackIndex, IUnknown* data);
    bool NeedsDetectionData(std::uint32_t trackIndex) const;
    // The track's source or a node below it holds a cached frame.
    bool HasCachedFrame(std::uint32_t trackIndex) const;
    // Renders the sources that need no fed frame (nested timelines whose graphs are done); false
    // while some source still waits.
    bool RenderPendingSources();
    bool IsDone() const { return m_done; }
    // The result with a new reference; null before the graph is done or when the root gave none.
    CVxComPtr<IVxVideoFrame> GetResult() const { return m_result; }
    // Runs the post-render steps of a done graph and destroys its remaining nodes; false when the
    // graph is not done.
    bool FinishRendering();
    bool IsPostRenderPending() const { return m_postRenderPending; }
    // The values of the last caption that reported them; false when none did.
    bool GetCaptionValues(SVxCaptionValues* out) const;
    // Every node still alive, for inspection.
    std::vector<const CVxBaseStreamingGraphNode*> Nodes() const;

    // For the nodes of this graph.
    IVxVideoGraphProcessor* Processor() const { return m_processor; }
    const CVxEngineTimeline& Timeline() const { return *m_request.timeline; }
    std::int64_t StreamTime() const { return m_request.streamTime; }
    const SVxVideoResolution& Resolution() const { return m_request.resolution; }
    bool IsVariantSizeMode() const;
    // A seek (one frame) rather than playback or compile.
    bool IsSeek() const { return m_request.grab; }
    std::int32_t RequestFlags() const { return m_request.flags; }
    float SdrToHdrGain() const { return m_request.sdrToHdrGain; }
    void SetCaptionValues(const SVxCaptionValues& values);
    // A GPU frame of another thread's context joins the foreign frames.
    void TrackForeignFrame(IVxVideoFrame* frame);
    // Whether the effect may draw into input in place, within the frame's open group, whose record
    // it then gets through its settings; *target is the frame to draw into.
    bool TryJoinInPlaceGroup(IVxVideoEffect* effect, IVxVideoFrame* input, IVxEffectSettings* settings,
        IVxEffectContext* effectObject, const SVxVideoResolution& resolution, IVxVideoFrame** target);
    // Closes the open group: its recorded draws are committed.
    void CommitInPlaceGroup();

private:
    struct SLayerStack;

    CVxStreamingVideoGraph(
        IVxVideoGraphProcessor* processor, const SVxStreamingOperation& request, bool transitionMode);

    // Building (_build.cpp).
    bool Build(const std::vector<CVxEngineClip*>& layerClips, std::vector<CVxEngineClip*>& auxClips);
    CVxBaseStreamingGraphNode* BuildTransitionMode(
        const std::vector<CVxEngineClip*>& layerClips, std::vector<CVxEngineClip*>& auxClips);
    CVxBaseStreamingGraphNode* BuildNormalMode(const std::vector<CVxEngineClip*>& layerClips,
        std::vector<CVxEngineClip*>& auxClips, std::vector<std::uint32_t>* fedTracks);
    CVxBaseStreamingGraphNode* BuildWithoutClips(std::vector<std::uint32_t>* fedTracks);
    void AddEmptyTrackLayers(
        std::int32_t fromTrack, std::int32_t toTrack, SLayerStack* stack, std::vector<std::uint32_t>* fedTracks);
    CVxBaseStreamingGraphNode* BuildClipChain(CVxEngineClip* clip, std::vector<CVxEngineClip*>& auxClips);
    CVxBaseStreamingGraphNode* BuildLayerChain(
        CVxEngineClip* clip, bool originalRender, std::vector<CVxEngineClip*>& auxClips);
    CVxBaseStreamingGraphNode* BuildTrackFilterChain(SVxEngineTrack* track, bool originalRender, int stage,
        CVxBaseStreamingGraphNode* head, std::vector<CVxEngineClip*>& auxClips, bool* deferred);
    CVxBaseStreamingGraphNode* BuildEmptyTrackFilterNode(SVxEngineTrack* track);
    CVxBaseStreamingGraphNode* BuildCompositorChain(
        const std::vector<CVxBaseStreamingGraphNode*>& layers, const std::vector<std::int32_t>& blendModes);
    CVxBaseStreamingGraphNode* CompositeLayers(const SLayerStack& stack);
    CVxBaseStreamingGraphNode* BlendLayers(const SLayerStack& stack);
    CVxBaseStreamingGraphNode* CreateOriginalRenderPositioner(CVxEngineClip* clip);
    CVxBaseStreamingGraphNode* AppendPositioner(CVxEngineClip* clip, CVxBaseStreamingGraphNode* head);
    CVxBaseStreamingGraphNode* AppendTransition(
        const SVxEngineTransition* transition, CVxBaseStreamingGraphNode* from, CVxBaseStreamingGraphNode* to);
    CVxBaseStreamingGraphNode* AppendTimelineItems(
        CVxBaseStreamingGraphNode* top, std::vector<CVxEngineClip*>& auxClips, bool haveClips);
    void ConnectAuxiliaryInputs(CVxBaseStreamingGraphNode* node, std::int32_t auxiliaryKind, const CVxEngineClip* clip,
        std::int64_t filterId, std::vector<CVxEngineClip*>& auxClips);
    void ApplyARSceneHook(CVxStreamingEffectNode* node);

    // The node set and the source map (CVxStreamingVideoGraph.cpp).
    template <typename Node, typename... Args> Node* AddNode(Args&&... args);
    CVxStreamingSourceNode* AddSource(std::uint32_t trackIndex, bool auxiliary);
    CVxStreamingSourceNode* SourceOf(std::uint32_t trackIndex) const;
    CVxStreamingTimelineSourceNode* TimelineSourceOf(std::uint32_t trackIndex) const;
    bool ConnectNodes(CVxBaseStreamingGraphNode* upstream, CVxBaseStreamingGraphNode* downstream, std::uint32_t index);
    bool MarkInputEmpty(CVxBaseStreamingGraphNode* node, std::uint32_t index, CVxComPtr<IVxVideoFrame> frame);
    void DestroyNode(CVxBaseStreamingGraphNode* node);
    // Calls visitor(node, index it was entered through, &keepGoing) on each effect node below
    // start down to the root, until the visitor clears keepGoing; then its answer, else false.
    template <typename Visitor> bool VisitDownstream(CVxBaseStreamingGraphNode* start, Visitor visitor) const;
    void HandOverForeignFrames(CVxForeignFrames* foreignFrames);

    // Push rendering (_push.cpp).
    bool DeliverInput(
        CVxBaseStreamingGraphNode* node, std::uint32_t index, CVxComPtr<IVxVideoFrame> frame, bool cached);
    CVxComPtr<IVxVideoFrame> RenderNode(CVxBaseStreamingGraphNode* node);
    CVxComPtr<IVxVideoFrame> CopyOfCachedFrame(const CVxBaseStreamingGraphNode* node);
    void RefreshCache(CVxBaseStreamingGraphNode* node, IVxVideoFrame* output);
    CVxComPtr<IVxVideoFrame> CopyGpuFrame(IVxVideoFrame* frame);
    void FinishAtRoot(CVxComPtr<IVxVideoFrame> output);
    CVxComPtr<IVxVideoFrame> ConvertForOutput(const CVxComPtr<IVxVideoFrame>& output);
    void DisposeOf(CVxBaseStreamingGraphNode* node);
    bool KeepsAfterRendering(const CVxBaseStreamingGraphNode* node) const;

    IVxVideoGraphProcessor* const m_processor;
    CVxStreamingVideoGraph* m_rootGraph = nullptr;
    const SVxStreamingOperation m_request;
    const bool m_transitionMode;
    std::unordered_map<CVxBaseStreamingGraphNode*, std::unique_ptr<CVxBaseStreamingGraphNode>> m_nodes;
    std::map<std::uint32_t, CVxStreamingSourceNode*> m_sources;
    bool m_cachePresent = false;
    bool m_postRenderPending = false;
    CVxForeignFrames m_foreignFrames;
    bool m_done = false;
    CVxComPtr<IVxVideoFrame> m_result;
    bool m_captionValuesValid = false;
    SVxCaptionValues m_captionValues {};
    bool m_inPlaceGroupOpen = false;
    CVxRefPtr<CVxInPlaceVideoEffectRenderGroupInfo> m_inPlaceGroup;
};
