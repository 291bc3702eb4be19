/*
 * Drives a graph from its inputs to its root. DeliverInput fills one input of a node; when the
 * node has them all, it is rendered or its cached frame is copied, and the output is delivered to
 * the downstream node in turn. At the root, FinishAtRoot converts the frame if the requested depth
 * calls for it and sets the result. Along the way RenderNode commits the open in-place group
 * before nodes that may not continue it, and DisposeOf destroys nodes with no work left after
 * rendering.
 */
#include "CVxStreamingVideoGraph.h"

#include "CVxCachedVideoFrame_p.h"
#include "CVxMessageLogger.h"
#include "CVxStreamingEffectNode_p.h"
#include "CVxStreamingTimelineSourceNode_p.h"
#include "IVxVideoEffectResourceManager.h"
#include "IVxVideoGraphProcessor.h"
#include "SVxFrameGeometry.h"
#include "SVxTimelineCallback.h"
#include "VxCopyGpuVideoFrame.h"
#include "VxGraphEffectCalls_p.h"
#include "VxPixelFormat.h"

#include <cmath>
#include <utility>

namespace {

// Gains closer to 1 than this count as no change: 1.005 leaves the frame as it is, while 1.02 has
// it redrawn.
constexpr float kGainTolerance = 0.01f;

// Filters, positioners, track filters and timeline items may go on drawing into an open group.
bool mayContinueGroup(const CVxBaseStreamingGraphNode& node)
{
    const std::int32_t kind = node.GetKind();
    return node.GetCategory() == VxGraphNodeEffect
        && (kind == VxGraphNodeKindClipFilter || kind == VxGraphNodeKindTrackFilter
            || kind == VxGraphNodeKindTimelineFilter);
}

bool isOneOfInputs(const CVxBaseStreamingGraphNode& node, const IVxVideoFrame* frame)
{
    for (std::uint32_t i = 0; i < node.InputCount(); ++i) {
        if (node.InputFrame(i) == frame)
            return true;
    }
    return false;
}

} // namespace

// Returns false when the node refuses the frame or still waits for other inputs. True means this
// node was handled, even if its output is null or the downstream node is still waiting.
bool CVxStreamingVideoGraph::DeliverInput(
    CVxBaseStreamingGraphNode* node, std::uint32_t index, CVxComPtr<IVxVideoFrame> frame, bool cached)
{
    if (!node->FillInput(index, std::move(frame)) || !node->AreInputsReady())
        return false;
    CVxComPtr<IVxVideoFrame> output;
    if (cached) {
        // The chain up to the cache does not render: the cache's copy is handed on from here.
        output = CopyOfCachedFrame(node);
        node->ReleaseInputFrames();
        // Skipping ends at the first node that yields a copy. With nodes A, B and C in a chain and
        // the cached frame at B, A hands on null and stays in cached mode, B hands on its copy and
        // clears the flag, and C renders normally.
        cached = !output;
    } else {
        output = RenderNode(node);
        if (node->CacheKey() >= 0 && output)
            RefreshCache(node, output.get());
    }
    // Both links are read now because DisposeOf may destroy the node.
    CVxBaseStreamingGraphNode* downstream = node->Downstream();
    const std::uint32_t downstreamIndex = node->DownstreamIndex();
    DisposeOf(node);
    if (downstream)
        DeliverInput(downstream, downstreamIndex, std::move(output), cached);
    else
        FinishAtRoot(std::move(output));
    return true;
}

CVxComPtr<IVxVideoFrame> CVxStreamingVideoGraph::RenderNode(CVxBaseStreamingGraphNode* node)
{
    // Commits the gathered drawing before a node outside the group renders, since that node may
    // read a frame the group has drawn into.
    if (!mayContinueGroup(*node))
        CommitInPlaceGroup();
    CVxComPtr<IVxVideoFrame> output = node->Render();
    // A frame passed through is the giver's to account for.
    if (!isOneOfInputs(*node, output.get())) {
        for (std::uint32_t i = 0; i < node->InputCount(); ++i)
            TrackForeignFrame(node->InputFrame(i));
        TrackForeignFrame(output.get());
    }
    // Released last, because the comparison and the tracking above still read the input frames
    // from the node.
    node->ReleaseInputFrames();
    return output;
}

