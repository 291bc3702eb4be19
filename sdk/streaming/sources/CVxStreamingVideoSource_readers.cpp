#include "CVxStreamingVideoSource_p.h"

#include "CVxEngineClip.h"
#include "CVxFFmpegD3D11VAVideoReaderFactory_p.h"
#include "CVxFFmpegVideoReaderFactory.h"
#include "CVxMessageLogger.h"
#include "CVxStreamingEngine.h"
#include "CVxStreamingVideoSourcePreloader_p.h"
#include "IVxAVFileExtraInfo.h"
#include "IVxHardwareDecodeDevice.h"
#include "SVxClipCallback.h"
#include "VxCreateCafAnimationReaderFactory.h"
#include "VxCreateWebReaderFactories.h"
#include "VxLoadWebAVFileInfo.h"
#include "VxStreamingEventTypes.h"
#include "VxVideoSourceResults_p.h"
#include "VxVideoSpeedThreshold_p.h"

namespace {

// From 2.5 times the pixels of 1920 x 1080 a stream is worth decoding in hardware.
constexpr std::int64_t kHardwarePixelCount = 5184000;

bool isGifPath(const CVxString& path)
{
    return path.toLower().endsWith(CVxString::fromLatin1("gif"));
}

bool clipFlag(const CVxEngineClip& clip, const char* key)
{
    CVxVariant value;
    if (clip.clipCallback)
        clip.clipCallback->getAttribute(&value, CVxString::fromLatin1(key));
    return value.toBool();
}

// The largest key-frame spacing of the clip's file in frames, from its index; -1 when unknown.
std::int32_t indexedKeyframeInterval(const CVxEngineClip& clip)
{
    IVxAVFileExtraInfo* index = nullptr;
    if (!clip.clipCallback || !clip.clipCallback->getAVFileExtraInfo(false, &index) || !index)
        return -1;
    const CVxComPtr<IVxAVFileExtraInfo> held(index);
    return held->getMaxKeyframeInterval();
}

} // namespace

bool CVxStreamingVideoSource::ensureVideoReaderFactories()
{
    IUnknown* manager = m_gpu.resourceManager();
    CVxInterruptionRefObject* interruption = m_engine->interruption().get();
    CVxWebReaderManager* webReaderManager = m_engine->webReaderManager();
    SVxVideoReaderPool& software = m_pools.pool(VxSoftwareReaderPool);
    if (!software.factory) {
        IVxVideoFileReaderFactory* made = nullptr;
        if (CreateFFmpegVideoReaderFactory(manager, 0, interruption, &made, webReaderManager) == VxResultSuccess)
            software.factory.reset(made);
        else
            CVxMessageLogger().error("CreateFFmpegVideoReaderFactory() failed!");
    }
    if (!software.cafFactory) {
        IVxVideoFileReaderFactory* made = nullptr;
        if (VxCreateCafAnimationReaderFactory(m_gpu.resourceManager(), 0, interruption, &made) == VxResultSuccess)
            software.cafFactory.reset(made);
        else
            CVxMessageLogger().error("VxCreateCafAnimationReaderFactory() failed!");
    }
    SVxVideoReaderPool& web = m_pools.pool(VxWebReaderPool);
    if (!web.factory) {
        const bool singleThread = m_engine->flags() & CVxStreamingEngine::VxEngineWebSingleThreadDecoding;
        IVxVideoFileReaderFactory* made = nullptr;
        VxCreateWebVideoReaderFactory(webReaderManager, manager, singleThread, &made);
        if (made)
            web.factory.reset(made);
        else
            CVxMessageLogger().error("VxCreateWebVideoReaderFactory() failed!");
    }
    SVxVideoReaderPool& hardware = m_pools.pool(VxHardwareReaderPool);
    const bool hardwareAllowed
        = !(m_engine->flags() & CVxStreamingEngine::VxEngineNoHardwareDecoding) && VxHasHardwareDecodeBackend();
    if (!hardware.factory && hardwareAllowed) {
        IVxVideoFileReaderFactory* made = nullptr;
        if (CreateFFmpegD3D11VAVideoReaderFactory(manager, m_gpu.gpuAllocator(), 0, interruption, &made)
            == VxResultSuccess)
            hardware.factory.reset(made);
        else
            CVxMessageLogger().error("CreateFFmpegD3D11VAVideoReaderFactory() failed!");
    }
    return software.factory || hardware.factory;
}

bool CVxStreamingVideoSource::mayUseHardware(const CVxEngineClip& clip) const
{
    if ((m_engine->flags() & CVxStreamingEngine::VxEngineNoHardwareDecoding) || !VxHasHardwareDecodeBackend())
        return false;
    return !clip.reversed && !isGifPath(clip.filePath);
}

