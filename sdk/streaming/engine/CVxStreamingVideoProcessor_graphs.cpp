#include "CVxStreamingVideoProcessor.h"

#include "CVxEngineClip.h"
#include "CVxMessageLogger.h"
#include "CVxSourceVideoFrameDesc.h"
#include "CVxStreamingEngine.h"
#include "SVxEngineTrack.h"
#include "VxDownloadVideoFrame.h"
#include "VxGpuVideoFrameFences.h"
#include "VxGraphEffectCalls_p.h"
#include "VxPixelFormat.h"
#include "VxPrepareSourceFrame.h"
#include "VxStreamingComponentEvents.h"
#include "VxVideoSourceFlags_p.h"

#include <utility>

namespace {

// Bits of a source frame's description that the processor reads.
constexpr std::uint32_t kKeepWhileStopping = 0x2;
constexpr std::uint32_t kCarriesVideoCredit = 0x4;

constexpr const char kPhysicalOrientationProperty[] = "phys-orient";

// A grab graph reads some request bits differently from the others.
bool wantsRawFrame(const SVxStreamingOperation& request)
{
    return request.flags & (request.grab ? VxOperationRawOrPositionedSource : VxOperationRawSource);
}

bool wantsAnalysisCopy(const SVxStreamingOperation& request)
{
    return request.flags & (request.grab ? VxOperationGrabHostSourceCopy : VxOperationHostSourceCopy);
}

std::vector<std::uint32_t> tracksOf(const std::vector<CVxEngineClip*>& clips)
{
    std::vector<std::uint32_t> tracks;
    tracks.reserve(clips.size());
    for (const CVxEngineClip* clip : clips)
        tracks.push_back(clip->ownerTrack ? std::uint32_t(clip->ownerTrack->id) : 0);
    return tracks;
}

} // namespace

void CVxStreamingVideoProcessor::onStreamingOperation(std::unique_ptr<SVxStreamingOperation> operation)
{
    if (!operation)
        return;
    if ((isStopping() && !operation->grab) || !canWork() || !operation->timeline) {
        dropOperation(*operation);
        return;
    }
    std::vector<CVxEngineClip*> clips;
    std::uint8_t transitionMode = 0;
    operation->timeline->videoClipsAt(operation->streamTime, &clips, &transitionMode);
    SGraph made { CVxStreamingVideoGraph::Create(this, *operation, clips, transitionMode != 0), tracksOf(clips) };
    if (!made.graph) {
        if (operation->main)
            outputBlackFrame(*operation);
        return;
    }
    SGraphSet& set = m_graphs[operation->streamingNumber];
    if (!operation->main) {
        set.nested[operation->graphId] = std::move(made);
        return;
    }
    made.graph->SetRootGraph(made.graph.get());
    if (isComplete(*made.graph)) {
        CFrameList fences;
        renderGraphAndOutput(*made.graph, nullptr, nullptr, fences);
        return;
    }
    set.main = std::move(made);
}

void CVxStreamingVideoProcessor::dropOperation(const SVxStreamingOperation& operation)
{
    if (operation.grab && (operation.flags & VxOperationImmediate))
        deliverGrabbedFrame(nullptr, operation.streamTime);
    if (operation.main)
        m_engine->releaseVideoCredit();
}

void CVxStreamingVideoProcessor::onSourceFrame(const CVxVideoProcessorNotifyFrameEvent& event)
{
    const std::uint32_t descFlags = event.desc ? event.desc->flags : 0;
    if ((isStopping() && !(descFlags & kKeepWhileStopping)) || !canWork() || !event.desc) {
        if (descFlags & kCarriesVideoCredit)
            m_engine->releaseVideoCredit();
        return;
    }
    processSourceFrame(event.frame.get(), event.streamingNumber, event.streamTime, event.desc.get());
}

void CVxStreamingVideoProcessor::processSourceFrame(
    IVxVideoFrame* frame, std::int64_t streamingNumber, std::int64_t streamTime, CVxSourceVideoFrameDesc* desc)
{
    const CVxMessageLogger log;
    const auto entry = m_graphs.find(streamingNumber);
    if (entry == m_graphs.end()) {
        log.error(
            "Couldn't find streaming video graph for streaming number=%lld", static_cast<long long>(streamingNumber));
        return;
    }
    SGraph* target = graphOf(entry->second, desc->value2);
    if (!target || desc->sourceIndex < 0 || std::size_t(desc->sourceIndex) >= target->clipTracks.size()) {
        log.error("Can't find source node whose clip index is %d", desc->sourceIndex);
        return;
    }
    CVxStreamingVideoGraph& graph = *target->graph;
    const SVxStreamingOperation& request = graph.Request();
    const std::uint32_t track = target->clipTracks[std::size_t(desc->sourceIndex)];

    // The source rendered a GPU frame on its own context: this context reads it only once the
    // source's fence has signalled, and the wait frees the texture's slot for the fence that this
    // thread puts on the frame after its own reads.
    if (isGpuFrame(frame))
        WaitGpuVideoFrame(frame);
    bool rawAttached = false;
    if (frame)
        attachRawFrame(*target, track, frame, &rawAttached);
    const CVxComPtr<IVxVideoFrame> placed = frame
        ? prepareSourceFrame(frame, graph.Timeline(), graph.Resolution(), desc, streamTime, m_gpu, *m_effects)
        : nullptr;
    if (!request.grab && (request.flags & VxOperationGrabSources))
        deliverGrabbedFrame(placed.get(), streamTime);
    if (wantsAnalysisCopy(request) && !rawAttached && placed && graph.NeedsDetectionData(track))
        attachAnalysisCopy(*target, track, placed.get(), streamTime);

    CFrameList fences;
    graph.FeedSourceFrame(placed.get(), track, graph.HasCachedFrame(track), &fences);
    // Frames of other graphs of the output frame wait for the main graph, which renders them all.
    SGraph& main = entry->second.main;
    if (main.graph && isComplete(*main.graph)) {
        renderGraphAndOutput(*main.graph, frame, placed.get(), fences);
        return;
    }
    if (isGpuFrame(frame) && frame != placed.get())
        fences.push_back(VxRetainVideoFrame(frame));
    fenceGpuFrames(fences);
}

