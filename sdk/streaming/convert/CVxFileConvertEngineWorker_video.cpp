#include "CVxFileConvertEngineWorker_p.h"

#include "CVxFileConvertEngineReaderWorker_p.h"
#include "CVxFileConvertEngineWriter_p.h"
#include "CVxMessageLogger.h"
#include "SVxImagePlanes.h"
#include "VxFileConvertEvents_p.h"
#include "VxFileConvertThreads_p.h"
#include "VxPixelFormat.h"
#include "VxPixelFormatTraits.h"
#include "VxStreamTime.h"
#include "VxVideoFrameProperties.h"
#include "VxcImagePlane.h"

namespace {

// The pixel formats the worker hands to the writer; any other becomes YUV420P.
bool isOutputFormat(int format)
{
    return format == VxPixelFormatYUV420P || format == VxPixelFormatNV12 || format == VxPixelFormatNV21
        || format == VxPixelFormatYUV420P10LE || format == VxPixelFormatP010LE;
}

// The planes of the image moved to (x, y), which lie on the chroma grid of the format.
SVxImagePlanes planesAt(const SVxImagePlanes& planes, int format, int x, int y)
{
    SVxImagePlanes moved = planes;
    for (int plane = 0; plane < VxPlaneCountOfPixelFormat(format); ++plane) {
        int rowBytes = 0;
        VxcGetLineInfoForImagePlane(format, x, plane, &rowBytes, nullptr, 1);
        const int rows = VxcGetActualHeightForImagePlane(format, y, plane);
        moved.data[plane] += std::int64_t(rows) * planes.lineSize[plane] + rowBytes;
    }
    return moved;
}

} // namespace

void CVxFileConvertEngineWorker::onVideoFrame(IVxVideoFrame* frame, std::int64_t time, bool firstFrame)
{
    if (!m_currentTask) {
        CVxMessageLogger().error(" current task is invalid!");
        returnVideoCredit(false);
        return;
    }
    if (m_stopped || m_endReported.load(std::memory_order_acquire)) {
        returnVideoCredit(true);
        return;
    }
    const std::int32_t code = ProcessVideoFrame(frame, time, firstFrame);
    if (code != 0)
        ReportConvertEnd(code, 0, {});
}

std::int32_t CVxFileConvertEngineWorker::ProcessVideoFrame(IVxVideoFrame* frame, std::int64_t time, bool firstFrame)
{
    if (m_run.videoFinished) {
        returnVideoCredit(false);
        return 0;
    }
    if (m_run.reverse)
        return m_reverse.ProcessReverseSegment(frame, time, firstFrame);
    // A frame without a time cannot be placed; it counts as none.
    if (frame && time != VxNoStreamTime && time < m_run.end) {
        CVxComPtr<IVxVideoFrame> prepared;
        const std::int32_t code = PreprocessVideoFrame(frame, &prepared);
        if (code != 0) {
            CVxMessageLogger().error("PreprocessVideoFrame error!");
            returnVideoCredit(true);
            return code;
        }
        m_run.outputTime = time - m_run.start;
        writeVideoFrame(prepared.get(), m_run.outputTime, false);
        releaseHeldAudio();
        return 0;
    }
    CVxMessageLogger().info() << "ProcessVideoFrame video stream is eos!" << (long long)time << " "
                              << (long long)m_run.end;
    m_run.videoRanOut = !frame || time == VxNoStreamTime;
    endVideo();
    returnVideoCredit(true);
    return 0;
}

void CVxFileConvertEngineWorker::endVideo()
{
    m_run.videoFinished = true;
    CVxObject::postEvent(m_writer.get(), new CVxEvent(VxConvertEventVideoEnded));
    releaseHeldAudio();
}

void CVxFileConvertEngineWorker::writeVideoFrame(IVxVideoFrame* frame, std::int64_t outputTime, bool repeat)
{
    // The writer gives a credit back for every frame it gets.
    if (repeat)
        m_videoCredits.fetch_sub(1, std::memory_order_acq_rel);
    frame->AddRef();
    CVxObject::postEvent(
        m_writer.get(), new CVxFileConvertVideoFrameEvent(CVxComPtr<IVxVideoFrame>(frame), outputTime, false));
}