bool CVxStreamingVideoSource::prefersHardware(const CVxEngineClip& clip, const SVxAVFileInfo* info) const
{
    if (!info || !mayUseHardware(clip) || CVxVideoReaderPools::isCafPath(clip.filePath))
        return false;
    if (clipFlag(clip, "videoclip-decode-software-used"))
        return false;
    const SVxVideoStreamInfo& stream = info->videoStreamInfo;
    const bool hevc = stream.codecType == VxVideoCodecHevc || stream.codecType == VxVideoCodecHevcHev1;
    return hevc || std::int64_t(stream.width) * stream.height >= kHardwarePixelCount;
}

CVxComPtr<IVxVideoFileReader> CVxStreamingVideoSource::reuseIdleVideoReader(
    const CVxEngineClip& clip, const SVxReaderClip& own, int requirement)
{
    const CVxString& path = clip.filePath;
    if (VxIsWebAVFilePath(path))
        return m_pools.takeMatchingIdleReader(path, m_pools.pool(VxWebReaderPool), requirement, own);
    if (mayUseHardware(clip)) {
        if (CVxComPtr<IVxVideoFileReader> reader
            = m_pools.takeMatchingIdleReader(path, m_pools.pool(VxHardwareReaderPool), requirement, own))
            return reader;
    }
    return m_pools.takeMatchingIdleReader(path, m_pools.pool(VxSoftwareReaderPool), requirement, own);
}

CVxComPtr<IVxVideoFileReader> CVxStreamingVideoSource::openClipVideoReader(
    const CVxEngineClip& clip, std::int32_t timelineId, int requirement)
{
    if (!ensureVideoReaderFactories())
        return nullptr;
    const SVxReaderClip own = SVxReaderClip::of(clip, timelineId);
    // Whether such a reader is open by now or not, the pools are the same when the clip chooses.
    m_preloader->awaitReaderBeingOpened(clip.filePath);
    CVxComPtr<IVxVideoFileReader> reader = reuseIdleVideoReader(clip, own, requirement);
    if (!reader)
        reader = createClipVideoReader(clip, requirement);
    if (reader)
        m_pools.noteReaderClip(reader.get(), own);
    return reader;
}

CVxComPtr<IVxVideoFileReader> CVxStreamingVideoSource::createClipVideoReader(const CVxEngineClip& clip, int requirement)
{
    SVxAVFileInfo info {};
    const bool known = clip.clipCallback && clip.clipCallback->getAVFileInfo(&info);
    const SVxAVFileInfo* fileInfo = known ? &info : nullptr;
    if (VxIsWebAVFilePath(clip.filePath))
        return acquirePoolReader(clip, m_pools.pool(VxWebReaderPool), fileInfo, requirement);
    if (prefersHardware(clip, fileInfo)) {
        if (CVxComPtr<IVxVideoFileReader> reader
            = acquirePoolReader(clip, m_pools.pool(VxHardwareReaderPool), fileInfo, requirement))
            return reader;
    }
    return acquirePoolReader(clip, m_pools.pool(VxSoftwareReaderPool), fileInfo, requirement);
}

CVxSettingsMap CVxStreamingVideoSource::readerSettings(const CVxEngineClip& clip, const SVxAVFileInfo* info) const
{
    CVxSettingsMap settings;
    settings.emplace(CVxString::fromLatin1("reader-enable-high-bit-depth-video-frame"), CVxVariant(true));
    if (!clip.clipCallback)
        return settings;
    const bool fast = info && VxIsFastPlayback(clip, info->videoStreamInfo.width, info->videoStreamInfo.height);
    const std::int32_t interval = fast ? indexedKeyframeInterval(clip) : clip.clipCallback->getGopSize();
    if (interval > 0)
        settings.emplace(CVxString::fromLatin1("key-interval"), CVxVariant(interval));
    return settings;
}

CVxComPtr<IVxVideoFileReader> CVxStreamingVideoSource::acquirePoolReader(
    const CVxEngineClip& clip, SVxVideoReaderPool& pool, const SVxAVFileInfo* info, int requirement)
{
    const CVxString& path = clip.filePath;
    CVxVideoReaderPools::SCreated created
        = m_pools.acquireReader(pool, path, readerSettings(clip, info), info, requirement);
    if (created.reader || !created.attempted)
        return created.reader;
    // The software reader is tried next: a file that it plays is no failure for the user to hear of.
    if (pool.kind == VxHardwareReaderPool) {
        CVxMessageLogger().warning() << "Failed to create hardware video file reader for " << path;
        return nullptr;
    }
    m_engine->postStatus(VxStatusMediaFileOpenFailure, 0, 0, path);
    if (created.result == VxResultSeekFailed)
        m_engine->postStreamingError(VxStreamingSeekError, path);
    CVxMessageLogger().error() << "Failed to create software video file reader for " << path;
    return nullptr;
}
