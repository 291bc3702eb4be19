/*
 * Turns the clips of one request into a tree of nodes, working from the sources up to a single
 * root. Each clip becomes a chain of source, filters and positioners; the chains become layers
 * ordered bottom first, the layers are blended, and the timeline's own items go on top. Nodes
 * belong to the graph through m_nodes, so the builder methods pass around plain pointers to the
 * current head of a chain. Auxiliary clips are used up as filters claim them for their extra
 * inputs. Tracks without clips are only noted during building and are fed an empty frame at the
 * very end, because feeding can start rendering at once.
 */
#include "CVxStreamingVideoGraph.h"

#include "CVxCachedVideoFrame_p.h"
#include "CVxEngineClip.h"
#include "CVxMessageLogger.h"
#include "CVxStreamingCompositorNode_p.h"
#include "CVxStreamingFilterNode_p.h"
#include "CVxStreamingGraphCompositorNode_p.h"
#include "CVxStreamingPositionerNode_p.h"
#include "CVxStreamingTimelineFilterNode_p.h"
#include "CVxStreamingTimelineSourceNode_p.h"
#include "CVxStreamingTrackFilterNode_p.h"
#include "CVxStreamingTransitionFilterNode_p.h"
#include "CVxStreamingTransitionNode_p.h"
#include "SVxClipCallback.h"
#include "SVxEngineTrack.h"
#include "SVxGraphCompositorInfo.h"
#include "SVxTimelineCallback.h"
#include "SVxTrackCallback.h"
#include "VxGraphModelReads_p.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

constexpr std::int32_t kNestedTimelineMedia = 3;
// A compositor blends at most this many inputs; each further one takes the one below as input 0.
constexpr std::size_t kCompositorInputs = 5;
// A clip filter's stage: after the clip is placed, or raw, on the clip's own frame before.
constexpr int kPlacedStage = 1;
constexpr int kRawStage = 2;
// Track filter chains: the filters over the track's layer, and those over the composite.
constexpr int kLayerStage = 0;
constexpr int kCompositeStage = 1;

// The end is exclusive: a transition with effectIn 100 and effectOut 200 runs at 100 and at 199,
// but not at 200. A null transition never runs.
bool isRunning(const SVxEngineTransition* transition, std::int64_t t)
{
    return transition && transition->effectIn <= t && t < transition->effectOut;
}

// Each file path of an effect takes one input after input 0, the picture itself. Callers therefore
// create the node with 1 plus this count, and path 0 arrives at input 1.
std::uint32_t extraInputsOf(const SVxEffectQueryInfo& info)
{
    return std::uint32_t(info.filePaths.size());
}

// Sub-track 2n and 2n + 1 are the two sides of track n.
std::int32_t trackNumberOf(const SVxEngineTrack* track)
{
    // Integer division joins the two sides: ids 4 and 5 both give track 2. A missing track counts
    // as track 0.
    return track ? track->id / 2 : 0;
}

} // namespace

// Parallel lists, bottom layer first.
struct CVxStreamingVideoGraph::SLayerStack {
    std::vector<CVxBaseStreamingGraphNode*> layers;
    std::vector<std::int32_t> blendModes;
    std::vector<std::int32_t> trackNumbers;

    // Appends to all three lists together, so that one index describes the same layer in each of
    // them.
    void push(CVxBaseStreamingGraphNode* layer, std::int32_t blendMode, std::int32_t trackNumber)
    {
        layers.push_back(layer);
        blendModes.push_back(blendMode);
        trackNumbers.push_back(trackNumber);
    }
    void clear()
    {
        layers.clear();
        blendModes.clear();
        trackNumbers.clear();
    }
};

// Creates a node with this graph as its first constructor argument. The returned pointer is
// borrowed and must not be deleted by the caller.
template <typename Node, typename... Args> Node* CVxStreamingVideoGraph::AddNode(Args&&... args)
{
    auto node = std::make_unique<Node>(this, std::forward<Args>(args)...);
    Node* added = node.get();
    // The map is keyed by the node's own address, which was read above because the unique_ptr is
    // empty after the move.
    m_nodes.emplace(added, std::move(node));
    return added;
}

