#include "CTNEngineManager.h"

#include "CVxMessageLogger.h"
#include "CVxProjAudioTrack.h"
#include "CVxProjClip.h"
#include "CVxProjTimeline.h"
#include "CVxProjVideoTrack.h"
#include "CVxStreamingContext.h"
#include "SVxAVFileInfo.h"
#include "ITNTimelineWrappers.h"
#include "TNTimelineAccess_p.h"

namespace {

CTNEngineManager::TrackBaseData trackBaseData(const CVxProjTrack& track, bool isVideo)
{
    CTNEngineManager::TrackBaseData data;
    data.isVideo = isVideo;
    data.duration = track.getDuration();
    data.trackIndex = int(track.trackIndex());
    data.clipCount = int(track.getClipCount());
    for (std::uint32_t index = 0; index < track.getClipCount(); ++index) {
        const CVxProjClip* clip = track.getClipByIndex(index);
        data.clips.append(
            { clip->getInPoint(), clip->getTrimIn(), clip->getTrimOut(), clip->getFilePath().toQString() });
    }
    return data;
}

// The wrappers mirror the SDK tracks and clips index for index, so the SDK timeline is read.
CTNEngineManager::TimelineBaseData timelineBaseData(const CTNTimeline& timeline)
{
    CTNEngineManager::TimelineBaseData data;
    data.duration = timelineWrappers()->maxOutPointExceptBackgroundTrack(timeline);
    const CVxRefPtr<CVxProjTimeline> sdkTimeline = vxsTimelineOf(&timeline);
    if (!sdkTimeline)
        return data;
    for (std::uint32_t index = 1; index < sdkTimeline->videoTrackCount(); ++index)
        data.videoTracks.append(trackBaseData(*sdkTimeline->getVideoTrackByIndex(index), true));
    for (std::uint32_t index = 0; index < sdkTimeline->audioTrackCount(); ++index)
        data.audioTracks.append(trackBaseData(*sdkTimeline->getAudioTrackByIndex(index), false));
    return data;
}

} // namespace

CVxRefPtr<CVxProjTimeline> vxsTimelineOf(const CTNTimeline* timeline)
{
    const ITNTimelineWrappers* wrappers = timelineWrappers();
    if (!timeline || !wrappers)
        return CVxRefPtr<CVxProjTimeline>();
    return wrappers->vxsTimeline(*timeline);
}

SVxProjVideoSettings standardVideoSettings(int mediaType)
{
    SVxProjVideoSettings video;
    video.width = 1280;
    video.height = 720;
    video.pixelAspectRatio = SVxRational { 1, 1 };
    video.secondRatio = SVxRational { 1, 1 };
    video.bitDepth = mediaType != 0 ? 1 : 0;
    return video;
}

SVxProjAudioSettings standardAudioSettings()
{
    SVxProjAudioSettings audio;
    audio.sampleRate = 48000;
    audio.sampleFormat = 1;
    audio.channelCount = 2;
    return audio;
}

QSharedPointer<CTNTimeline> CTNEngineManager::createTimeline(const SVxProjVideoSettings& video,
    const SVxRational& frameRate, const SVxProjAudioSettings& audio, std::int32_t flags)
{
    const CVxMessageLogger log;
    if (!m_streamingContext) {
        log.error("streaming context is null");
        return QSharedPointer<CTNTimeline>();
    }
    const ITNTimelineWrappers* wrappers = timelineWrappers();
    const CVxRefPtr<CVxProjTimeline> timeline
        = wrappers ? m_streamingContext->createTimeline(video, frameRate, audio, flags) : CVxRefPtr<CVxProjTimeline>();
    if (!timeline) {
        log.error("failed to create timeline");
        return QSharedPointer<CTNTimeline>();
    }
    timeline->setEnableZOrder(true);
    return wrappers->wrapTimeline(video, frameRate, audio, flags, timeline);
}

