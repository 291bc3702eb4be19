#include "CVxStreamingVideoSource_p.h"

#include "CVxMessageLogger.h"
#include "CVxRecordingAudioEffects_p.h"
#include "CVxStreamingEngine.h"
#include "IVxEngineFileWriter.h"
#include "VxCaptureResults.h"
#include "VxEngineMainThreadEvents.h"
#include "VxMakePath.h"
#include "VxSettingValues_p.h"
#include "VxVideoSourceCaptureEvents.h"

#include <cmath>

namespace {

// Bits of a recording's flags.
enum ERecordingFlag : std::int32_t {
    RecordIntraFramesOnly = 0x2,
    RecordSoftwareEncoding = 0x4,
    RecordIntraFramesWithoutFlush = 0x8,
    RecordWithoutSound = 0x10,
    RecordWithoutRotation = 0x20,
    RecordHostFrames = 0x40,
    // Passed on to the writer factory.
    RecordWriterOption = 0x80,
    RecordMirrored = 0x200,
};

// The file writer's run flags that a recording's flags turn into.
enum EWriterRunFlag : std::int32_t {
    WriterRecording = 0x1,
    WriterSoftwareEncoding = 0x4,
    WriterNoSound = 0x10,
    WriterHostFrames = 0x20,
    WriterOption = 0x80,
    WriterMirrored = 0x800,
};

constexpr std::int32_t kBitrateGrade = 2;

std::int32_t writerFlagsOf(std::int32_t flags, bool withoutSound)
{
    std::int32_t writer = WriterRecording;
    if (flags & RecordSoftwareEncoding)
        writer |= WriterSoftwareEncoding;
    if ((flags & RecordWithoutSound) || withoutSound)
        writer |= WriterNoSound;
    if (flags & RecordHostFrames)
        writer |= WriterHostFrames;
    if (flags & RecordWriterOption)
        writer |= WriterOption;
    if (flags & RecordMirrored)
        writer |= WriterMirrored;
    return writer;
}

void copySetting(const CVxSettingsMap& from, const char* key, CVxSettingsMap* to)
{
    if (const CVxVariant* value = VxFindSetting(from, key))
        (*to)[CVxString::fromLatin1(key)] = *value;
}

CVxString recordingKeyOf(const char* key)
{
    return CVxString::fromLatin1(key);
}

} // namespace

void CVxStreamingVideoSource::startRecording(const CVxVideoSourceStartRecordingEvent& start)
{
    const CVxMessageLogger log;
    if (m_stopped || m_mode != ModeCapture) {
        log.error("Try to start recording while not capturing!");
        m_engine->postStatus(VxStatusRecordingError, m_captureIndex, 0);
        return;
    }
    if (m_recording) {
        log.error("Try to start recording while recording!");
        return;
    }
    if (!VxMakePath(start.path)) {
        m_engine->postStatus(VxStatusRecordingError, m_captureIndex, 0);
        return;
    }
    m_recordingAudio->reset();
    std::int32_t substate = 0;
    m_engine->getState(&substate);
    const bool throughWriter
        = substate == CVxStreamingEngine::VxRecordOutputCopies || substate == CVxStreamingEngine::VxRecordSourceCopies;
    if (throughWriter) {
        if (!startWriterRecording(start, substate))
            return;
    } else {
        const VxResult started
            = m_captureDevice->StartRecording(start.path, start.bitrateMultiplier, &start.settings, start.flags);
        if (started != VxResultSuccess) {
            log.error("Failed to start recording!");
            m_engine->postStatus(VxStatusRecordingError, m_captureIndex, 0);
            if (started == VxResultRecordingCannotStart)
                m_engine->postStatus(VxStatusCaptureDeviceError, m_captureIndex, started);
            return;
        }
        m_deviceRecords.store(true, std::memory_order_release);
    }
    m_engine->postStatus(VxStatusRecordingStarted, m_captureIndex, 0);
    m_recording = true;
}