CVxStreamingSourceNode* CVxStreamingVideoGraph::AddSource(std::uint32_t trackIndex, bool auxiliary)
{
    CVxStreamingSourceNode* source = AddNode<CVxStreamingSourceNode>(trackIndex, auxiliary);
    // emplace keeps an entry that is already there, so the first source registered for a track
    // index stays the one in the map.
    m_sources.emplace(trackIndex, source);
    return source;
}

bool CVxStreamingVideoGraph::Build(const std::vector<CVxEngineClip*>& layerClips, std::vector<CVxEngineClip*>& auxClips)
{
    if (IsVariantSizeMode() && m_transitionMode) {
        CVxMessageLogger().error("Timeline transition is not compatible with variant size mode!");
        return false;
    }
    // Sub-track indexes whose sources get no frame from outside; the builders for tracks without
    // clips fill it.
    std::vector<std::uint32_t> fedTracks;
    CVxBaseStreamingGraphNode* top = nullptr;
    if (m_transitionMode)
        top = BuildTransitionMode(layerClips, auxClips);
    else if (!layerClips.empty())
        top = BuildNormalMode(layerClips, auxClips, &fedTracks);
    else
        top = BuildWithoutClips(&fedTracks);
    if (!top)
        return false;
    // Only the null test matters here; the new top node is not stored in a member.
    if (!AppendTimelineItems(top, auxClips, !layerClips.empty()))
        return false;
    // This has to come after the last connection. A node renders once its inputs have arrived and
    // passes its output downstream, so feeding a half-built tree would render nodes whose consumer
    // is not yet attached.
    for (std::uint32_t track : fedTracks) {
        // A feed can carry the rendering through to the root and finish the graph, after which the
        // remaining tracks need no frame.
        if (m_done)
            break;
        FeedSourceFrame(nullptr, track, false, nullptr);
    }
    return true;
}

// Here one transition covers the whole picture instead of one track. The clips come in pairs, each
// pair giving one chain to the leaving picture and one to the arriving picture. Both pictures are
// composited separately and then joined by the transition. Null when no transition was found.
CVxBaseStreamingGraphNode* CVxStreamingVideoGraph::BuildTransitionMode(
    const std::vector<CVxEngineClip*>& layerClips, std::vector<CVxEngineClip*>& auxClips)
{
    std::vector<CVxBaseStreamingGraphNode*> outgoing;
    std::vector<CVxBaseStreamingGraphNode*> incoming;
    const SVxEngineTransition* transition = nullptr;
    // Written as i + 1 < size so that an empty list does not underflow. With five clips the pairs
    // are 0 and 1, then 2 and 3; clip 4 is not used.
    for (std::size_t i = 0; i + 1 < layerClips.size(); i += 2) {
        CVxEngineClip* first = layerClips[i];
        CVxBaseStreamingGraphNode* firstChain = BuildClipChain(first, auxClips);
        CVxBaseStreamingGraphNode* secondChain = BuildClipChain(layerClips[i + 1], auxClips);
        const bool firstLeaves = isRunning(first->outgoing, StreamTime());
        // The first clip of a pair is not necessarily the leaving one. If its outgoing transition
        // is not running, the second clip is taken as leaving and the first clip's incoming
        // transition is used.
        outgoing.push_back(firstLeaves ? firstChain : secondChain);
        incoming.push_back(firstLeaves ? secondChain : firstChain);
        // Overwritten by each pair, so the last pair decides which transition is drawn.
        transition = firstLeaves ? first->outgoing : first->incoming;
    }
    if (!transition)
        return nullptr;
    auto* from = AddNode<CVxStreamingCompositorNode>(std::uint32_t(outgoing.size()), std::vector<std::int32_t>());
    auto* to = AddNode<CVxStreamingCompositorNode>(std::uint32_t(incoming.size()), std::vector<std::int32_t>());
    for (std::uint32_t i = 0; i < outgoing.size(); ++i) {
        ConnectNodes(outgoing[i], from, i);
        ConnectNodes(incoming[i], to, i);
    }
    return AppendTransition(transition, from, to);
}

