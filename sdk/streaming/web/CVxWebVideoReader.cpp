#include "CVxWebVideoReader_p.h"

#include "CVxMessageLogger.h"
#include "VxCreateVideoFrameFromAVFrame.h"
#include "VxForwardDecodeWindow_p.h"
#include "VxMicrosecondTimeBase_p.h"

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/pixdesc.h>
}

#include <algorithm>
#include <cstdlib>

// Opening, closing and the reads of the interface; decoding is in CVxWebVideoReader_decode.cpp.

namespace {

bool hasAlpha(const AVFrame& frame)
{
    const AVPixFmtDescriptor* descriptor = av_pix_fmt_desc_get(AVPixelFormat(frame.format));
    return descriptor && (descriptor->flags & AV_PIX_FMT_FLAG_ALPHA);
}

} // namespace

CVxWebVideoReader::CVxWebVideoReader(CVxWebVideoReaderFactory* factory, const CVxSettingsMap& settings)
    : m_settings(settings)
{
    // Held, so that a factory released first does not leave the reader pointing at nothing.
    factory->AddRef();
    m_factory.reset(factory);
}

CVxWebVideoReader::~CVxWebVideoReader()
{
    close();
}

bool CVxWebVideoReader::open(const CVxString& path, const SVxAVFileInfo* fileInfo)
{
    close();
    if (!m_context.open(m_factory->manager(), path, fileInfo, m_factory->singleThreadDecoding(), -1))
        return false;
    m_forwardWindow = VxForwardDecodeWindow(m_settings, m_context.fileInfo().videoStreamInfo.frameRate);
    return true;
}

void CVxWebVideoReader::preload()
{
    const auto setting = m_settings.find(CVxString::fromUtf8("preload-time"));
    if (!isOpen() || setting == m_settings.end() || setting->second.toLongLong() < 0)
        return;
    const std::int64_t t
        = std::max<std::int64_t>(0, std::min<std::int64_t>(setting->second.toLongLong(), fileInfo().duration - 1));
    if (decodeToTime(t, 0, false, false, 0) == VxResultSuccess && m_frameTime != VxNoStreamTime)
        m_preloadPosition = t;
}

void CVxWebVideoReader::close()
{
    forgetLastRequest();
    m_currentFrame.reset();
    m_frameSlice = -1;
    m_frameTime = VxNoStreamTime;
    m_holdFrame = false;
    m_context.close();
}

void CVxWebVideoReader::forgetLastRequest()
{
    m_lastRequestTime = VxNoStreamTime;
    m_lastAnswerTime = VxNoStreamTime;
}

int CVxWebVideoReader::getVideoStreamCount()
{
    return fileInfo().videoStreamCount;
}

VxResult CVxWebVideoReader::getVideoStreamInfo(unsigned index, SVxVideoStreamInfo* out)
{
    if (!out)
        return VxResultNullPointer;
    *out = {};
    if (index >= unsigned(std::max(0, fileInfo().videoStreamCount)))
        return VxResultInvalidArgument;
    *out = fileInfo().videoStreamInfo;
    return VxResultSuccess;
}

std::int64_t CVxWebVideoReader::frameDuration() const
{
    const SVxRational rate = fileInfo().videoStreamInfo.frameRate;
    return rate.num > 0 && rate.den > 0 ? std::int64_t(rate.den) * 1000000 / rate.num : 40000;
}

std::int64_t CVxWebVideoReader::assetTimeOf(const AVFrame& frame, std::int64_t fallback) const
{
    const std::int64_t stamp = frame.pts != AV_NOPTS_VALUE ? frame.pts : frame.pkt_dts;
    if (stamp == AV_NOPTS_VALUE)
        return fallback;
    const std::int64_t inSlice = av_rescale_q(stamp, m_context.stream()->time_base, kVxAVMicroseconds);
    return m_context.sliceStart() + inSlice - m_context.streamStart();
}

void CVxWebVideoReader::replaceCurrentFrame(CVxAVFrame frame, std::int64_t time)
{
    m_currentFrame = std::move(frame);
    m_frameSlice = m_context.currentIndex();
    m_frameTime = time;
}