void CVxFileConvertEngineWorker::startSegment(std::int64_t start, std::int64_t end, bool lastSegment)
{
    const std::uint32_t flags = m_run.flags | (lastSegment ? VxConvertReadLastSegment : 0u);
    m_videoReader->StartReader(m_run.sourcePath, start, end, flags, CVxSettingsMap());
}

std::int64_t CVxFileConvertEngineWorker::videoOutputTime() const
{
    return m_run.reverse ? m_reverse.outputTime() : m_run.outputTime;
}

void CVxFileConvertEngineWorker::waitForWriterFormat()
{
    VxSendConvertRequest(m_writer.get(), CVxFileConvertEngineRequest::Barrier, nullptr);
}

std::int32_t CVxFileConvertEngineWorker::PreprocessVideoFrame(IVxVideoFrame* frame, CVxComPtr<IVxVideoFrame>* out)
{
    if (!m_run.firstFrameBarrierDone) {
        // The writer has opened the output and chosen its input pixel format after this.
        waitForWriterFormat();
        m_run.firstFrameBarrierDone = true;
    }
    const int sourceFormat = frame->GetPixelFormat();
    int target = m_writer->inputPixelFormat();
    if (target < 0)
        target = sourceFormat;
    if (!isOutputFormat(target))
        target = VxPixelFormatYUV420P;
    SVxImagePosition position {};
    SVxRational aspect { 1, 1 };
    SVxRational proxy { 1, 1 };
    frame->GetImagePosition(&position);
    frame->GetPixelAspectRatio(&aspect);
    frame->GetProxyScale(&proxy);
    const SVxVideoResolution& output = m_run.output;
    if (int(position.width) == output.width && int(position.height) == output.height && position.centerX == 0
        && position.centerY == 0 && aspect.num == aspect.den && proxy.num == proxy.den && sourceFormat == target) {
        frame->AddRef();
        out->reset(frame);
        return 0;
    }
    if (VxIsHighBitDepthPixelFormat(target) && !VxIsHighBitDepthPixelFormat(sourceFormat))
        return VxConvertRestartIn8Bit;
    if (!m_run.cropComputed) {
        m_run.crop = VxConvertCrop(int(position.width), int(position.height), { output.width, output.height });
        m_run.cropComputed = true;
    }
    IVxVideoFrame* made = nullptr;
    const SVxImagePosition outputPosition { unsigned(output.width), unsigned(output.height), 0, 0 };
    if (m_videoAllocator->AllocateVideoFrame(
            target, outputPosition, { 1, 1 }, { 1, 1 }, frame->GetDisplayRotation(), &made)
        < 0)
        return VxConvertFailed;
    const CVxComPtr<IVxVideoFrame> prepared(made);
    CVxVariant fullRange = prepared->GetProperty(VxPropertyFullRangeYuv);
    CVxVariant matrix = prepared->GetProperty(VxPropertyYuvColorMatrix);
    if (VxIsYuvPixelFormat(sourceFormat)) {
        fullRange = frame->GetProperty(VxPropertyFullRangeYuv);
        matrix = frame->GetProperty(VxPropertyYuvColorMatrix);
        prepared->SetProperty(VxPropertyFullRangeYuv, fullRange);
        prepared->SetProperty(VxPropertyYuvColorMatrix, matrix);
    }
    SVxImagePlanes source;
    SVxImagePlanes targetPlanes;
    if (frame->GetHostPlanes(&source) < 0 || !source.data[0] || prepared->GetHostPlanes(&targetPlanes) < 0)
        return VxConvertFailed;
    const SVxImagePlanes cropped = planesAt(source, sourceFormat, m_run.crop.x, m_run.crop.y);
    if (!VxcScaleImage(&m_scaleContext, &cropped, sourceFormat, m_run.crop.width, m_run.crop.height, &targetPlanes,
            target, output.width, output.height, matrix.toInt(), fullRange.toBool() ? 1 : 0))
        return VxConvertFailed;
    *out = prepared;
    return 0;
}