// Walks the clips from the bottom track up and pushes a layer per clip or transition pair.
// scanTrack is the lowest track not handled yet: with clips on tracks 0 and 3 of five tracks,
// tracks 1 and 2 are checked for filters before the second clip, and track 4 after the loop.
CVxBaseStreamingGraphNode* CVxStreamingVideoGraph::BuildNormalMode(const std::vector<CVxEngineClip*>& layerClips,
    std::vector<CVxEngineClip*>& auxClips, std::vector<std::uint32_t>* fedTracks)
{
    const std::int64_t t = StreamTime();
    SLayerStack stack;
    std::int32_t scanTrack = 0;
    for (std::size_t i = 0; i < layerClips.size();) {
        CVxEngineClip* clip = layerClips[i];
        CVxEngineClip* next = i + 1 < layerClips.size() ? layerClips[i + 1] : nullptr;
        CVxEngineClip* from = clip;
        CVxEngineClip* to = nullptr;
        const SVxEngineTransition* transition = nullptr;
        // The two clips of a running transition stand next to each other; a clip taken along that
        // does not complete the pair is left out.
        if (isRunning(clip->outgoing, t)) {
            if (next && isRunning(next->incoming, t)) {
                to = next;
                transition = clip->outgoing;
            }
            i += next ? 2 : 1;
        } else if (isRunning(clip->incoming, t)) {
            // The arriving clip can also stand first, on the lower sub-track. The two are swapped
            // so that from is the leaving clip in both cases, as AppendTransition expects.
            if (next && isRunning(next->outgoing, t)) {
                from = next;
                to = clip;
                transition = clip->incoming;
            }
            i += next ? 2 : 1;
        } else {
            ++i;
        }

        SVxEngineTrack* track = clip->ownerTrack;
        const bool originalRender = track && VxTrackAttribute(*track, "videotrack-original-render").toBool();
        const std::int32_t trackNumber = trackNumberOf(track);
        // Must run before this clip's layer is pushed, otherwise the filters of the empty tracks
        // below it would be drawn above it.
        AddEmptyTrackLayers(scanTrack, trackNumber, &stack, fedTracks);
        scanTrack = trackNumber + 1;

        CVxBaseStreamingGraphNode* chain = BuildLayerChain(from, originalRender, auxClips);
        if (to)
            chain = AppendTransition(transition, chain, BuildLayerChain(to, originalRender, auxClips));

        // In a transition the leaving clip's blend mode applies to the joined layer.
        const std::int32_t blendMode = VxClipAttribute(*from, "videoclip-blending-mode").toInt();
        // On an original-render track the filters were already added to each clip by
        // BuildLayerChain, before placement; adding them here would apply them twice.
        if (!originalRender) {
            bool deferred = false;
            chain = BuildTrackFilterChain(track, false, kLayerStage, chain, auxClips, &deferred);
            if (deferred) {
                stack.push(chain, blendMode, trackNumber);
                // Composite-stage filters work on everything drawn so far, so the layer is pushed
                // first and the stack is folded into one node. With two layers below, three become
                // one, and that result goes back as the new bottom layer.
                CVxBaseStreamingGraphNode* composite = CompositeLayers(stack);
                // The composite stands for every layer up to here; it carries this track's number.
                stack.clear();
                chain = BuildTrackFilterChain(track, false, kCompositeStage, composite, auxClips, &deferred);
            }
        }
        stack.push(chain, blendMode, trackNumber);
    }
    // Rounds up, so five sub-tracks count as three tracks.
    const std::int32_t trackCount = std::int32_t((Timeline().videoTracks().size() + 1) / 2);
    AddEmptyTrackLayers(scanTrack, trackCount, &stack, fedTracks);
    return BlendLayers(stack);
}

CVxBaseStreamingGraphNode* CVxStreamingVideoGraph::BuildWithoutClips(std::vector<std::uint32_t>* fedTracks)
{
    SLayerStack stack;
    AddEmptyTrackLayers(0, std::int32_t((Timeline().videoTracks().size() + 1) / 2), &stack, fedTracks);
    if (!stack.layers.empty())
        return CompositeLayers(stack);
    // With no filter layer either, a bare source on track 0, fed with a null frame, gives the
    // timeline items an input to draw over.
    fedTracks->push_back(0);
    return AddSource(0, false);
}

