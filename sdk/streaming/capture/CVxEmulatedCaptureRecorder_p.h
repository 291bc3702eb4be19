#pragma once

#include "CVxLightUnknown.h"
#include "CVxSettingsMap.h"
#include "CVxString.h"
#include "IVxAVFileWriterFactory.h"
#include "IVxVideoCaptureDevice.h"
#include "IVxVideoEffectResourceManager.h"
#include "IVxVideoFrame.h"
#include "SVxRational.h"

#include <cstdint>

// Records the emulated camera's pictures into a file through the FFmpeg file writer: one video
// stream of the pictures as the sensor stores them, no sound.
//
// Threads: lives on the device worker's thread, whose rendering context the manager's conversions
// use.
class CVxEmulatedCaptureRecorder {
public:
    // The recording's own bits of the start's flags.
    enum EFlag : std::int32_t { IntraFramesOnly = 0x2 };

    // The pictures come at the frame rate, of the size and stored a number of quarter turns from
    // how they are shown.
    CVxEmulatedCaptureRecorder(IVxVideoEffectResourceManager* manager, const SVxCaptureSize& pictureSize,
        const SVxRational& frameRate, std::int32_t rotation);
    ~CVxEmulatedCaptureRecorder();

    bool isRecording() const { return bool(m_writer); }
    // Opens the file, whose pictures are timed from startTime on. False, with nothing left of the
    // file, when it cannot be made or started, or while a recording runs.
    bool start(const CVxString& path, float bitrateMultiplier, const CVxSettingsMap* settings, std::int32_t flags,
        std::int64_t startTime);
    // False when the picture could not be written.
    bool write(IVxVideoFrame* picture);
    // Writes the file's end. False when none runs or the end could not be written.
    bool stop();

private:
    bool ensureWriterFactory();
    CVxSettingsMap writerSettings(float bitrateMultiplier, const CVxSettingsMap* asked, std::int32_t flags) const;
    // -1 when the writer names none.
    std::int32_t chooseInputPixelFormat();
    void abandon(const CVxString& path);

    const CVxComPtr<IVxVideoEffectResourceManager> m_manager;
    const SVxCaptureSize m_pictureSize;
    const SVxRational m_frameRate;
    const std::int32_t m_rotation;
    CVxComPtr<IVxAVFileWriterFactory> m_writerFactory;
    CVxComPtr<IVxAVFileWriter> m_writer;
    std::int32_t m_pixelFormat = -1;
    std::int64_t m_startTime = 0;
};
