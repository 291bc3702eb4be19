#include "CVxFileConvertEngineReaderWorker_p.h"

#include "CVxFileConvertEngineWorker_p.h"
#include "CVxMessageLogger.h"
#include "CVxPCMFileReader_p.h"
#include "VxFileConvertEvents_p.h"
#include "VxSettingValues_p.h"
#include "VxStreamTime.h"

#include <algorithm>

namespace {

constexpr std::int64_t kReverseLookBack = 1000000;

} // namespace

CVxFileConvertEngineReaderWorker::CVxFileConvertEngineReaderWorker(CVxFileConvertEngineWorker* owner, EKind kind)
    : m_owner(owner)
    , m_kind(kind)
{
}

CVxFileConvertEngineReaderWorker::~CVxFileConvertEngineReaderWorker() = default;

void CVxFileConvertEngineReaderWorker::StartReader(
    const CVxString& path, std::int64_t start, std::int64_t end, std::uint32_t flags, const CVxSettingsMap& settings)
{
    CVxObject::postEvent(this, new CVxFileConvertReaderStartEvent(path, start, end, flags, settings));
}

void CVxFileConvertEngineReaderWorker::customEvent(CVxEvent* event)
{
    switch (event->type()) {
    case VxConvertEventReaderStart:
        onStart(*static_cast<CVxFileConvertReaderStartEvent*>(event));
        break;
    case VxConvertEventReadNext:
        readNext();
        break;
    case VxConvertEventRequest:
        onRequest(static_cast<CVxFileConvertEngineRequest*>(event));
        break;
    default:
        break;
    }
}

void CVxFileConvertEngineReaderWorker::onStart(const CVxFileConvertReaderStartEvent& event)
{
    m_endOfRange = false;
    m_start = event.start;
    m_end = event.end;
    m_reverse = event.flags & VxConvertReadReverse;
    m_lastSegment = event.flags & VxConvertReadLastSegment;
    const bool started = m_kind == Video ? startVideo(event) : startAudio(event);
    if (!started) {
        m_endReported = true;
        m_owner->ReportConvertEnd(VxConvertReaderStartFailed, 0, {});
        return;
    }
    m_firstPending = true;
    m_idle = false;
    m_endReported = false;
    CVxObject::postEvent(this, new CVxEvent(VxConvertEventReadNext));
}

bool CVxFileConvertEngineReaderWorker::startVideo(const CVxFileConvertReaderStartEvent& event)
{
    const CVxMessageLogger log;
    if (!m_videoReader)
        m_videoReader = m_owner->createVideoReader(event.path, event.flags & VxConvertReadHighBitDepth);
    if (!m_videoReader) {
        log.error("File convert: get video file reader error!");
        return false;
    }
    SVxVideoStreamInfo info {};
    m_videoReader->getVideoStreamInfo(0, &info);
    m_imageSpec = SVxVideoResolution { info.width, info.height, info.pixelAspectRatio, { 1, 1 }, 0 };
    m_lastVideoTime = VxNoStreamTime;
    std::int64_t from = m_start;
    if (m_reverse) {
        // A segment starts at the frame shown a second before its end.
        from = std::max<std::int64_t>(0, m_end - kReverseLookBack);
        IVxVideoFrame* frame = nullptr;
        if (m_videoReader->getVideoFrameAtTime(from, 0, m_imageSpec, 0, nullptr, &frame) == VxResultSuccess && frame) {
            from = frame->GetStreamTime();
            frame->Release();
        }
    }
    const VxResult sought = m_videoReader->seek(from, 0, 0, 0);
    if (sought < 0) {
        log.error() << "File convert: start video file reader failed! error=" << sought;
        return false;
    }
    return true;
}

bool CVxFileConvertEngineReaderWorker::startAudio(const CVxFileConvertReaderStartEvent& event)
{
    const CVxMessageLogger log;
    m_nextAudioTime = m_start;
    if (!m_audioReader) {
        if (VxSettingBool(event.settings, "convert_reverse_cache_audio_stream"))
            m_audioReader.reset(new CVxPCMFileReader(event.path, event.settings));
        else
            m_audioReader = m_owner->createAudioReader(event.path);
    }
    if (!m_audioReader) {
        log.error("File convert: get audio file reader error!");
        return false;
    }
    const VxResult sought = m_audioReader->seek(m_start, 0);
    if (sought < 0) {
        log.error() << "File convert: start audio file reader failed! error=" << sought;
        return false;
    }
    SVxAudioStreamInfo info {};
    const bool known
        = m_audioReader->getAudioStreamInfo(&info) == VxResultSuccess && info.sampleRate > 0 && info.channelCount > 0;
    m_sampleRate = known ? info.sampleRate : 44100;
    m_channels = known ? info.channelCount : 2;
    m_sampleFormat = 1;
    m_lastSampleCount = 1024;
    return true;
}

void CVxFileConvertEngineReaderWorker::onRequest(CVxFileConvertEngineRequest* request)
{
    if (request->kind == CVxFileConvertEngineRequest::Stop) {
        m_videoReader.reset();
        m_audioReader.reset();
        m_idle = true;
        m_endReported = false;
        m_reverse = false;
    }
    request->reply();
}

bool CVxFileConvertEngineReaderWorker::takeCredit()
{
    return m_kind == Video ? m_owner->takeVideoCredit() : m_owner->takeAudioCredit();
}

void CVxFileConvertEngineReaderWorker::returnCredit()
{
    if (m_kind == Video)
        m_owner->returnVideoCredit(false);
    else
        m_owner->returnAudioCredit(false);
}

void CVxFileConvertEngineReaderWorker::readNext()
{
    if (m_idle || m_endReported || m_paused.load(std::memory_order_acquire))
        return;
    if (m_endOfRange) {
        // The last reverse segment keeps the worker popping the frames it cached.
        if (m_kind == Video && m_reverse && m_lastSegment && takeCredit())
            CVxObject::postEvent(m_owner, new CVxFileConvertVideoFrameEvent(nullptr, VxNoStreamTime, false));
        return;
    }
    // Without a credit the reader waits: the next credit returned asks it to read again.
    if (!takeCredit())
        return;
    const std::int32_t result = m_kind == Video ? readVideoFrame() : readAudioSamples();
    if (result == VxConvertReadEnded) {
        m_endOfRange = true;
        return;
    }
    if (result != 0) {
        returnCredit();
        m_endReported = true;
        m_owner->ReportConvertEnd(result, 0, {});
        return;
    }
    CVxObject::postEvent(this, new CVxEvent(VxConvertEventReadNext));
}