// Tracks fromTrack up to below toTrack have no clip here; the active filters of each draw over a
// blank layer.
void CVxStreamingVideoGraph::AddEmptyTrackLayers(
    std::int32_t fromTrack, std::int32_t toTrack, SLayerStack* stack, std::vector<std::uint32_t>* fedTracks)
{
    for (std::int32_t n = fromTrack; n < toTrack; ++n) {
        // The filters of a track without clips are read from its even sub-track only.
        CVxBaseStreamingGraphNode* layer = BuildEmptyTrackFilterNode(Timeline().videoTrack(2 * n));
        if (!layer)
            continue;
        stack->push(layer, 0, n);
        // The source was registered under the track's id but is fed under 2n, so this relies on
        // the id being the sub-track index.
        fedTracks->push_back(std::uint32_t(2 * n));
    }
}

// Builds source, filters and positioners for one clip and returns the last node. With raw filters
// A and B and a placed filter C, an ordinary clip gives source, A, B, positioner, C. A nested
// timeline with filters A and B gives source, positioner, A, positioner, B, positioner. A clip
// whose filters are all placed gets no positioner here.
CVxBaseStreamingGraphNode* CVxStreamingVideoGraph::BuildClipChain(
    CVxEngineClip* clip, std::vector<CVxEngineClip*>& auxClips)
{
    const bool nested = clip->mediaKind == kNestedTimelineMedia;
    const std::uint32_t trackIndex = clip->ownerTrack ? std::uint32_t(clip->ownerTrack->id) : 0;
    CVxBaseStreamingGraphNode* chain = nullptr;
    if (nested) {
        auto* source = AddNode<CVxStreamingTimelineSourceNode>(trackIndex);
        // A timeline source shares the source map with ordinary ones, so it is also found by track
        // index.
        m_sources.emplace(trackIndex, source);
        chain = source;
    } else {
        chain = AddSource(trackIndex, clip->ownerTrack && clip->ownerTrack->auxiliary);
    }
    SVxClipCallback* callback = clip->clipCallback;
    if (!callback)
        return chain;
    const bool originalRender = VxClipAttribute(*clip, "videoclip-original-render").toBool();
    // A nested timeline's picture is placed before each of its filters; other clips are placed
    // where their filters move from the raw stage to the placed one.
    const bool placesNested = nested && !IsVariantSizeMode();
    std::vector<std::int64_t> filterIds;
    callback->getFilterIds(&filterIds, true);
    // Zero means no filter has been added yet, which keeps the first filter from counting as a
    // change of stage.
    int previousStage = 0;
    for (std::int64_t filterId : filterIds) {
        SVxEffectQueryInfo info;
        if (!callback->getFilterInfo(filterId, &info, true))
            continue;
        const int stage = info.raw ? kRawStage : kPlacedStage;
        auto* filter = AddNode<CVxStreamingFilterNode>(1 + extraInputsOf(info), info.effectName, clip, filterId);
        ApplyARSceneHook(filter);
        const bool stageChanges = previousStage != 0 && previousStage != stage && !originalRender;
        if (nested ? placesNested : stageChanges)
            chain = AppendPositioner(clip, chain);
        ConnectNodes(chain, filter, 0);
        ConnectAuxiliaryInputs(filter, VxAuxiliaryClipFilterMedia, clip, filterId, auxClips);
        chain = filter;
        previousStage = stage;
    }
    // When the last filter was raw, no later change of stage has placed the clip, so the
    // positioner is added at the end. A clip with original rendering gets its positioner in
    // BuildLayerChain instead.
    const bool endsRaw = previousStage == kRawStage && !originalRender;
    if (nested ? placesNested : endsRaw)
        chain = AppendPositioner(clip, chain);
    return chain;
}

// A clip drawn at its own size on such a track gets the track's filters first, then its placement.
CVxBaseStreamingGraphNode* CVxStreamingVideoGraph::BuildLayerChain(
    CVxEngineClip* clip, bool originalRender, std::vector<CVxEngineClip*>& auxClips)
{
    CVxBaseStreamingGraphNode* chain = BuildClipChain(clip, auxClips);
    if (originalRender) {
        bool deferred = false;
        chain = BuildTrackFilterChain(clip->ownerTrack, true, kLayerStage, chain, auxClips, &deferred);
    }
    // This depends on the clip's own attribute, while originalRender above comes from the track;
    // either can be set without the other.
    if (CVxBaseStreamingGraphNode* positioner = CreateOriginalRenderPositioner(clip)) {
        ConnectNodes(chain, positioner, 0);
        chain = positioner;
    }
    return chain;
}

