/*
 * Runs a graph of nodes in which frames enter at sources and move downstream towards a result.
 * FeedSourceFrame delivers frames from outside, while RenderPendingSources renders sources that
 * can produce their own, such as nested timelines; both go through DeliverInput. m_nodes lists the
 * live nodes and m_sources indexes the sources by track, so DestroyNode keeps the two in step.
 * Detection data and cache queries walk the chain below a source. Once the graph is done,
 * FinishRendering runs the outstanding post-render hooks and removes the remaining nodes.
 */
#include "CVxStreamingVideoGraph.h"

#include "CVxEngineClip.h"
#include "CVxMessageLogger.h"
#include "CVxStreamingEffectNode_p.h"
#include "CVxStreamingGraphCompositorNode_p.h"
#include "CVxStreamingTimelineSourceNode_p.h"
#include "CVxThread.h"
#include "IVxVideoFrameTextureControl.h"
#include "SVxEngineTrack.h"
#include "VxGraphEffectCalls_p.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

// The effects that read the detection results of the frame below them.
bool consumesDetectionData(const CVxByteArray& name)
{
    static const char* const consumers[] = { "ar scene", "face unity", "sense time", "custom gpu", "segmentation",
        "segmentation background fill", "graph renderer" };
    return std::any_of(std::begin(consumers), std::end(consumers),
        [&name](const char* consumer) { return std::strcmp(name.constData(), consumer) == 0; });
}

// The walks of detection data end where the track's frame is blended with others or becomes the
// incoming side of a transition.
bool endsDetectionWalk(const CVxStreamingEffectNode& node, std::uint32_t enteredThrough)
{
    // A transition entered through input 0 does not end the walk: the outgoing side continues into
    // whatever lies below the mix.
    return node.GetKind() == VxGraphNodeKindCompositor
        || (node.GetKind() == VxGraphNodeKindTransition && enteredThrough == 1);
}

} // namespace

// Null clips are skipped, and a clip without an owner track counts as a layer. When Build fails,
// the partly built graph is destroyed and the caller gets null.
std::unique_ptr<CVxStreamingVideoGraph> CVxStreamingVideoGraph::Create(IVxVideoGraphProcessor* processor,
    const SVxStreamingOperation& request, const std::vector<CVxEngineClip*>& clips, bool transitionMode)
{
    if (!processor || !request.timeline)
        return nullptr;
    std::vector<CVxEngineClip*> layerClips;
    std::vector<CVxEngineClip*> auxClips;
    for (CVxEngineClip* clip : clips) {
        if (!clip)
            continue;
        const bool auxiliary = clip->ownerTrack && clip->ownerTrack->auxiliary;
        (auxiliary ? auxClips : layerClips).push_back(clip);
    }
    std::unique_ptr<CVxStreamingVideoGraph> graph(new CVxStreamingVideoGraph(processor, request, transitionMode));
    if (!graph->Build(layerClips, auxClips))
        return nullptr;
    return graph;
}

CVxStreamingVideoGraph::CVxStreamingVideoGraph(
    IVxVideoGraphProcessor* processor, const SVxStreamingOperation& request, bool transitionMode)
    : m_processor(processor)
    , m_request(request)
    , m_transitionMode(transitionMode)
{
}

CVxStreamingVideoGraph::~CVxStreamingVideoGraph()
{
    // The index is emptied before the nodes it points to, so it does not hold dangling pointers
    // while they are destroyed.
    m_sources.clear();
    m_nodes.clear();
    m_inPlaceGroup.reset();
}

bool CVxStreamingVideoGraph::IsVariantSizeMode() const
{
    return Timeline().engineFlags() & kVxVariantSizeTimeline;
}

// A later report replaces an earlier one, so with several reporting captions the last one rendered
// wins.
void CVxStreamingVideoGraph::SetCaptionValues(const SVxCaptionValues& values)
{
    m_captionValues = values;
    m_captionValuesValid = true;
}

bool CVxStreamingVideoGraph::GetCaptionValues(SVxCaptionValues* out) const
{
    // On false, out is left unwritten.
    if (!m_captionValuesValid)
        return false;
    *out = m_captionValues;
    return true;
}

// The pointers are borrowed and become stale as soon as DestroyNode removes their node.
std::vector<const CVxBaseStreamingGraphNode*> CVxStreamingVideoGraph::Nodes() const
{
    std::vector<const CVxBaseStreamingGraphNode*> nodes;
    nodes.reserve(m_nodes.size());
    for (const auto& entry : m_nodes)
        nodes.push_back(entry.first);
    return nodes;
}

CVxStreamingSourceNode* CVxStreamingVideoGraph::SourceOf(std::uint32_t trackIndex) const
{
    const auto found = m_sources.find(trackIndex);
    return found == m_sources.end() ? nullptr : found->second;
}

CVxStreamingTimelineSourceNode* CVxStreamingVideoGraph::TimelineSourceOf(std::uint32_t trackIndex) const
{
    CVxStreamingSourceNode* source = SourceOf(trackIndex);
    // The category test is what makes the static cast below valid; a plain source on this track
    // yields null.
    if (!source || source->GetCategory() != VxGraphNodeTimelineSource)
        return nullptr;
    return static_cast<CVxStreamingTimelineSourceNode*>(source);
}

