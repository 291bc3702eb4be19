#include "CVxStreamingVideoProcessor.h"

#include "CVxMessageLogger.h"
#include "CVxStreamingEngine.h"
#include "IVxStreamingVideoFrameGrabberCallback.h"
#include "SVxFrameGeometry.h"
#include "SVxPresentedFrameInfo.h"
#include "VxDownloadVideoFrame.h"
#include "VxFrameColorProperties.h"
#include "VxGpuVideoFrameFences.h"
#include "VxGraphEffectCalls_p.h"
#include "VxPixelFormat.h"

#include <algorithm>
#include <utility>

namespace {

// The colour description goes along when the host copier draws a frame into another format.
void copyColourProperties(IVxVideoFrame* from, IVxVideoFrame* to)
{
    static const char* const keys[]
        = { kVxYuvColorMatrixKey, kVxFullRangeYuvKey, kVxColorTransferKey, kVxHdrInfoKey, kVxNonPremultipliedKey };
    for (const char* key : keys) {
        const CVxVariant value = from->GetProperty(key);
        if (value.isValid())
            to->SetProperty(key, value);
    }
}

} // namespace

void CVxStreamingVideoProcessor::fenceGpuFrames(const CFrameList& frames)
{
    std::vector<IVxVideoFrame*> gpuFrames;
    for (const CVxComPtr<IVxVideoFrame>& frame : frames) {
        if (isGpuFrame(frame.get()))
            gpuFrames.push_back(frame.get());
    }
    if (!gpuFrames.empty())
        FenceGpuVideoFrames(gpuFrames);
}

bool CVxStreamingVideoProcessor::renderGraphAndOutput(
    CVxStreamingVideoGraph& root, IVxVideoFrame* source, IVxVideoFrame* placed, CFrameList& fences)
{
    if (!isComplete(root))
        return false;
    const SVxStreamingOperation& request = root.Request();
    const bool grabOnly = request.grab && (request.flags & VxOperationImmediate);
    SVxCaptionValues captionValues {};
    SVxPresentedFrameInfo info;
    const bool hasInfo = root.GetCaptionValues(&captionValues);
    if (hasInfo)
        std::copy(captionValues.begin(), captionValues.end(), info.values);

    CVxComPtr<IVxVideoFrame> output = root.GetResult();
    if (!output)
        output = makeBlackFrame(request.resolution, VxPixelFormatTextureRGBA8);
    if (output) {
        if (isGpuFrame(source) && source != placed)
            fences.push_back(VxRetainVideoFrame(source));
        // The output leaves this thread: its readers wait for what rendered it.
        fences.push_back(output);
        fenceGpuFrames(fences);
        if (!request.grab && (request.flags & VxOperationGrabOutput))
            deliverGrabbedFrame(output.get(), request.streamTime);
        // A bare source graph's output is the placed frame itself, which must not hold itself.
        if (!request.grab && (request.flags & VxOperationRawOrPositionedSource) && placed && placed != output.get())
            output->SetAttachedObject(kVxPositionedSourceFrameIID, placed);
        if (grabOnly) {
            deliverGrabbedFrame(output.get(), request.streamTime);
            m_engine->releaseVideoCredit();
        } else {
            outputFrame(request, output.get(), hasInfo ? &info : nullptr);
        }
    } else {
        if (grabOnly)
            deliverGrabbedFrame(nullptr, request.streamTime);
        m_engine->releaseVideoCredit();
    }
    finishPostRender(root);

    // This output frame's graphs go last, after those of frames that can no longer come.
    std::map<std::int64_t, SGraphSet> done;
    const auto own = m_graphs.find(request.streamingNumber);
    if (own != m_graphs.end() && own->second.main.graph.get() == &root)
        done.insert(m_graphs.extract(own));
    clearGraphs(true);
    return true;
}

void CVxStreamingVideoProcessor::finishPostRender(CVxStreamingVideoGraph& root)
{
    const auto own = m_graphs.find(root.Request().streamingNumber);
    if (own != m_graphs.end()) {
        for (auto& nested : own->second.nested) {
            if (nested.second.graph && nested.second.graph->IsPostRenderPending())
                nested.second.graph->FinishRendering();
        }
    }
    if (root.IsPostRenderPending())
        root.FinishRendering();
}

void CVxStreamingVideoProcessor::outputFrame(
    const SVxStreamingOperation& request, IVxVideoFrame* frame, const SVxPresentedFrameInfo* info)
{
    m_engine->onVideoFrameOutput(
        frame, request.streamTime, request.timeline.get(), request.outputId, info, request.flags);
}

void CVxStreamingVideoProcessor::outputBlackFrame(const SVxStreamingOperation& request)
{
    const bool grabOnly = request.grab && (request.flags & VxOperationImmediate);
    const CVxComPtr<IVxVideoFrame> black = makeBlackFrame(request.resolution, VxPixelFormatTextureRGBA8);
    if (!black) {
        if (grabOnly)
            deliverGrabbedFrame(nullptr, request.streamTime);
        m_engine->releaseVideoCredit();
        return;
    }
    FenceGpuVideoFrames(black.get());
    if (grabOnly) {
        deliverGrabbedFrame(black.get(), request.streamTime);
        m_engine->releaseVideoCredit();
        return;
    }
    outputFrame(request, black.get(), nullptr);
}

void CVxStreamingVideoProcessor::deliverGrabbedFrame(IVxVideoFrame* frame, std::int64_t streamTime)
{
    m_engine->useImageGrabber([&](IVxStreamingVideoFrameGrabberCallback* grabber) {
        if (!grabber)
            return;
        if (!frame) {
            grabber->onVideoFrameGrabbed(nullptr, streamTime);
            return;
        }
        const int pixelFormat = grabber->getRequiredPixelFormat();
        if (pixelFormat == VxPixelFormatTextureRGBA8 || pixelFormat == VxPixelFormatTextureRGBA16F) {
            CVxMessageLogger().error("The requested pixel format is invalid!");
            grabber->onVideoFrameGrabbed(nullptr, streamTime);
            return;
        }
        const CVxComPtr<IVxVideoFrame> grabbed = grabbedFrameIn(frame, pixelFormat);
        grabber->onVideoFrameGrabbed(grabbed.get(), streamTime);
    });
}

CVxComPtr<IVxVideoFrame> CVxStreamingVideoProcessor::grabbedFrameIn(IVxVideoFrame* frame, int pixelFormat)
{
    IVxVideoEffectResourceManager* manager = m_gpu.resourceManager();
    if (isGpuFrame(frame)) {
        IVxVideoFrame* downloaded = nullptr;
        if (ConvertVideoFrameFormat(frame, manager, pixelFormat, &downloaded) < 0)
            return nullptr;
        return CVxComPtr<IVxVideoFrame>(downloaded);
    }
    if (frame->GetPixelFormat() == pixelFormat)
        return VxRetainVideoFrame(frame);
    CVxComPtr<IVxVideoEffect> copier;
    if (VxTakeFromManager(manager, &IVxVideoEffectResourceManager::GetHostCopier, &copier) < 0 || !copier)
        return nullptr;
    CVxComPtr<IVxVideoFrame> converted;
    if (VxAllocateHostFrame(manager, pixelFormat, VxFrameGeometryOf(frame), &converted) < 0 || !converted)
        return nullptr;
    copyColourProperties(frame, converted.get());
    IVxVideoFrame* input = frame;
    if (copier->Render(&input, 1, converted.get(), nullptr, nullptr, 0) < 0) {
        CVxMessageLogger().warning("Failed to render host copier!");
        return nullptr;
    }
    return converted;
}