CVxBaseStreamingGraphNode* CVxStreamingVideoGraph::AppendPositioner(
    CVxEngineClip* clip, CVxBaseStreamingGraphNode* head)
{
    auto* positioner = AddNode<CVxStreamingPositionerNode>(clip);
    ConnectNodes(head, positioner, 0);
    return positioner;
}

// Null when the clip needs no such placement. Unlike AppendPositioner it returns the node
// unconnected, and the caller links it.
CVxBaseStreamingGraphNode* CVxStreamingVideoGraph::CreateOriginalRenderPositioner(CVxEngineClip* clip)
{
    if (IsVariantSizeMode() || !clip || !clip->clipCallback
        || !VxClipAttribute(*clip, "videoclip-original-render").toBool())
        return nullptr;
    return AddNode<CVxStreamingPositionerNode>(clip);
}

// Runs in two passes over the same items. The layer pass adds filters until it meets the first
// active composite-stage item, then sets deferred and stops. The caller composites the layers and
// calls again with the composite stage, which adds only the composite-stage items. For items L and
// C, the first pass adds L and the second adds C. Without a track, callback or head, the head
// comes back unchanged.
CVxBaseStreamingGraphNode* CVxStreamingVideoGraph::BuildTrackFilterChain(SVxEngineTrack* track, bool originalRender,
    int stage, CVxBaseStreamingGraphNode* head, std::vector<CVxEngineClip*>& auxClips, bool* deferred)
{
    *deferred = false;
    if (!track || !head || !track->callback)
        return head;
    std::vector<std::int64_t> itemIds;
    track->callback->collectRenderItems(&itemIds);
    for (std::int64_t itemId : itemIds) {
        SVxEffectQueryInfo info;
        SVxFilterWindow window;
        if (!track->callback->getItemInfo(itemId, &info) || !VxItemWindow(info, StreamTime(), &window))
            continue;
        if (stage == kLayerStage && info.compositeStage) {
            *deferred = true;
            break;
        }
        if (stage == kCompositeStage && !info.compositeStage)
            continue;
        auto* filter = AddNode<CVxStreamingTrackFilterNode>(
            1 + extraInputsOf(info), info.effectName, track, itemId, originalRender);
        ConnectNodes(head, filter, 0);
        ApplyARSceneHook(filter);
        ConnectAuxiliaryInputs(filter, VxAuxiliaryItemMedia, nullptr, itemId, auxClips);
        head = filter;
    }
    return head;
}

CVxBaseStreamingGraphNode* CVxStreamingVideoGraph::BuildEmptyTrackFilterNode(SVxEngineTrack* track)
{
    if (!track || !track->callback)
        return nullptr;
    std::vector<std::int64_t> itemIds;
    track->callback->collectRenderItems(&itemIds);
    CVxBaseStreamingGraphNode* head = nullptr;
    for (std::int64_t itemId : itemIds) {
        SVxEffectQueryInfo info;
        SVxFilterWindow window;
        if (!track->callback->getItemInfo(itemId, &info) || !VxItemWindow(info, StreamTime(), &window))
            continue;
        // The source is made only with the first active filter. A track with none adds no node,
        // and the null result tells the caller to skip it.
        if (!head)
            head = AddSource(std::uint32_t(track->id), false);
        // These filters have just the picture input: no auxiliary clips reach this method, so an
        // extra input would never be supplied.
        auto* filter = AddNode<CVxStreamingTrackFilterNode>(1u, info.effectName, track, itemId, false);
        ConnectNodes(head, filter, 0);
        ApplyARSceneHook(filter);
        head = filter;
    }
    return head;
}