bool CVxStreamingVideoSource::startWriterRecording(
    const CVxVideoSourceStartRecordingEvent& start, std::int32_t substate)
{
    IVxEngineFileWriter* writer = m_engine->fileWriter();
    if (!writer) {
        CVxMessageLogger().error("Failed to start recording!");
        m_engine->postStatus(VxStatusRecordingError, m_captureIndex, 0);
        return false;
    }
    m_recordingPlayback3 = substate == CVxStreamingEngine::VxRecordSourceCopies;
    const CVxSettingsMap& asked = start.settings;
    const std::int32_t flags = start.flags;
    CVxSettingsMap settings;
    if (!(flags & RecordWithoutRotation))
        settings[recordingKeyOf("video-stream-rotation")] = CVxVariant(m_captureRotation);
    settings[recordingKeyOf("video-bitrate-grade")] = CVxVariant(kBitrateGrade);
    settings[recordingKeyOf("capture-device-index")] = CVxVariant(m_captureIndex);
    settings[recordingKeyOf("video-bitrate-multiplier")] = CVxVariant(start.bitrateMultiplier);
    settings[recordingKeyOf("video-intra-frame-only")]
        = CVxVariant((flags & RecordIntraFramesOnly) || VxSettingBool(asked, "video-intra-frame-only"));
    settings[recordingKeyOf("video-bitrate")] = CVxVariant(VxSettingInt(asked, "video-bitrate", 0));
    settings[recordingKeyOf("video-gop-size")] = CVxVariant(VxSettingInt(asked, "video-gop-size", 0));
    settings[recordingKeyOf("optimize-for-network-use")] = CVxVariant(VxSettingBool(asked, "optimize-for-network-use"));
    copySetting(asked, "video-encoder-name", &settings);
    copySetting(asked, "video-color-transfer", &settings);
    if (flags & RecordIntraFramesWithoutFlush)
        settings[recordingKeyOf("video-intra-frame-only-no-flush")] = CVxVariant(true);

    SVxVideoResolution size = m_resolution;
    const int height = VxSettingInt(asked, "video-size-height", 0);
    if (height > 0 && size.height > 0) {
        size.width = std::int32_t(std::lround(double(size.width) * height / size.height));
        size.height = height;
        CVxMessageLogger().info() << "newSize->" << size.width << "  " << size.height;
    }
    writer->start(start.path, m_outputTime, -1, size, m_frameRate, m_captureAudioResolution, settings,
        writerFlagsOf(flags, m_deviceFlag));
    m_writerRecording.store(true, std::memory_order_release);
    return true;
}

void CVxStreamingVideoSource::stopRecording(bool waitForWriter)
{
    if (!m_recording)
        return;
    if (m_deviceRecords.exchange(false, std::memory_order_acq_rel)) {
        const VxResult stopped = m_captureDevice->StopRecording(0, 0, 0);
        if (stopped == VxResultSuccess || stopped == VxResultRecordingCannotStart)
            m_engine->postStatus(VxStatusRecordingFinished, m_captureIndex, 0);
        else
            m_engine->postStatus(VxStatusRecordingError, m_captureIndex, 0);
        if (stopped == VxResultRecordingCannotStart)
            m_engine->postStatus(VxStatusCaptureDeviceError, m_captureIndex, stopped);
    } else if (m_writerRecording.exchange(false, std::memory_order_acq_rel)) {
        stopWriterRecording(waitForWriter);
    }
    m_recording = false;
    m_recordingPlayback3 = false;
}

void CVxStreamingVideoSource::stopWriterRecording(bool wait)
{
    IVxEngineFileWriter* writer = m_engine->fileWriter();
    if (!writer)
        return;
    if (wait) {
        m_engine->stopComponent(writer, 0);
        return;
    }
    // What still comes gives its credits back at once; the file is finished behind.
    writer->setAcceptingFrames(false);
    CVxObject::postEvent(writer, new CVxStreamingSyncRequestEvent(CVxStreamingSyncRequestEvent::Stop, 0, nullptr));
}