CVxComPtr<IVxVideoFrame> CVxStreamingVideoGraph::CopyGpuFrame(IVxVideoFrame* frame)
{
    CVxComPtr<IVxVideoFrame> copy;
    if (VxAllocateFrame(m_processor->gpuFrameAllocator(), frame->GetPixelFormat(), VxFrameGeometryOf(frame), &copy) < 0)
        return nullptr;
    CopyGpuVideoFrame(frame, copy.get(), m_processor->effectResourceManager());
    return copy;
}

CVxComPtr<IVxVideoFrame> CVxStreamingVideoGraph::CopyOfCachedFrame(const CVxBaseStreamingGraphNode* node)
{
    if (node->CacheKey() < 0 || !node->CachedFrame())
        return nullptr;
    // A copy is handed out because effects further on may draw over their input, which would spoil
    // the cached frame.
    return CopyGpuFrame(node->CachedFrame());
}

// The frame the node just rendered is kept for the next render at this time: the timeline's cell
// holds a copy, since the output goes on to be drawn over.
void CVxStreamingVideoGraph::RefreshCache(CVxBaseStreamingGraphNode* node, IVxVideoFrame* output)
{
    CVxComPtr<IVxVideoFrame> copy = CopyGpuFrame(output);
    if (!copy)
        return;
    if (SVxTimelineCallback* callback = Timeline().timelineCallback()) {
        const CVxRefPtr<CVxCachedVideoFrame> cell(new CVxCachedVideoFrame(copy));
        callback->setCachedObject(node->CacheKey(), cell.get());
    }
    // The copy is moved away last, after the cell has been built from it.
    node->SetCache(node->CacheKey(), std::move(copy));
    TrackForeignFrame(output);
}

void CVxStreamingVideoGraph::FinishAtRoot(CVxComPtr<IVxVideoFrame> output)
{
    // The group is committed first, so that the drawing is submitted before the resizer reads the
    // frame or it becomes the result.
    CommitInPlaceGroup();
    m_result = output ? ConvertForOutput(output) : nullptr;
    m_done = true;
}

// An 8-bit frame for a deep request, or a half-float one for an 8-bit request, is redrawn in
// half-float with the SDR-to-HDR gain when the gain changes anything.
CVxComPtr<IVxVideoFrame> CVxStreamingVideoGraph::ConvertForOutput(const CVxComPtr<IVxVideoFrame>& output)
{
    const bool halfFloat = output->GetPixelFormat() == VxPixelFormatTextureRGBA16F;
    const bool deep = Resolution().bitDepth != 0;
    // An 8-bit frame with bitDepth 0, or a half-float one with a nonzero bitDepth, already suits
    // the request and is returned untouched.
    if (halfFloat == deep || std::fabs(SdrToHdrGain() - 1.0f) < kGainTolerance)
        return output;
    CVxComPtr<IVxVideoFrame> converted;
    if (VxAllocateFrame(
            m_processor->gpuFrameAllocator(), VxPixelFormatTextureRGBA16F, VxFrameGeometryOf(output.get()), &converted)
        < 0)
        return output;
    IVxVideoEffect* made = nullptr;
    if (m_processor->effectResourceManager()->GetGpuResizer(&made) < 0 || !made) {
        CVxMessageLogger().error("Failed to get GPU Resizer effect!");
        return output;
    }
    const CVxComPtr<IVxVideoEffect> resizer(made);
    const CVxComPtr<IVxEffectSettings> settings = VxNewEffectSettings(resizer.get());
    if (!settings)
        return nullptr;
    settings->SetSdrToHdrRgbGain(SdrToHdrGain());
    IVxVideoFrame* input = output.get();
    if (resizer->Render(&input, 1, converted.get(), settings.get(), nullptr, 0) < 0)
        return nullptr;
    TrackForeignFrame(output.get());
    TrackForeignFrame(converted.get());
    return converted;
}

bool CVxStreamingVideoGraph::KeepsAfterRendering(const CVxBaseStreamingGraphNode* node) const
{
    if (node->GetCategory() == VxGraphNodeEffect)
        return static_cast<const CVxStreamingEffectNode*>(node)->NeedsPostRender();
    if (node->GetCategory() == VxGraphNodeTimelineSource) {
        const CVxStreamingVideoGraph* nested = static_cast<const CVxStreamingTimelineSourceNode*>(node)->NestedGraph();
        return nested && nested->IsPostRenderPending();
    }
    return false;
}

// The node may be gone after this call, so anything needed from it must be read beforehand.
void CVxStreamingVideoGraph::DisposeOf(CVxBaseStreamingGraphNode* node)
{
    if (!KeepsAfterRendering(node))
        DestroyNode(node);
}
