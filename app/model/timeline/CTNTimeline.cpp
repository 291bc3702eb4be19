#include "CTNTimeline.h"

#include "CTNAudioTrack.h"
#include "CTNFrameChange.h"
#include "CTNTimelineCaption.h"
#include "CTNTimelineCompoundCaption.h"
#include "CTNTimelineFilter.h"
#include "CTNTimelineSticker.h"
#include "CTNVideoTrack.h"
#include "CVxMessageLogger.h"
#include "CVxProjAudioTrack.h"
#include "CVxProjTimeline.h"
#include "CVxProjTimelineVideoFx.h"
#include "CVxProjVideoTrack.h"

#include <algorithm>

namespace {

std::uint32_t roundedUp(std::uint32_t value, std::uint32_t multiple)
{
    return (value + multiple - 1) / multiple * multiple;
}

template <typename Wrapper, typename SdkTrack>
Wrapper* appendTrack(const CVxRefPtr<CVxProjTimeline>& timeline, QList<QSharedPointer<Wrapper>>& tracks,
    int (CVxProjTimeline::*append)(CVxRefPtr<SdkTrack>*), const char* missingTimeline)
{
    if (!timeline) {
        CVxMessageLogger().error("%s", missingTimeline);
        return nullptr;
    }
    CVxRefPtr<SdkTrack> sdkTrack;
    if (((*timeline).*append)(&sdkTrack) < 0 || !sdkTrack)
        return nullptr;
    QSharedPointer<Wrapper> track(new Wrapper());
    track->attachVxsTrack(sdkTrack);
    tracks.append(track);
    return track.data();
}

template <typename Wrapper, typename SdkTrack>
Wrapper* insertTrack(const CVxRefPtr<CVxProjTimeline>& timeline, QList<QSharedPointer<Wrapper>>& tracks, int index,
    int (CVxProjTimeline::*insert)(std::uint32_t, CVxRefPtr<SdkTrack>*), const char* missingTimeline)
{
    if (!timeline) {
        CVxMessageLogger().error("%s", missingTimeline);
        return nullptr;
    }
    CVxRefPtr<SdkTrack> sdkTrack;
    if (index < 0 || ((*timeline).*insert)(std::uint32_t(index), &sdkTrack) < 0 || !sdkTrack)
        return nullptr;
    QSharedPointer<Wrapper> track(new Wrapper());
    track->attachVxsTrack(sdkTrack);
    tracks.insert(std::min(index, tracks.size()), track);
    return track.data();
}

template <typename Wrapper> Wrapper* trackAt(const QList<QSharedPointer<Wrapper>>& tracks, int index)
{
    return index >= 0 && index < tracks.size() ? tracks[index].data() : nullptr;
}

} // namespace

CTNTimeline::CTNTimeline(const SVxProjVideoSettings& video, const SVxRational& frameRate,
    const SVxProjAudioSettings& audio, std::int32_t flags)
    : m_video(video)
    , m_frameRate(frameRate)
    , m_audio(audio)
    , m_flags(flags)
{
}

// The wrappers go before the SDK timeline they belong to.
CTNTimeline::~CTNTimeline()
{
    m_videoFxs.clear();
    m_audioTracks.clear();
    m_videoTracks.clear();
}

void CTNTimeline::attachVxsTimeline(const CVxRefPtr<CVxProjTimeline>& timeline)
{
    m_timeline = timeline;
}

void CTNTimeline::getVxsTimeline(CVxRefPtr<CVxProjTimeline>* out) const
{
    if (out && m_timeline)
        *out = m_timeline;
}

CTNVideoTrack* CTNTimeline::appendVideoTrack()
{
    return appendTrack(
        m_timeline, m_videoTracks, &CVxProjTimeline::appendVideoTrack, "appendVideoTrack::VxsTimeline is null");
}

CTNAudioTrack* CTNTimeline::appendAudioTrack()
{
    return appendTrack(
        m_timeline, m_audioTracks, &CVxProjTimeline::appendAudioTrack, "appendAudioTrack::VxsTimeline is null");
}

CTNVideoTrack* CTNTimeline::insertVideoTrack(int index)
{
    return insertTrack(
        m_timeline, m_videoTracks, index, &CVxProjTimeline::insertVideoTrack, "insertVideoTrack::VxsTimeline is null");
}

CTNAudioTrack* CTNTimeline::insertAudioTrack(int index)
{
    return insertTrack(
        m_timeline, m_audioTracks, index, &CVxProjTimeline::insertAudioTrack, "insertAudioTrack::VxsTimeline is null");
}

bool CTNTimeline::removeVideoTrack(int index)
{
    if (!m_timeline || index < 0 || !m_timeline->removeVideoTrack(std::uint32_t(index)))
        return false;
    if (index < m_videoTracks.size())
        m_videoTracks.removeAt(index);
    return true;
}

bool CTNTimeline::removeAudioTrack(int index)
{
    if (!m_timeline || index < 0 || !m_timeline->removeAudioTrack(std::uint32_t(index)))
        return false;
    if (index < m_audioTracks.size())
        m_audioTracks.removeAt(index);
    return true;
}

int CTNTimeline::getVideoTrackCount() const
{
    return m_timeline ? int(m_timeline->videoTrackCount()) : m_videoTracks.size();
}

int CTNTimeline::getAudioTrackCount() const
{
    return m_timeline ? int(m_timeline->audioTrackCount()) : m_audioTracks.size();
}

CTNVideoTrack* CTNTimeline::getVideoTrackByIndex(int index) const
{
    return trackAt(m_videoTracks, index);
}

CTNAudioTrack* CTNTimeline::getAudioTrackByIndex(int index) const
{
    return trackAt(m_audioTracks, index);
}

bool CTNTimeline::changeVideoSize(std::uint32_t width, std::uint32_t height, std::int32_t mode)
{
    if (!m_timeline) {
        CVxMessageLogger().error("changeVideoSize::VxsTimeline is null");
        return false;
    }
    const std::uint32_t alignedWidth = roundedUp(width, 4);
    const std::uint32_t alignedHeight = roundedUp(height, 2);
    CTNFrameChange change(*this, QSize(int(alignedWidth), int(alignedHeight)));
    if (!m_timeline->changeVideoSize(alignedWidth, alignedHeight, mode != 0))
        return false;
    m_video.width = alignedWidth;
    m_video.height = alignedHeight;
    change.apply();
    return true;
}

std::int64_t CTNTimeline::getMaxOutPointExceptBackgroundTrack() const
{
    if (!m_timeline)
        return 0;
    std::int64_t end = 0;
    for (std::uint32_t index = 1; index < m_timeline->videoTrackCount(); ++index)
        end = std::max(end, m_timeline->getVideoTrackByIndex(index)->getDuration());
    for (std::uint32_t index = 0; index < m_timeline->audioTrackCount(); ++index)
        end = std::max(end, m_timeline->getAudioTrackByIndex(index)->getDuration());
    for (const CVxProjTimelineVideoFx* fx = m_timeline->getFirstTimelineVideoFx(); fx;
         fx = m_timeline->getNextTimelineVideoFx(fx))
        end = std::max(end, fx->getOutPoint());
    return end;
}
