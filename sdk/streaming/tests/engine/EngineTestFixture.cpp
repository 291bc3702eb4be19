#include "EngineTestFixture.h"

#include "VxPumpEventsUntil.h"

#include <sstream>

void CCallRecorder::add(const std::string& call, bool guiThreadOnly)
{
    const bool onGui
        = QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread();
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_calls.push_back(call);
    if (guiThreadOnly && !onGui)
        m_allOnGuiThread = false;
}

std::vector<std::string> CCallRecorder::calls() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_calls;
}

void CCallRecorder::clear()
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_calls.clear();
}

bool CCallRecorder::allOnGuiThread() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_allOnGuiThread;
}

std::string CCallRecorder::line(std::initializer_list<std::string> parts)
{
    std::string text;
    for (const std::string& part : parts)
        text += (text.empty() ? "" : " ") + part;
    return text;
}

void CRecordingEngineCallback::deliverVideoFrame(
    IVxVideoFrame*, std::int64_t streamTime, std::int32_t liveWindowId, const SVxPresentedFrameInfo*)
{
    // Comes straight from the presenting thread.
    add(line({ "deliverVideoFrame", number(streamTime), number(liveWindowId) }), false);
}
void CRecordingEngineCallback::onPlaybackPreloadingCompleted(std::int32_t id)
{
    add(line({ "onPlaybackPreloadingCompleted", number(id) }));
}
void CRecordingEngineCallback::onFirstVideoFramePresented(std::int32_t id)
{
    add(line({ "onFirstVideoFramePresented", number(id) }));
}
void CRecordingEngineCallback::onCaptureDeviceCapsReady(std::int32_t index)
{
    add(line({ "onCaptureDeviceCapsReady", number(index) }));
}
void CRecordingEngineCallback::onCaptureDevicePreviewResolutionReady(std::int32_t index)
{
    add(line({ "onCaptureDevicePreviewResolutionReady", number(index) }));
}
void CRecordingEngineCallback::onCaptureDevicePreviewStarted(std::int32_t index)
{
    add(line({ "onCaptureDevicePreviewStarted", number(index) }));
}
void CRecordingEngineCallback::onCaptureDeviceError(std::int32_t index, std::int32_t code)
{
    add(line({ "onCaptureDeviceError", number(index), number(code) }));
}
void CRecordingEngineCallback::onCaptureDeviceStopped(std::int32_t index)
{
    add(line({ "onCaptureDeviceStopped", number(index) }));
}
void CRecordingEngineCallback::onCaptureDeviceNotification(bool value, std::int32_t index)
{
    add(line({ "onCaptureDeviceNotification", number(value), number(index) }));
}
void CRecordingEngineCallback::onCaptureRecordingStarted(std::int32_t index)
{
    add(line({ "onCaptureRecordingStarted", number(index) }));
}
void CRecordingEngineCallback::onCaptureRecordingDuration(std::int32_t index, std::int64_t value, std::int64_t value2)
{
    add(line({ "onCaptureRecordingDuration", number(index), number(value), number(value2) }));
}
void CRecordingEngineCallback::onCaptureRecordingFinished(std::int32_t index)
{
    add(line({ "onCaptureRecordingFinished", number(index) }));
}
void CRecordingEngineCallback::onCaptureRecordingError(std::int32_t index)
{
    add(line({ "onCaptureRecordingError", number(index) }));
}
void CRecordingEngineCallback::onPlaybackTimelinePosition(std::int32_t id, std::int64_t position)
{
    add(line({ "onPlaybackTimelinePosition", number(id), number(position) }));
}
void CRecordingEngineCallback::onPlaybackStopped(std::int32_t id)
{
    add(line({ "onPlaybackStopped", number(id) }));
}
void CRecordingEngineCallback::onPlaybackEOF(std::int32_t id)
{
    add(line({ "onPlaybackEOF", number(id) }));
}
void CRecordingEngineCallback::onCompileProgress(std::int32_t id, std::int32_t percent)
{
    add(line({ "onCompileProgress", number(id), number(percent) }));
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
    add(line({ "onCompileCompleted", number(id), number(hardwareEncoder), number(code), "'" + path.toStdString() + "'",
        number(value) }));
}
void CRecordingEngineCallback::onStreamingEngineStateChanged(std::int32_t state)
{
    add(line({ "onStreamingEngineStateChanged", number(state) }));
}
void CRecordingEngineCallback::onWaitingStatusChanged(bool isVideo, bool waiting)
{
    add(line({ "onWaitingStatusChanged", isVideo ? "video" : "audio", waiting ? "waiting" : "done" }));
}
void CRecordingEngineCallback::onMediaFileOpenFailed(std::int32_t id, std::int32_t kind, const CVxString& path)
{
    add(line({ "onMediaFileOpenFailed", number(id), number(kind), path.toStdString() }));
}
void CRecordingEngineCallback::onStreamingError(std::int32_t kind, const CVxString& path)
{
    add(line({ "onStreamingError", number(kind), path.toStdString() }));
}
void CRecordingEngineCallback::onPlaybackDelayed(std::int32_t id, std::int64_t milliseconds, bool video)
{
    add(line({ "onPlaybackDelayed", number(id), number(milliseconds), number(video) }));
}
void CRecordingEngineCallback::onSeekingFramePresented(std::int32_t id, std::int64_t streamTime)
{
    add(line({ "onSeekingFramePresented", number(id), number(streamTime) }));
}
void CRecordingEngineCallback::onAudioOutputLevels(std::int32_t id, float level1, float level2, std::int64_t streamTime)
{
    std::ostringstream text;
    text << "onAudioOutputLevels " << id << " " << level1 << " " << level2 << " " << streamTime;
    add(text.str());
}
void CRecordingEngineCallback::onAudioSamplesPlayed(std::int32_t id, IVxAudioSamples* samples)
{
    add(line({ "onAudioSamplesPlayed", number(id), samples ? "samples" : "null" }));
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
    for (const std::string& record : fileRecordsSoFar()) {
        if (record.find(text) != std::string::npos)
            return true;
    }
    return false;
}