void CVxStreamingVideoProcessor::attachRawFrame(
    const SGraph& target, std::uint32_t track, IVxVideoFrame* frame, bool* attached)
{
    IUnknown* carried = nullptr;
    if (frame->GetAttachedObject(kVxAttachedHostFrameIID, &carried) == VxResultSuccess && carried) {
        const CVxComPtr<IUnknown> heldCarried(carried);
        IVxVideoFrame* host = nullptr;
        if (carried->QueryInterface(IID_IVxVideoFrame, reinterpret_cast<void**>(&host)) >= 0 && host) {
            const CVxComPtr<IVxVideoFrame> heldHost(host);
            target.graph->AttachDetectionData(track, host);
            *attached = true;
            return;
        }
    }
    if (!wantsRawFrame(target.graph->Request()) || frame->GetMemoryLocation() != VxMemoryLocationHost)
        return;
    frame->SetProperty(kPhysicalOrientationProperty, CVxVariant(frame->GetDisplayRotation() * 90));
    target.graph->AttachDetectionData(track, frame);
    *attached = true;
}

void CVxStreamingVideoProcessor::attachAnalysisCopy(
    const SGraph& target, std::uint32_t track, IVxVideoFrame* placed, std::int64_t streamTime)
{
    CVxComPtr<IVxVideoFrame> host;
    if (isGpuFrame(placed)) {
        IVxVideoFrame* downloaded = nullptr;
        if (ConvertVideoFrameFormat(placed, m_gpu.resourceManager(), VxPixelFormatRGBA, &downloaded) < 0 || !downloaded)
            return;
        host.reset(downloaded);
    } else {
        host = VxRetainVideoFrame(placed);
    }
    host->SetStreamTime(streamTime);
    target.graph->AttachDetectionData(track, host.get());
}

void CVxStreamingVideoProcessor::onNotifyTimeline(const CVxVideoProcessorNotifyTimelineEvent& event)
{
    if (!canWork())
        return;
    const auto entry = m_graphs.find(event.streamingNumber);
    if (entry == m_graphs.end())
        return;
    SGraphSet& set = entry->second;
    SGraph* receiving = graphOf(set, event.receivingGraphId);
    if (!receiving || event.nodeId < 0 || std::size_t(event.nodeId) >= receiving->clipTracks.size())
        return;
    const std::uint32_t track = receiving->clipTracks[std::size_t(event.nodeId)];
    const auto attached = set.nested.find(event.attachedGraphId);
    if (attached == set.nested.end() || !attached->second.graph) {
        receiving->graph->MarkNestedGraphMissing(track);
    } else {
        attached->second.graph->SetRootGraph(set.main.graph.get());
        receiving->graph->AttachNestedGraph(track, attached->second.graph.get());
    }
    // Without its nested picture, or with one that needed no frames, the main graph may be done now.
    if (set.main.graph && isComplete(*set.main.graph)) {
        CFrameList fences;
        renderGraphAndOutput(*set.main.graph, nullptr, nullptr, fences);
    }
}

CVxStreamingVideoProcessor::SGraph* CVxStreamingVideoProcessor::graphOf(SGraphSet& set, std::int64_t graphId)
{
    const bool mainOne = set.main.graph && set.main.graph->GraphId() == graphId;
    if (!mainOne) {
        const auto nested = set.nested.find(graphId);
        if (nested != set.nested.end() && nested->second.graph)
            return &nested->second;
    }
    return set.main.graph ? &set.main : nullptr;
}

bool CVxStreamingVideoProcessor::isComplete(CVxStreamingVideoGraph& graph)
{
    if (graph.IsDone())
        return true;
    return graph.RenderPendingSources() && graph.IsDone();
}

void CVxStreamingVideoProcessor::clearGraphs(bool returnCredits)
{
    // Moved out first: destroying graphs releases frames and effects, which must not see a half-
    // cleared map.
    std::map<std::int64_t, SGraphSet> graphs;
    graphs.swap(m_graphs);
    if (!returnCredits)
        return;
    for (const auto& entry : graphs) {
        if (entry.second.main.graph)
            m_engine->releaseVideoCredit();
    }
}
