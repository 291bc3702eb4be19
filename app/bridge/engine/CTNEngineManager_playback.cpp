#include "CTNEngineManager.h"

#include "CVxMessageLogger.h"
#include "CVxProjTimeline.h"
#include "CVxStreamingContext.h"
#include "IVxHardwareDecodeDevice.h"
#include "SVxAVFileInfo.h"
#include "TNTimelineAccess_p.h"
#include "VxHardwareVideoEncoders.h"

#include <algorithm>

namespace {

constexpr std::int32_t kEnginePlayback = 3;
// The export's height is the stored custom one; the bitrate the middle grade.
constexpr std::int32_t kCustomHeightGrade = 256;
constexpr std::int32_t kMiddleBitrateGrade = 1;
constexpr float kBitrateMultiplier = 1.0f;

} // namespace

bool CTNEngineManager::playbackTimeline(CTNTimeline* timeline, std::int64_t start, std::int64_t end,
    std::int32_t videoSizeMode, std::int32_t option, std::int32_t flags)
{
    const CVxRefPtr<CVxProjTimeline> sdkTimeline = vxsTimelineOf(timeline);
    if (!m_streamingContext || !sdkTimeline)
        return false;
    // The new range replaces the one playing.
    if (m_streamingContext->getStreamingEngineState() == kEnginePlayback)
        m_streamingContext->stop(0);
    return m_streamingContext->playbackTimeline(
        sdkTimeline.get(), std::max<std::int64_t>(start, 0), end, videoSizeMode, option, flags);
}

bool CTNEngineManager::seekTimeline(
    CTNTimeline* timeline, std::int64_t time, std::int32_t videoSizeMode, std::int32_t flags)
{
    const CVxRefPtr<CVxProjTimeline> sdkTimeline = vxsTimelineOf(timeline);
    if (!m_streamingContext || !sdkTimeline)
        return false;
    return m_streamingContext->seekTimeline(sdkTimeline.get(), time, videoSizeMode, flags);
}

void CTNEngineManager::stop(std::int32_t flags)
{
    if (m_streamingContext)
        m_streamingContext->stop(flags);
}

std::int32_t CTNEngineManager::getStreamingEngineState() const
{
    return m_streamingContext ? m_streamingContext->getStreamingEngineState() : 0;
}

bool CTNEngineManager::isHardwareEncodingAvailable()
{
    return VxHasHardwareVideoEncoder();
}

bool CTNEngineManager::isHardwareDecodingAvailable()
{
    return VxHasHardwareDecodeBackend();
}

std::int64_t CTNEngineManager::getTimelineCurrentPos(CTNTimeline* timeline)
{
    const CVxRefPtr<CVxProjTimeline> sdkTimeline = vxsTimelineOf(timeline);
    if (!m_streamingContext || !sdkTimeline) {
        CVxMessageLogger().info("[CTNEngineManager::getTimelineCurrentPos]:streamingContext is null");
        return 0;
    }
    return m_streamingContext->getTimelineCurrentPosition(sdkTimeline.get());
}

bool CTNEngineManager::compileTimeline(CTNTimeline* timeline, std::int64_t start, std::int64_t end,
    const QString& outputPath, std::int32_t outputHeight, const CVxSettingsMap& configuration, std::int32_t flags)
{
    const CVxRefPtr<CVxProjTimeline> sdkTimeline = vxsTimelineOf(timeline);
    if (!m_streamingContext || !sdkTimeline)
        return false;
    m_streamingContext->setCompileCustomHeight(std::uint32_t(std::max(outputHeight, 0)));
    return m_streamingContext->compileTimeline(sdkTimeline.get(), start, end, CVxString::fromQString(outputPath),
        kCustomHeightGrade, kMiddleBitrateGrade, kBitrateMultiplier, configuration, flags);
}

bool CTNEngineManager::connectTimelineWithLiveWindow(CTNTimeline* timeline, QWidget* liveWindow)
{
    const CVxRefPtr<CVxProjTimeline> sdkTimeline = vxsTimelineOf(timeline);
    if (!m_streamingContext || !sdkTimeline || !liveWindow)
        return false;
    return m_streamingContext->connectTimelineWithLiveWindow(sdkTimeline.get(), liveWindow);
}

void CTNEngineManager::disconnectLiveWindow(QWidget* liveWindow)
{
    if (m_streamingContext)
        m_streamingContext->disconnectLiveWindow(liveWindow);
}

bool CTNEngineManager::getAVFileInfo(const QString& path, SVxAVFileInfo* info)
{
    if (!m_streamingContext || path.isEmpty() || !info)
        return false;
    return m_streamingContext->getAVFileInfo(CVxString::fromQString(path), info, 0);
}

std::int32_t CTNEngineManager::getAVFileType(const QString& path)
{
    SVxAVFileInfo info {};
    if (!getAVFileInfo(path, &info))
        return -1;
    return info.avFileType;
}