// Stacks compositors when there are more layers than one can take. Seven layers give a first
// compositor with layers 0 to 4 and a second with that result and layers 5 and 6; eleven give
// three, taking 5, 4 and 2 layers. No layers give null.
CVxBaseStreamingGraphNode* CVxStreamingVideoGraph::BuildCompositorChain(
    const std::vector<CVxBaseStreamingGraphNode*>& layers, const std::vector<std::int32_t>& blendModes)
{
    // A layer beyond the end of the list gets mode 0.
    const auto modeOf = [&blendModes](std::size_t layer) { return layer < blendModes.size() ? blendModes[layer] : 0; };
    CVxBaseStreamingGraphNode* below = nullptr;
    for (std::size_t next = 0; next < layers.size();) {
        // The first compositor takes five layers, each later one the compositor below and four more.
        const std::size_t room = below ? kCompositorInputs - 1 : kCompositorInputs;
        const std::size_t count = std::min(room, layers.size() - next);
        // One mode per input, in input order. The composite from below takes input 0 with mode 0,
        // which shifts the layers' modes by one.
        std::vector<std::int32_t> modes;
        if (below)
            modes.push_back(0);
        for (std::size_t k = 0; k < count; ++k)
            modes.push_back(modeOf(next + k));
        // Reading the size beside std::move is sound: the move is only a cast, and the list is not
        // taken until the node is constructed, after the size has been computed.
        auto* compositor = AddNode<CVxStreamingCompositorNode>(std::uint32_t(modes.size()), std::move(modes));
        std::uint32_t input = 0;
        if (below)
            ConnectNodes(below, compositor, input++);
        for (std::size_t k = 0; k < count; ++k)
            ConnectNodes(layers[next + k], compositor, input++);
        below = compositor;
        next += count;
    }
    return below;
}

// A single layer is passed through without a compositor, so its blend mode has no effect.
CVxBaseStreamingGraphNode* CVxStreamingVideoGraph::CompositeLayers(const SLayerStack& stack)
{
    if (stack.layers.size() == 1)
        return stack.layers.front();
    return BuildCompositorChain(stack.layers, stack.blendModes);
}

// Joins the final layers. A graph compositor active at this time replaces the whole chain: it
// takes every layer as a direct input, without the limit of five, and gets the track numbers in
// the same order as its inputs instead of blend modes.
CVxBaseStreamingGraphNode* CVxStreamingVideoGraph::BlendLayers(const SLayerStack& stack)
{
    SVxTimelineCallback* callback = Timeline().timelineCallback();
    SVxGraphCompositorInfo info;
    if (callback && callback->getGraphCompositorAt(StreamTime(), &info)) {
        SVxGraphCompositorSetup setup { info.inPoint, info.outPoint, info.description, info.resourceFolder,
            info.effectObject, info.parameter };
        auto* compositor = AddNode<CVxStreamingGraphCompositorNode>(std::move(setup), stack.trackNumbers);
        for (std::uint32_t i = 0; i < stack.layers.size(); ++i)
            ConnectNodes(stack.layers[i], compositor, i);
        return compositor;
    }
    // In variant size mode even a single layer goes through a compositor, which is where this
    // differs from CompositeLayers.
    if (stack.layers.size() == 1 && !IsVariantSizeMode())
        return stack.layers.front();
    return BuildCompositorChain(stack.layers, stack.blendModes);
}

// Input 0 is the leaving picture and input 1 the arriving one; swapping them would run the
// transition the wrong way round. The extra effects follow one after another, each taking the
// output of the one before.
CVxBaseStreamingGraphNode* CVxStreamingVideoGraph::AppendTransition(
    const SVxEngineTransition* transition, CVxBaseStreamingGraphNode* from, CVxBaseStreamingGraphNode* to)
{
    auto* node = AddNode<CVxStreamingTransitionNode>(transition);
    ConnectNodes(from, node, 0);
    ConnectNodes(to, node, 1);
    CVxBaseStreamingGraphNode* head = node;
    for (std::uint32_t i = 0; i < transition->extraEffectNames.size(); ++i) {
        auto* extra = AddNode<CVxStreamingTransitionFilterNode>(transition, i);
        ConnectNodes(head, extra, 0);
        head = extra;
    }
    return head;
}