bool CVxStreamingVideoGraph::ConnectNodes(
    CVxBaseStreamingGraphNode* upstream, CVxBaseStreamingGraphNode* downstream, std::uint32_t index)
{
    return upstream && upstream->ConnectTo(downstream, index);
}

bool CVxStreamingVideoGraph::MarkInputEmpty(
    CVxBaseStreamingGraphNode* node, std::uint32_t index, CVxComPtr<IVxVideoFrame> frame)
{
    return node->FillInput(index, std::move(frame));
}

void CVxStreamingVideoGraph::DestroyNode(CVxBaseStreamingGraphNode* node)
{
    // Anything that is not an effect is treated as a source. The index entry goes only if it still
    // points to this node, so another source registered for the same track stays reachable.
    if (node->GetCategory() != VxGraphNodeEffect) {
        const auto entry = m_sources.find(static_cast<CVxStreamingSourceNode*>(node)->TrackIndex());
        if (entry != m_sources.end() && entry->second == node)
            m_sources.erase(entry);
    }
    // Comes last because the lines above still read the node.
    m_nodes.erase(node);
}

// Calls the visitor for each effect below start, with the input index through which the walk
// entered it. The visitor's answer is returned only if it clears keepGoing; reaching the end of
// the chain returns false.
template <typename Visitor>
bool CVxStreamingVideoGraph::VisitDownstream(CVxBaseStreamingGraphNode* start, Visitor visitor) const
{
    std::uint32_t enteredThrough = start->DownstreamIndex();
    for (CVxBaseStreamingGraphNode* node = start->Downstream(); node; node = node->Downstream()) {
        if (node->GetCategory() == VxGraphNodeEffect) {
            bool keepGoing = true;
            const bool answer = visitor(static_cast<CVxStreamingEffectNode*>(node), enteredThrough, &keepGoing);
            if (!keepGoing)
                return answer;
        }
        // Updated for nodes of other categories too, since the index always describes the entry
        // into the next node.
        enteredThrough = node->DownstreamIndex();
    }
    return false;
}

void CVxStreamingVideoGraph::FeedSourceFrame(
    IVxVideoFrame* frame, std::uint32_t trackIndex, bool cached, CVxForeignFrames* foreignFrames)
{
    // Frames that arrive after the graph is done are dropped, and foreignFrames is left as it was.
    if (m_done)
        return;
    CVxStreamingSourceNode* source = SourceOf(trackIndex);
    if (!source) {
        CVxMessageLogger().error("Can't find source node whose track index is %u", trackIndex);
        return;
    }
    DeliverInput(source, 0, VxRetainVideoFrame(frame), cached);
    HandOverForeignFrames(foreignFrames);
}

void CVxStreamingVideoGraph::HandOverForeignFrames(CVxForeignFrames* foreignFrames)
{
    // Frames are appended, so the caller's list may already hold others. The graph's own list is
    // emptied even when no list is passed, which gives up its references.
    if (foreignFrames)
        foreignFrames->insert(foreignFrames->end(), m_foreignFrames.begin(), m_foreignFrames.end());
    m_foreignFrames.clear();
}

// Collects each GPU frame whose texture belongs to another thread, once per frame. Frames in other
// memory or without texture control are ignored.
void CVxStreamingVideoGraph::TrackForeignFrame(IVxVideoFrame* frame)
{
    if (!frame || frame->GetMemoryLocation() != VxMemoryLocationGpu)
        return;
    const bool known = std::any_of(m_foreignFrames.begin(), m_foreignFrames.end(),
        [frame](const CVxComPtr<IVxVideoFrame>& held) { return held.get() == frame; });
    if (known)
        return;
    IVxVideoFrameTextureControl* control = nullptr;
    if (frame->QueryInterface(IID_IVxVideoFrameTextureControl, reinterpret_cast<void**>(&control)) < 0 || !control)
        return;
    const CVxComPtr<IVxVideoFrameTextureControl> held(control);
    if (control->GetTextureThread() != CVxThread::currentThread())
        m_foreignFrames.push_back(VxRetainVideoFrame(frame));
}

bool CVxStreamingVideoGraph::AttachNestedGraph(std::uint32_t trackIndex, CVxStreamingVideoGraph* nested)
{
    // False means the track has no source or only a plain one. The nested graph is merely
    // referenced, so it must stay alive while the source may use it.
    CVxStreamingTimelineSourceNode* source = TimelineSourceOf(trackIndex);
    if (!source)
        return false;
    source->AttachNestedGraph(nested);
    return true;
}

bool CVxStreamingVideoGraph::MarkNestedGraphMissing(std::uint32_t trackIndex)
{
    CVxStreamingTimelineSourceNode* source = TimelineSourceOf(trackIndex);
    if (!source)
        return false;
    source->SetNoNestedGraph();
    return true;
}

