#include "CVxStreamingFileWriter.h"

#include "CVxMessageLogger.h"
#include "CVxStreamingEngine.h"
#include "IVxEffectSettings.h"
#include "IVxVideoEffectResourceManager.h"
#include "SVxFrameGeometry.h"
#include "VxBuiltinEffects.h"
#include "VxDownloadVideoFrame.h"
#include "VxFileWriterRunFlags_p.h"
#include "VxGpuResizerFlags.h"
#include "VxGpuVideoFrameFences.h"
#include "VxPixelFormat.h"

namespace {

bool isGpuFrame(IVxVideoFrame* frame)
{
    return frame && frame->GetMemoryLocation() == VxMemoryLocationGpu;
}

} // namespace

void CVxStreamingFileWriter::onVideoFrameArrived(IVxVideoFrame* frame, std::int64_t streamTime)
{
    if (!servicesReady() || m_idle || isStopping() || m_videoEnded || m_writeFailed
        || skipsResumedItem(true, streamTime)) {
        m_engine->releaseVideoCredit();
        return;
    }
    if (isRecording() && m_run.timeOffset == kUnset)
        m_run.timeOffset = streamTime;
    // The producer fenced what it rendered into the frame.
    if (isGpuFrame(frame))
        WaitGpuVideoFrame(frame);
    if (!handleVideoFrame(frame, resumedFrameTime(streamTime))) {
        m_detailText = CVxString::fromLatin1("Failed to handle arrived video frame.");
        reportError();
    }
}

bool CVxStreamingFileWriter::handleVideoFrame(IVxVideoFrame* frame, std::int64_t streamTime)
{
    if (!isGpuFrame(frame)) {
        CVxMessageLogger().error("We currently only support GPU input frame!");
        m_engine->releaseVideoCredit();
        return false;
    }
    CVxComPtr<IVxVideoFrame> fitted = fitFrameToOutput(frame);
    if (!fitted) {
        m_engine->releaseVideoCredit();
        return false;
    }
    if (m_run.interlaced) {
        // A second field without a first starts the pair again.
        if (m_run.secondField && !m_field0Frame)
            CVxMessageLogger().error("field 0 video frame is null!");
        if (!m_run.secondField || !m_field0Frame) {
            m_field0Frame = std::move(fitted);
            if (m_field0Frame.get() != frame)
                FenceGpuVideoFrames(frame);
            m_engine->releaseVideoCredit();
            m_run.secondField = true;
            return true;
        }
        fitted = interlaceFields(m_field0Frame.get(), fitted.get());
        m_field0Frame.reset();
        m_run.secondField = false;
    }
    CVxComPtr<IVxVideoFrame> queued = fitted ? frameForWriter(fitted.get()) : nullptr;
    if (!queued) {
        m_engine->releaseVideoCredit();
        return false;
    }
    if (m_run.gpuInput && queued.get() != frame)
        FenceGpuVideoFrames(frame);
    m_videoQueue.push_back({ std::move(queued), streamTime - m_run.timeOffset });
    return writeQueued(false, false);
}

CVxComPtr<IVxVideoFrame> CVxStreamingFileWriter::fitFrameToOutput(IVxVideoFrame* frame)
{
    const SVxVideoResolution& output = m_run.resolution;
    SVxFrameGeometry target;
    target.position = { unsigned(output.width), unsigned(output.height), 0, 0 };
    target.pixelAspectRatio = output.pixelAspectRatio;
    target.proxyScale = output.proxyScale;
    const bool mirrored = m_run.flags & VxRunMirrored;
    if (VxSameFrameGeometry(VxFrameGeometryOf(frame), target) && !mirrored) {
        frame->AddRef();
        return CVxComPtr<IVxVideoFrame>(frame);
    }
    CVxComPtr<IVxVideoEffect> resizer;
    if (VxTakeFromManager(resourceManager(), &IVxVideoEffectResourceManager::GetGpuResizer, &resizer) < 0 || !resizer)
        return nullptr;
    IVxEffectSettings* settingsPointer = nullptr;
    if (resizer->CreateEffectSettings(&settingsPointer) < 0 || !settingsPointer)
        return nullptr;
    const CVxComPtr<IVxEffectSettings> settings(settingsPointer);
    if (mirrored)
        settings->SetBooleanParam(VxGpuResizerMirrorParam, true);
    const std::int32_t pixelFormat = frame->GetPixelFormat() == VxPixelFormatTextureRGBA16F
        ? VxPixelFormatTextureRGBA16F
        : VxPixelFormatTextureRGBA8;
    CVxComPtr<IVxVideoFrame> fitted;
    if (VxAllocateFrame(gpuAllocator(), pixelFormat, target, &fitted) < 0)
        return nullptr;
    // An explicit output height fits the picture by its display aspect.
    const std::int32_t renderFlags = m_run.hasExplicitHeight ? VxGpuResizerFitMode : 0;
    if (resizer->Render(&frame, 1, fitted.get(), settings.get(), nullptr, renderFlags) < 0)
        return nullptr;
    return fitted;
}