QSharedPointer<CTNTimeline> CTNEngineManager::createMainTimeline(bool withBlackTrack)
{
    if (m_mainTimeline)
        return m_mainTimeline;
    m_mainTimeline = createTimeline(
        standardVideoSettings(m_mediaType), kDraftFrameRate, standardAudioSettings(), kStandardTimelineFlags);
    if (!withBlackTrack || !m_mainTimeline)
        return m_mainTimeline;
    const ITNTimelineWrappers* wrappers = timelineWrappers();
    if (CTNTrack* track = wrappers->appendVideoTrack(*m_mainTimeline))
        wrappers->appendClip(*track, getDefaultBlackImagePath(), 0, kLongClipTrimOut);
    return m_mainTimeline;
}

bool CTNEngineManager::destroyVxsTimeline(CTNTimeline* timeline)
{
    const CVxRefPtr<CVxProjTimeline> sdkTimeline = vxsTimelineOf(timeline);
    if (!m_streamingContext || !sdkTimeline)
        return false;
    if (!m_streamingContext->removeTimeline(sdkTimeline.get()))
        return false;
    timelineWrappers()->releaseVxsTimeline(*timeline);
    return true;
}

void CTNEngineManager::releaseKeptTimeline(QSharedPointer<CTNTimeline>& member)
{
    if (!member)
        return;
    destroyVxsTimeline(member.data());
    member.reset();
}

void CTNEngineManager::releaseMainTimeline()
{
    releaseKeptTimeline(m_mainTimeline);
}

QSharedPointer<CTNTimeline> CTNEngineManager::createPreviewTimeline(const STNAssetItemInfo& item)
{
    return createOneClipPreview(m_previewTimeline, item);
}

QSharedPointer<CTNTimeline> CTNEngineManager::createTemplatePreviewTimeline(const STNAssetItemInfo& item)
{
    return createOneClipPreview(m_templatePreviewTimeline, item);
}

QSize CTNEngineManager::previewVideoSize(const SVxVideoStreamInfo& stream)
{
    int width = stream.width;
    int height = stream.height;
    if (stream.displayRotation == 1 || stream.displayRotation == 3)
        std::swap(width, height);
    // Larger pictures are shown with a short side of 720.
    if (height > 0 && std::int64_t(width) * height > kPreviewPixelLimit) {
        const float ratio = float(width) / float(height);
        if (ratio >= 1) {
            width = int(ratio * 720);
            height = 720;
        } else {
            width = 720;
            height = int(720 / ratio);
        }
    }
    return QSize(width, height);
}

QSharedPointer<CTNTimeline> CTNEngineManager::createOneClipPreview(
    QSharedPointer<CTNTimeline>& slot, const STNAssetItemInfo& item)
{
    const CVxMessageLogger log;
    if (m_streamingContext)
        m_streamingContext->stop(0);
    releaseKeptTimeline(slot);
    const QSharedPointer<CTNTimeline> timeline = createTimeline(
        standardVideoSettings(m_mediaType), SVxRational { 25, 1 }, standardAudioSettings(), kStandardTimelineFlags);
    if (!timeline) {
        log.error("failed to create preview timeline");
        return timeline;
    }
    slot = timeline;
    SVxAVFileInfo info {};
    if (!getAVFileInfo(item.filePath, &info)) {
        log.error() << "file is not supported: " << item.filePath.toUtf8().constData();
        return QSharedPointer<CTNTimeline>();
    }
    const ITNTimelineWrappers* wrappers = timelineWrappers();
    CTNTrack* track = nullptr;
    if (info.avFileType == VxAVFileTypeAudioVideo || info.avFileType == VxAVFileTypeImage) {
        const QSize size = previewVideoSize(info.videoStreamInfo);
        if (size.width() > 0 && size.height() > 0)
            wrappers->changeVideoSize(*timeline, std::uint32_t(size.width()), std::uint32_t(size.height()), 0);
        track = wrappers->appendVideoTrack(*timeline);
    } else if (info.avFileType == VxAVFileTypeAudio) {
        track = wrappers->appendAudioTrack(*timeline);
    }
    if (CTNClip* clip = track ? wrappers->appendWholeClip(*track, item.filePath) : nullptr) {
        wrappers->disableImageMotion(*clip);
        wrappers->setClipNames(*clip, item.publicPath, item.displayName);
    }
    return timeline;
}