// Null when there is nothing at all to render.
CVxBaseStreamingGraphNode* CVxStreamingVideoGraph::AppendTimelineItems(
    CVxBaseStreamingGraphNode* top, std::vector<CVxEngineClip*>& auxClips, bool haveClips)
{
    SVxTimelineCallback* callback = Timeline().timelineCallback();
    std::vector<std::int64_t> itemIds;
    if (callback)
        callback->collectRenderItems(&itemIds);
    // A missing callback leaves the list empty too, so a timeline with neither clips nor items
    // ends here and Build fails.
    if (!haveClips && itemIds.empty())
        return nullptr;
    if (!callback)
        return top;
    std::int64_t cachedItem = -1;
    std::int64_t cachedTime = 0;
    CVxRefPtr<CVxRefCountedObjBase> cachedObject;
    const std::int64_t cacheKey = callback->getCachedObject(&cachedItem, &cachedTime, &cachedObject);
    for (std::int64_t itemId : itemIds) {
        SVxEffectQueryInfo info;
        SVxFilterWindow window;
        if (!callback->getItemInfo(itemId, &info) || !VxItemWindow(info, StreamTime(), &window))
            continue;
        // A negative key means there is no cell to use.
        if (cacheKey >= 0 && itemId == cachedItem) {
            // The cell keeps what lies below the item at one time; at any other time it is stale.
            if (StreamTime() == cachedTime) {
                const auto* cached = dynamic_cast<const CVxCachedVideoFrame*>(cachedObject.get());
                // Set on the current top, before the item is appended, because the cell holds the
                // item's input. With items A, B and C and a cell for B, the cache goes to A's
                // node. The frame is null if the cell holds no cached video frame.
                top->SetCache(cacheKey, cached ? cached->Frame() : nullptr);
                m_cachePresent = true;
            } else {
                // Emptying the cell releases the old picture; the node then gets no cache for this
                // request.
                callback->setCachedObject(cacheKey, nullptr);
            }
        }
        auto* item = AddNode<CVxStreamingTimelineFilterNode>(1 + extraInputsOf(info), info.effectName, itemId);
        ConnectNodes(top, item, 0);
        ConnectAuxiliaryInputs(item, VxAuxiliaryItemMedia, nullptr, itemId, auxClips);
        top = item;
    }
    return top;
}

// Finds the clip for each extra input by auxiliary kind, filter id and path index, where path 0
// feeds input 1. For clip filters the parent clip must match as well, so that a filter takes only
// the clips belonging to its own clip.
void CVxStreamingVideoGraph::ConnectAuxiliaryInputs(CVxBaseStreamingGraphNode* node, std::int32_t auxiliaryKind,
    const CVxEngineClip* clip, std::int64_t filterId, std::vector<CVxEngineClip*>& auxClips)
{
    for (std::uint32_t input = 1; input < node->InputCount(); ++input) {
        const auto feeds = [&](const CVxEngineClip* candidate) {
            const SVxEngineTrack* track = candidate->ownerTrack;
            return track && track->auxiliaryKind == auxiliaryKind && track->filterId == filterId
                && std::uint32_t(track->pathIndex + 1) == input
                && (auxiliaryKind != VxAuxiliaryClipFilterMedia || track->parentClip == clip);
        };
        const auto found = std::find_if(auxClips.begin(), auxClips.end(), feeds);
        if (found == auxClips.end()) {
            // An input without a clip has to be marked empty, or the node would wait for it and
            // never render.
            MarkInputEmpty(node, input, nullptr);
            continue;
        }
        const std::uint32_t trackIndex = std::uint32_t((*found)->ownerTrack->id);
        // The track index is read first because erase invalidates the iterator. Removing the clip
        // keeps it from feeding a second input.
        auxClips.erase(found);
        ConnectNodes(AddSource(trackIndex, true), node, input);
    }
}

void CVxStreamingVideoGraph::ApplyARSceneHook(CVxStreamingEffectNode* node)
{
    if (std::strcmp(node->EffectName().constData(), "ar scene") != 0)
        return;
    // The scene starts before any frame renders and is told when the whole frame is done.
    node->PreRender();
    // The flag on the node marks which one needs the call, while the graph's flag tells the
    // processor that post-render steps are still due.
    node->SetNeedsPostRender();
    m_postRenderPending = true;
}
