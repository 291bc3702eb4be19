#include "EngineTestFixture.h"

#include "VxPumpEventsUntil.h"

#include <sstream>

void CRecordingEngineCallback::add(const std::string& call, bool guiThreadOnly)
{
    const bool onGui
        = QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread();
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_calls.push_back(call);
    if (guiThreadOnly && !onGui)
        m_allOnGuiThread = false;
}

std::vector<std::string> CRecordingEngineCallback::calls() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_calls;
}

void CRecordingEngineCallback::clear()
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_calls.clear();
}

bool CRecordingEngineCallback::allOnGuiThread() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_allOnGuiThread;
}

namespace {

std::string callLine(std::initializer_list<std::string> parts)
{
    std::string text;
    for (const std::string& part : parts)
        text += (text.empty() ? "" : " ") + part;
    return text;
}

std::string numberText(std::int64_t value)
{
    return std::to_string(value);
}

} // namespace

void CRecordingEngineCallback::deliverVideoFrame(
    IVxVideoFrame*, std::int64_t streamTime, std::int32_t liveWindowId, const SVxPresentedFrameInfo*)
{
    // Comes straight from the presenting thread.
    add(callLine({ "deliverVideoFrame", numberText(streamTime), numberText(liveWindowId) }), false);
}
void CRecordingEngineCallback::onPlaybackPreloadingCompleted(std::int32_t id)
{
    add(callLine({ "onPlaybackPreloadingCompleted", numberText(id) }));
}
void CRecordingEngineCallback::onFirstVideoFramePresented(std::int32_t id)
{
    add(callLine({ "onFirstVideoFramePresented", numberText(id) }));
}
void CRecordingEngineCallback::onCaptureDeviceCapsReady(std::int32_t index)
{
    add(callLine({ "onCaptureDeviceCapsReady", numberText(index) }));
}
void CRecordingEngineCallback::onCaptureDevicePreviewResolutionReady(std::int32_t index)
{
    add(callLine({ "onCaptureDevicePreviewResolutionReady", numberText(index) }));
}
void CRecordingEngineCallback::onCaptureDevicePreviewStarted(std::int32_t index)
{
    add(callLine({ "onCaptureDevicePreviewStarted", numberText(index) }));
}
void CRecordingEngineCallback::onCaptureDeviceError(std::int32_t index, std::int32_t code)
{
    add(callLine({ "onCaptureDeviceError", numberText(index), numberText(code) }));
}
void CRecordingEngineCallback::onCaptureDeviceStopped(std::int32_t index)
{
    add(callLine({ "onCaptureDeviceStopped", numberText(index) }));
}
void CRecordingEngineCallback::onCaptureDeviceNotification(bool value, std::int32_t index)
{
    add(callLine({ "onCaptureDeviceNotification", numberText(value), numberText(index) }));
}
void CRecordingEngineCallback::onCaptureRecordingStarted(std::int32_t index)
{
    add(callLine({ "onCaptureRecordingStarted", numberText(index) }));
}
void CRecordingEngineCallback::onCaptureRecordingDuration(std::int32_t index, std::int64_t value, std::int64_t value2)
{
    add(callLine({ "onCaptureRecordingDuration", numberText(index), numberText(value), numberText(value2) }));
}
void CRecordingEngineCallback::onCaptureRecordingFinished(std::int32_t index)
{
    add(callLine({ "onCaptureRecordingFinished", numberText(index) }));
}
void CRecordingEngineCallback::onCaptureRecordingError(std::int32_t index)
{
    add(callLine({ "onCaptureRecordingError", numberText(index) }));
}
void CRecordingEngineCallback::onPlaybackTimelinePosition(std::int32_t id, std::int64_t position)
{
    add(callLine({ "onPlaybackTimelinePosition", numberText(id), numberText(position) }));
}
void CRecordingEngineCallback::onPlaybackStopped(std::int32_t id)
{
    add(callLine({ "onPlaybackStopped", numberText(id) }));
}
void CRecordingEngineCallback::onPlaybackEOF(std::int32_t id)
{
    add(callLine({ "onPlaybackEOF", numberText(id) }));
}
void CRecordingEngineCallback::onCompileProgress(std::int32_t id, std::int32_t percent)
{
    add(callLine({ "onCompileProgress", numberText(id), numberText(percent) }));
}
void CRecordingEngineCallback::onCompileFloatProgress(std::int32_t id, float percent)
{
    std::ostringstream text;
    text << "onCompileFloatProgress " << id << " " << percent;
    add(text.str());
}
void CRecordingEngineCallback::onCompileCompleted(
    std::int32_t id, bool hardwareEncoder, std::int32_t code, const CVxString& path, std::int32_t value)
{
    add(callLine({ "onCompileCompleted", numberText(id), numberText(hardwareEncoder), numberText(code),
        "'" + path.toStdString() + "'", numberText(value) }));
}
void CRecordingEngineCallback::onStreamingEngineStateChanged(std::int32_t state)
{
    add(callLine({ "onStreamingEngineStateChanged", numberText(state) }));
}
void CRecordingEngineCallback::onWaitingStatusChanged(bool isVideo, bool waiting)
{
    add(callLine({ "onWaitingStatusChanged", isVideo ? "video" : "audio", waiting ? "waiting" : "done" }));
}
void CRecordingEngineCallback::onMediaFileOpenFailed(std::int32_t id, std::int32_t kind, const CVxString& path)
{
    add(callLine({ "onMediaFileOpenFailed", numberText(id), numberText(kind), path.toStdString() }));
}
void CRecordingEngineCallback::onStreamingError(std::int32_t kind, const CVxString& path)
{
    add(callLine({ "onStreamingError", numberText(kind), path.toStdString() }));
}
void CRecordingEngineCallback::onPlaybackDelayed(std::int32_t id, std::int64_t milliseconds, bool video)
{
    add(callLine({ "onPlaybackDelayed", numberText(id), numberText(milliseconds), numberText(video) }));
}
void CRecordingEngineCallback::onSeekingFramePresented(std::int32_t id, std::int64_t streamTime)
{
    add(callLine({ "onSeekingFramePresented", numberText(id), numberText(streamTime) }));
}
void CRecordingEngineCallback::onAudioOutputLevels(std::int32_t id, float level1, float level2, std::int64_t streamTime)
{
    std::ostringstream text;
    text << "onAudioOutputLevels " << id << " " << level1 << " " << level2 << " " << streamTime;
    add(text.str());
}
void CRecordingEngineCallback::onAudioSamplesPlayed(std::int32_t id, IVxAudioSamples* samples)
{
    add(callLine({ "onAudioSamplesPlayed", numberText(id), samples ? "samples" : "null" }));
}

