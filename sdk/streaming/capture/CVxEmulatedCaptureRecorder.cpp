#include "CVxEmulatedCaptureRecorder_p.h"

#include "CVxFile.h"
#include "CVxMessageLogger.h"
#include "VxCreateFFMpegFileWriterFactory.h"
#include "VxDownloadVideoFrame.h"
#include "VxMakePath.h"
#include "VxPixelFormat.h"
#include "VxSettingValues_p.h"

#include <algorithm>
#include <vector>

namespace {

CVxString recorderHexOf(VxResult code)
{
    return CVxString::number(std::uint32_t(code), 16);
}

CVxString recorderKeyOf(const char* key)
{
    return CVxString::fromLatin1(key);
}

void copySetting(const CVxSettingsMap* from, const char* key, CVxSettingsMap* to)
{
    if (!from)
        return;
    if (const CVxVariant* value = VxFindSetting(*from, key))
        (*to)[recorderKeyOf(key)] = *value;
}

bool listed(const std::vector<std::int32_t>& formats, std::int32_t format)
{
    return std::find(formats.begin(), formats.end(), format) != formats.end();
}

} // namespace

CVxEmulatedCaptureRecorder::CVxEmulatedCaptureRecorder(IVxVideoEffectResourceManager* manager,
    const SVxCaptureSize& pictureSize, const SVxRational& frameRate, std::int32_t rotation)
    : m_manager(VxComRetain(manager))
    , m_pictureSize(pictureSize)
    , m_frameRate(frameRate)
    , m_rotation(rotation)
{
}

CVxEmulatedCaptureRecorder::~CVxEmulatedCaptureRecorder()
{
    stop();
}

bool CVxEmulatedCaptureRecorder::start(const CVxString& path, float bitrateMultiplier, const CVxSettingsMap* settings,
    std::int32_t flags, std::int64_t startTime)
{
    if (isRecording() || path.isEmpty() || !VxMakePath(path) || !ensureWriterFactory())
        return false;
    const CVxMessageLogger log;
    IVxAVFileWriter* made = nullptr;
    const VxResult created = m_writerFactory->CreateWriter(
        path, writerSettings(bitrateMultiplier, settings, flags), VX_AVFILE_WRITER_FLAG_HOST_FRAMES, &made);
    m_writer.reset(made);
    if (created < 0 || !m_writer) {
        log.error() << "Failed to create file writer! errno=0x" << recorderHexOf(created);
        m_writer.reset();
        return false;
    }
    const std::int32_t pixelFormat = chooseInputPixelFormat();
    if (pixelFormat < 0) {
        log.error("Couldn't find a valid input video pixel format!");
        abandon(path);
        return false;
    }
    SVxVideoResolution resolution;
    resolution.width = m_pictureSize.width;
    resolution.height = m_pictureSize.height;
    resolution.pixelAspectRatio = { 1, 1 };
    resolution.proxyScale = { 1, 1 };
    const VxResult added = m_writer->AddVideoStream(resolution, m_frameRate, pixelFormat, m_rotation);
    if (added < 0) {
        log.error() << "Failed to add video stream for " << path << ", errno=0x" << recorderHexOf(added);
        abandon(path);
        return false;
    }
    const VxResult started = m_writer->Start();
    if (started < 0) {
        log.error() << "Failed to start file writer for " << path << ", errno=0x" << recorderHexOf(started);
        abandon(path);
        return false;
    }
    m_pixelFormat = pixelFormat;
    m_startTime = startTime;
    return true;
}

bool CVxEmulatedCaptureRecorder::write(IVxVideoFrame* picture)
{
    if (!isRecording() || !picture)
        return false;
    if (picture->GetMemoryLocation() != VxMemoryLocationGpu) {
        CVxMessageLogger().error("We currently only support GPU input frame!");
        return false;
    }
    CVxComPtr<IVxVideoFrame> frame = VxComRetain(picture);
    if (m_pixelFormat != VxPixelFormatTextureRGBA8) {
        IVxVideoFrame* converted = nullptr;
        if (ConvertVideoFrameFormat(picture, m_manager.get(), m_pixelFormat, &converted) < 0 || !converted)
            return false;
        frame.reset(converted);
    }
    return m_writer->WriteVideoFrame(frame.get(), picture->GetStreamTime() - m_startTime) >= 0;
}

bool CVxEmulatedCaptureRecorder::stop()
{
    if (!isRecording())
        return false;
    const CVxComPtr<IVxAVFileWriter> writer = std::move(m_writer);
    m_pixelFormat = -1;
    m_startTime = 0;
    writer->BeginVideoFlush();
    const VxResult finished = writer->Finish();
    if (finished < 0) {
        CVxMessageLogger().error() << "Failed to flush writer! errno=0x" << recorderHexOf(finished);
        return false;
    }
    return true;
}

bool CVxEmulatedCaptureRecorder::ensureWriterFactory()
{
    if (m_writerFactory)
        return true;
    IVxAVFileWriterFactory* made = nullptr;
    const VxResult created = VxCreateFFMpegFileWriterFactory(m_manager.get(), &made);
    m_writerFactory.reset(made);
    if (created < 0 || !m_writerFactory) {
        CVxMessageLogger().error() << "Failed to create ffmpeg file writer factory! errno=0x" << recorderHexOf(created);
        m_writerFactory.reset();
        return false;
    }
    return true;
}

CVxSettingsMap CVxEmulatedCaptureRecorder::writerSettings(
    float bitrateMultiplier, const CVxSettingsMap* asked, std::int32_t flags) const
{
    CVxSettingsMap settings;
    settings[recorderKeyOf("video-bitrate-multiplier")] = CVxVariant(bitrateMultiplier);
    if (flags & IntraFramesOnly)
        settings[recorderKeyOf("video-intra-frame-only")] = CVxVariant(true);
    else
        copySetting(asked, "video-intra-frame-only", &settings);
    copySetting(asked, "video-bitrate", &settings);
    copySetting(asked, "video-gop-size", &settings);
    return settings;
}

std::int32_t CVxEmulatedCaptureRecorder::chooseInputPixelFormat()
{
    if (m_writer->UsesGpuInput())
        return VxPixelFormatTextureRGBA8;
    std::vector<std::int32_t> formats;
    m_writer->GetSupportedPixelFormats(&formats);
    for (const std::int32_t preferred : { VxPixelFormatYUV420P, VxPixelFormatYUYV422 }) {
        if (listed(formats, preferred))
            return preferred;
    }
    return formats.empty() ? -1 : formats.front();
}

void CVxEmulatedCaptureRecorder::abandon(const CVxString& path)
{
    // Released unfinished, the writer leaves a file without its end, which nothing could play.
    m_writer.reset();
    CVxFile::remove(path);
}