QSharedPointer<CTNTimeline> CTNEngineManager::createMusicPreviewTimeline(
    const STNAssetItemInfo& item, QWidget* liveWindow)
{
    if (!m_musicPreviewLiveWindow)
        m_musicPreviewLiveWindow = liveWindow;
    if (m_streamingContext)
        m_streamingContext->stop(0);
    releaseKeptTimeline(m_musicPreviewTimeline);
    const QSharedPointer<CTNTimeline> timeline = createTimeline(
        standardVideoSettings(m_mediaType), SVxRational { 25, 1 }, standardAudioSettings(), kStandardTimelineFlags);
    if (!timeline)
        return timeline;
    m_musicPreviewTimeline = timeline;
    const ITNTimelineWrappers* wrappers = timelineWrappers();
    if (CTNTrack* track = wrappers->appendAudioTrack(*timeline)) {
        if (CTNClip* clip = wrappers->appendWholeClip(*track, item.filePath))
            wrappers->setClipNames(*clip, item.publicPath, item.displayName);
    }
    return timeline;
}

QSharedPointer<CTNTimeline> CTNEngineManager::createCropTimeline(const QString& path)
{
    const CVxMessageLogger log;
    if (m_streamingContext)
        m_streamingContext->stop(0);
    releaseKeptTimeline(m_cropTimeline);
    const QSharedPointer<CTNTimeline> timeline = createTimeline(
        standardVideoSettings(m_mediaType), SVxRational { 25, 1 }, standardAudioSettings(), kStandardTimelineFlags);
    if (!timeline) {
        log.error("failed to create crop timeline");
        return timeline;
    }
    m_cropTimeline = timeline;
    const ITNTimelineWrappers* wrappers = timelineWrappers();
    if (CTNTrack* track = wrappers->appendVideoTrack(*timeline)) {
        if (CTNClip* clip = wrappers->appendWholeClip(*track, path))
            wrappers->disableImageMotion(*clip);
    }
    return timeline;
}

void CTNEngineManager::releasePreviewTimeline()
{
    if (m_streamingContext)
        m_streamingContext->stop(0);
    releaseKeptTimeline(m_previewTimeline);
}

void CTNEngineManager::releaseTemplateTimeline()
{
    releaseKeptTimeline(m_templateTimeline);
}

void CTNEngineManager::updateTimelineBitDepth(CTNTimeline* timeline)
{
    const CVxRefPtr<CVxProjTimeline> sdkTimeline = vxsTimelineOf(timeline);
    if (!m_streamingContext || !sdkTimeline)
        return;
    sdkTimeline->changeVideoBitDepth(m_mediaType != 0 ? 1 : 0);
}

bool CTNEngineManager::getTimelineBaseData(TimelineBaseData& data, bool mainTimeline, const QString& ratioName)
{
    if (mainTimeline) {
        if (!m_mainTimeline)
            return false;
        data = timelineBaseData(*m_mainTimeline);
        return true;
    }
    if (ratioName.isEmpty())
        return false;
    const CVxMessageLogger log;
    const QSharedPointer<CTNTimeline> timeline
        = createAspectRatioTimelineByData(ratioName, m_ratioTimelineData.value(ratioName).projectXml);
    if (!timeline) {
        log.info("getTimelineBaseData::createAspectRatioTimelineByData error!");
        return false;
    }
    data = timelineBaseData(*timeline);
    if (!destroyVxsTimeline(timeline.data())) {
        log.info("getTimelineBaseData::destroyVxsTimeline error!");
        return false;
    }
    return true;
}