VxResult CVxWebVideoReader::handOut(AVFrame* frame, std::int64_t time, int rotation, IVxVideoFrame** out)
{
    if (frame->sample_aspect_ratio.num == 0 || frame->sample_aspect_ratio.den == 0) {
        const SVxRational ratio = fileInfo().videoStreamInfo.pixelAspectRatio;
        frame->sample_aspect_ratio = { ratio.num, ratio.den };
    }
    const int turns = (rotation + fileInfo().videoStreamInfo.displayRotation) % 4;
    if (VxCreateVideoFrameFromAVFrame(frame, turns, hasAlpha(*frame), true, 0, out) < 0)
        return VxResultFailure;
    (*out)->SetStreamTime(time);
    return VxResultSuccess;
}

VxResult CVxWebVideoReader::getVideoFrameAtTime(std::int64_t time, std::int64_t tolerance, const SVxVideoResolution&,
    int rotation, const SVxVideoReadRequest* request, IVxVideoFrame** out)
{
    if (!out)
        return VxResultNullPointer;
    *out = nullptr;
    if (!isOpen())
        return VxResultNotOpen;
    time = std::max<std::int64_t>(time, 0);
    if (m_currentFrame && std::llabs(time - m_frameTime) <= tolerance)
        return handOut(m_currentFrame.get(), m_frameTime, rotation, out);
    const unsigned flags = request ? request->flags : 0;
    // This reader's own use of the bit: ask for the next slice ahead of time.
    const bool prefetch = flags & SVxVideoReadRequest::Prefetch;
    const VxResult decoded = decodeToTime(time, tolerance, true, prefetch, flags);
    if (decoded != VxResultSuccess) {
        forgetLastRequest();
        return decoded;
    }
    m_lastRequestTime = time;
    m_lastAnswerTime = m_frameTime;
    return handOut(m_currentFrame.get(), m_frameTime, rotation, out);
}

VxResult CVxWebVideoReader::seek(std::int64_t time, std::int64_t tolerance, int, unsigned flags)
{
    if (!isOpen())
        return VxResultNotOpen;
    std::int64_t t = std::max<std::int64_t>(time, 0);
    if (m_preloadPosition == VxNoStreamTime) {
        // The frame that the frame-at-time request found for the same time.
        if (m_lastRequestTime != VxNoStreamTime && t == m_lastRequestTime && m_lastAnswerTime != VxNoStreamTime)
            t = m_lastAnswerTime;
    } else {
        if (t >= m_preloadPosition && m_frameTime != VxNoStreamTime && m_frameTime > t)
            t = m_frameTime;
        m_preloadPosition = VxNoStreamTime;
    }
    const VxResult decoded = decodeToTime(t, tolerance, false, flags & SVxVideoReadRequest::Prefetch, 0);
    forgetLastRequest();
    if (decoded != VxResultSuccess)
        return decoded;
    m_holdFrame = true;
    return VxResultSuccess;
}

VxResult CVxWebVideoReader::getNextVideoFrame(
    const SVxVideoResolution&, int rotation, const SVxVideoReadRequest*, IVxVideoFrame** out)
{
    if (!out)
        return VxResultNullPointer;
    *out = nullptr;
    if (!isOpen())
        return VxResultNotOpen;
    if (m_context.currentIndex() < 0)
        return VxResultNoDataYet;
    // An invalid slice shows nothing for as long as it lasts, one frame interval per call.
    if (m_context.isInvalidSlice()) {
        if (m_skipClock < m_context.sliceDuration()) {
            m_skipClock += frameDuration();
            return VxResultNoDataYet;
        }
        m_skipClock = 0;
    }
    if (m_holdFrame) {
        m_holdFrame = false;
        return handOut(m_currentFrame.get(), m_frameTime, rotation, out);
    }
    CVxAVFrame frame = readNextFrame();
    forgetLastRequest();
    if (!frame) {
        // Sequential reading asks for the slice after the next one as it goes.
        const VxResult opened = m_context.openSlice(m_context.currentIndex() + 1, false, true);
        if (opened != VxResultSuccess)
            return opened;
        frame = readNextFrame();
        if (!frame)
            return VxResultEndOfStream;
    }
    const std::int64_t time = assetTimeOf(*frame, m_frameTime);
    replaceCurrentFrame(std::move(frame), time);
    return handOut(m_currentFrame.get(), m_frameTime, rotation, out);
}

VxResult CVxWebVideoReader::addCueTime(std::int64_t, bool)
{
    return VxResultSuccess;
}

int CVxWebVideoReader::getCapabilities()
{
    return VxReaderDeliversHostFrames;
}