CVxComPtr<IVxVideoFrame> CVxStreamingFileWriter::interlaceFields(IVxVideoFrame* first, IVxVideoFrame* second)
{
    const CVxMessageLogger log;
    first->AddRef();
    CVxComPtr<IVxVideoFrame> firstField(first);
    if (!isGpuFrame(first) || !isGpuFrame(second))
        return firstField;
    CVxComPtr<IVxVideoFrame> woven;
    if (VxAllocateFrame(gpuAllocator(), first->GetPixelFormat(), VxFrameGeometryOf(first), &woven) < 0) {
        log.error("AllocateVideoFrame failed!");
        return firstField;
    }
    if (!m_interlacer) {
        IVxVideoEffect* interlacer = nullptr;
        if (CreateBuiltinVideoEffect("gpu_interlacing", resourceManager(), 1, &interlacer) < 0 || !interlacer) {
            log.error("Failed to create interlace video effect ");
            return nullptr;
        }
        m_interlacer.reset(interlacer);
    }
    IVxVideoFrame* const fields[] = { first, second };
    if (m_interlacer->Render(fields, 2, woven.get(), nullptr, nullptr, 0) < 0) {
        log.error("Failed to interlace video effect render");
        return nullptr;
    }
    return woven;
}

CVxComPtr<IVxVideoFrame> CVxStreamingFileWriter::frameForWriter(IVxVideoFrame* fitted)
{
    if (m_run.gpuInput) {
        fitted->AddRef();
        return CVxComPtr<IVxVideoFrame>(fitted);
    }
    const bool hdr = m_run.hdrMode != VxHdrModeSdr;
    IVxVideoFrame* host = nullptr;
    if (DownloadVideoFrame(fitted, resourceManager(), m_run.pixelFormat, hdr ? 2 : m_run.yuvMatrix,
            hdr ? m_run.hdrTransfer : 0, hdr ? m_run.hdrLuminance : nullptr, &host)
        < 0)
        return nullptr;
    return CVxComPtr<IVxVideoFrame>(host);
}

bool CVxStreamingFileWriter::writeNextVideoFrame(bool* done)
{
    *done = false;
    if (m_videoQueue.empty() || m_segments.switching || m_segments.videoEnded) {
        *done = true;
        return true;
    }
    if (m_segments.enabled) {
        const ESegmentPlace place = segmentPlace(true, m_videoQueue.front().time);
        if (place != ESegmentPlace::InSegment) {
            *done = true;
            return endSegmentStream(true);
        }
    }
    const SQueued<IVxVideoFrame> next = std::move(m_videoQueue.front());
    m_videoQueue.pop_front();
    // A synchronous writer is done with the frame when the call returns; an asynchronous one says
    // when through its callback.
    const bool asynchronous = writerIsAsynchronous();
    if (!asynchronous)
        m_engine->releaseVideoCredit();
    const VxResult written = m_writer->WriteVideoFrame(next.item.get(), writerTime(next.time));
    if (written < 0) {
        CVxMessageLogger().error() << "WriteVideoFrame() failed! errno" << CVxString::number(written);
        if (asynchronous)
            m_engine->releaseVideoCredit();
        onWriteFailed();
        return false;
    }
    m_lastVideoWritten = next.time;
    reportProgressAt(next.time);
    if (isRecording())
        m_engine->onRecordingDuration(m_run.captureDeviceIndex, m_lastVideoWritten, m_run.timeOffset);
    return true;
}