void EngineTest::SetUp()
{
    LoggerTest::SetUp();
    if (!QCoreApplication::instance()) {
        static int argc = 1;
        static char name[] = "sdk_streaming_tests";
        static char* argv[] = { name, nullptr };
        application = std::make_unique<QCoreApplication>(argc, argv);
    }
    journal = std::make_shared<CEngineJournal>();
}

void EngineTest::TearDown()
{
    engine.reset();
    application.reset();
    LoggerTest::TearDown();
}

void EngineTest::makeEngine(std::uint32_t flags, bool audioDevice)
{
    engine = CVxStreamingEngine::create(flags, std::make_unique<CRecordingFactory>(journal, audioDevice));
    ASSERT_NE(engine, nullptr);
    engine->setEngineCallback(&callback);
}

void EngineTest::registerTimeline(
    std::int32_t id, std::int64_t duration, int width, int height, std::int32_t sampleRate)
{
    CVxEngineTimelineBuilder builder(
        SVxVideoResolution { width, height, { 1, 1 }, { 1, 1 }, 8 }, { 25, 1 }, 0, sampleRate, 2, nullptr, 0);
    const std::uint32_t track = builder.addVideoTrack(nullptr);
    ASSERT_TRUE(
        builder.addVideoClip(track, CVxString::fromLatin1("v.mp4"), 0, duration, 0, duration, false, nullptr, 0));
    ASSERT_TRUE(engine->registerTimeline(&builder, id));
    ASSERT_EQ(engine->timelineById(id)->duration(), duration);
}

bool EngineTest::pumpUntil(const std::function<bool()>& done)
{
    return VxPumpEventsUntil(done);
}

void EngineTest::pump()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

bool EngineTest::hasFileRecord(const std::string& text) const
{
    for (const std::string& record : fileRecords()) {
        if (record.find(text) != std::string::npos)
            return true;
    }
    return false;
}