void CVxStreamingVideoGraph::AttachDetectionData(std::uint32_t trackIndex, IUnknown* data)
{
    CVxStreamingSourceNode* source = SourceOf(trackIndex);
    if (!data || !source)
        return;
    // This visitor always answers false and stops only at the end of the walk, so every matching
    // consumer on the way gets the data, not just the first.
    VisitDownstream(
        source, [data, trackIndex](CVxStreamingEffectNode* node, std::uint32_t enteredThrough, bool* keepGoing) {
            if (endsDetectionWalk(*node, enteredThrough)) {
                *keepGoing = false;
                return false;
            }
            if (!consumesDetectionData(node->EffectName()))
                return false;
            // A graph compositor takes the data only for its chosen track, whose number is doubled
            // to compare with the sub-track index: detection track 3 matches index 6, not 7.
            const bool otherTrack = node->GetKind() == VxGraphNodeKindGraphCompositor
                && std::uint32_t(static_cast<CVxStreamingGraphCompositorNode*>(node)->DetectionTrack()) * 2
                    != trackIndex;
            if (!otherTrack)
                node->AttachDetectionData(data);
            return false;
        });
}

bool CVxStreamingVideoGraph::NeedsDetectionData(std::uint32_t trackIndex) const
{
    CVxStreamingSourceNode* source = SourceOf(trackIndex);
    if (!source)
        return false;
    return VisitDownstream(source, [](CVxStreamingEffectNode* node, std::uint32_t enteredThrough, bool* keepGoing) {
        if (endsDetectionWalk(*node, enteredThrough)) {
            *keepGoing = false;
            return false;
        }
        *keepGoing = !consumesDetectionData(node->EffectName());
        return !*keepGoing;
    });
}

bool CVxStreamingVideoGraph::HasCachedFrame(std::uint32_t trackIndex) const
{
    if (!m_cachePresent)
        return false;
    // The search includes the source itself, and a track without a source falls straight through
    // to false.
    for (const CVxBaseStreamingGraphNode* node = SourceOf(trackIndex); node; node = node->Downstream()) {
        if (node->CachedFrame())
            return true;
    }
    return false;
}

// Works through the sources in order of track index and stops at the first one that is not ready,
// leaving later ones for another call. True means no source was left waiting.
bool CVxStreamingVideoGraph::RenderPendingSources()
{
    for (auto entry = m_sources.begin(); entry != m_sources.end();) {
        CVxStreamingSourceNode* source = entry->second;
        const std::uint32_t trackIndex = entry->first;
        ++entry;
        // A source whose input has already been fed is left alone, so calling this again does not
        // render it twice.
        if (source->Input(0).ready)
            continue;
        source->Prepare();
        if (!source->AreInputsReady())
            return false;
        CVxComPtr<IVxVideoFrame> output = RenderNode(source);
        // The rendered frame is delivered to the source's own input 0, the same way in as a frame
        // from FeedSourceFrame. If delivering for track 0 removed the source of track 2, the
        // lookup that follows goes on with the next surviving index, such as 4.
        DeliverInput(source, 0, std::move(output), HasCachedFrame(trackIndex));
        // Delivery may have destroyed the nodes of the entry taken next.
        entry = m_sources.upper_bound(trackIndex);
    }
    return true;
}

// Returns false while the graph is not done or a nested graph cannot finish. In the latter case
// the pending flag stays set, so a later call resumes with the timeline sources that are left.
bool CVxStreamingVideoGraph::FinishRendering()
{
    if (!m_done)
        return false;
    if (!m_postRenderPending)
        return true;
    // Gathered into a list first, because DestroyNode erases from m_nodes and would disturb a loop
    // running over it.
    std::vector<CVxStreamingTimelineSourceNode*> timelineSources;
    for (const auto& entry : m_nodes) {
        if (entry.first->GetCategory() == VxGraphNodeTimelineSource)
            timelineSources.push_back(static_cast<CVxStreamingTimelineSourceNode*>(entry.first));
    }
    for (CVxStreamingTimelineSourceNode* source : timelineSources) {
        CVxStreamingVideoGraph* nested = source->NestedGraph();
        // The nested graph is finished before its source is destroyed, since the source holds the
        // pointer through which it is reached here.
        if (nested && nested->IsPostRenderPending() && !nested->FinishRendering())
            return false;
        DestroyNode(source);
    }
    // Collected only now, so that the timeline sources destroyed above are not among them.
    std::vector<CVxBaseStreamingGraphNode*> remaining;
    for (const auto& entry : m_nodes)
        remaining.push_back(entry.first);
    for (CVxBaseStreamingGraphNode* node : remaining) {
        if (node->GetCategory() == VxGraphNodeEffect) {
            auto* effectNode = static_cast<CVxStreamingEffectNode*>(node);
            // The hook has to run while the node still exists, so it precedes DestroyNode.
            if (effectNode->NeedsPostRender())
                effectNode->PostRender();
        }
        DestroyNode(node);
    }
    // Cleared only after every node is gone; further calls then return true at the early test.
    m_postRenderPending = false;
    return true;
}
