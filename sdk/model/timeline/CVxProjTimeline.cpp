#include "CVxProjTimeline.h"

#include "CVxMessageLogger.h"
#include "CVxProjAudioTrack.h"
#include "CVxProjClip.h"
#include "CVxProjTimelineCallback.h"
#include "CVxProjVideoClip.h"
#include "CVxProjVideoTrack.h"
#include "CVxStickerSoundCallback.h"
#include "CVxThemeMusicClipCallback.h"
#include "IVxProjContextResources.h"
#include "IVxProjTimelineHost.h"
#include "SVxThemeDescription.h"
#include "VxRatioClass.h"
#include "VxValidateTimelineSettings.h"

#include <algorithm>
#include <atomic>

namespace {

std::int32_t nextTimelineId()
{
    static std::atomic<std::int32_t> counter { 1 };
    return counter.fetch_add(1);
}

std::int32_t aspectRatioCodeOf(const SVxProjVideoSettings& video)
{
    const float pixelAspect = float(video.pixelAspectRatio.num) / float(video.pixelAspectRatio.den);
    return VxAspectRatioCode(float(video.width) * pixelAspect / float(video.height));
}

template <typename Track> void renumber(std::vector<CVxRefPtr<Track>>& tracks)
{
    for (std::size_t i = 0; i < tracks.size(); ++i)
        tracks[i]->setTrackIndex(std::uint32_t(i));
}

template <typename Track> void collectFrom(const Track& track, std::unordered_set<CVxProjTimeline*>* timelines)
{
    for (std::uint32_t i = 0; i < track.getClipCount(); ++i) {
        CVxProjTimeline* child = track.getClipByIndex(i)->childTimeline();
        if (!child)
            continue;
        child->collectChildTimelines(timelines);
        timelines->insert(child);
    }
}

} // namespace

CVxProjTimeline::CVxProjTimeline(IVxProjContextResources* resources, const SVxProjVideoSettings& video,
    const SVxRational& frameRate, const SVxProjAudioSettings& audio, std::int32_t flags)
    : CVxProjObject(resources, VxProjTimelineType)
    , m_id(nextTimelineId())
    , m_video(video)
    , m_frameRate(frameRate)
    , m_audio(audio)
    , m_flags(flags)
    , m_callback(std::make_unique<CVxProjTimelineCallback>(this))
{
    if (m_video.bitDepth < 0 || m_video.bitDepth > 2)
        m_video.bitDepth = 0;
    m_aspectRatioCode = aspectRatioCodeOf(m_video);
}

CVxProjTimeline::~CVxProjTimeline()
{
    clearFilterLanes();
    releaseOwnEffects(nullptr);
}

void CVxProjTimeline::releaseOwnEffects(IVxProjTimelineHost* context)
{
    m_callback->setThemeEffects({});
    m_callback->setOverlays({});
    releaseThemeEffects(context);
    m_themeMusic.clear();
    if (m_watermark)
        m_watermark->detachEffect(context);
    m_watermark.reset();
}

bool CVxProjTimeline::allowsDefaultTransitions() const
{
    if (m_flags & VxProjTimelineNoDefaultTransitionFlag)
        return false;
    return !m_context || !(m_context->contextFlags() & 0x20000);
}

template <typename Track>
int CVxProjTimeline::insertTrack(std::vector<CVxRefPtr<Track>>& tracks, std::uint32_t index, CVxRefPtr<Track>* out)
{
    if (out)
        out->reset();
    if (isDetached())
        return -1;
    notifyTimelineChanged(this);
    index = std::min(index, std::uint32_t(tracks.size()));
    CVxRefPtr<Track> track(new Track(this, contextResources()));
    tracks.insert(tracks.begin() + index, track);
    renumber(tracks);
    if (out)
        *out = track;
    return int(index);
}

template <typename Track> bool CVxProjTimeline::removeTrack(std::vector<CVxRefPtr<Track>>& tracks, std::uint32_t index)
{
    if (isDetached())
        return false;
    if (index >= tracks.size()) {
        CVxMessageLogger().error() << "Track index " << index << " out of range!";
        return false;
    }
    notifyTimelineChanged(this);
    tracks[index]->detach(m_context);
    tracks.erase(tracks.begin() + index);
    renumber(tracks);
    recomputeDuration();
    return true;
}

int CVxProjTimeline::appendVideoTrack(CVxRefPtr<CVxProjVideoTrack>* out)
{
    return insertVideoTrack(std::uint32_t(m_videoTracks.size()), out);
}

int CVxProjTimeline::appendAudioTrack(CVxRefPtr<CVxProjAudioTrack>* out)
{
    return insertTrack(m_audioTracks, std::uint32_t(m_audioTracks.size()), out);
}

int CVxProjTimeline::insertVideoTrack(std::uint32_t index, CVxRefPtr<CVxProjVideoTrack>* out)
{
    const int inserted = insertTrack(m_videoTracks, index, out);
    // A new track takes part in the theme, neither as its title nor its trailer track.
    if (inserted >= 0) {
        if (const SVxThemeDescription* theme = findThemePackage(m_themePackageId))
            m_videoTracks[std::size_t(inserted)]->applyTheme(*theme, false, false, true);
    }
    return inserted;
}

int CVxProjTimeline::insertAudioTrack(std::uint32_t index, CVxRefPtr<CVxProjAudioTrack>* out)
{
    return insertTrack(m_audioTracks, index, out);
}

bool CVxProjTimeline::removeVideoTrack(std::uint32_t index)
{
    if (!removeTrack(m_videoTracks, index))
        return false;
    // The theme's title and trailer may have gone with the track.
    reapplyTheme();
    return true;
}

bool CVxProjTimeline::removeAudioTrack(std::uint32_t index)
{
    return removeTrack(m_audioTracks, index);
}

CVxProjVideoTrack* CVxProjTimeline::getVideoTrackByIndex(std::uint32_t index) const
{
    return index < m_videoTracks.size() ? m_videoTracks[index].get() : nullptr;
}

CVxProjAudioTrack* CVxProjTimeline::getAudioTrackByIndex(std::uint32_t index) const
{
    return index < m_audioTracks.size() ? m_audioTracks[index].get() : nullptr;
}

bool CVxProjTimeline::changeVideoSize(std::uint32_t width, std::uint32_t height, bool keepThemeCaptionEdits)
{
    if (isDetached())
        return false;
    if (width == m_video.width && height == m_video.height)
        return true;
    const std::uint32_t contextFlags = m_context ? m_context->contextFlags() : 0;
    if (!VxValidateTimelineVideoSize(width, height, contextFlags, false))
        return false;
    notifyTimelineChanged(this);
    m_video.width = width;
    m_video.height = height;
    m_aspectRatioCode = aspectRatioCodeOf(m_video);
    for (const auto& track : m_videoTracks) {
        for (std::uint32_t i = 0; i < track->getClipCount(); ++i)
            static_cast<CVxProjVideoClip*>(track->getClipByIndex(i))->updateImageMotionDefaults();
    }
    tellFiltersOfAspectRatio();
    // The theme's files follow the new shape.
    if (keepThemeCaptionEdits) {
        reapplyTheme();
    } else if (!m_themePackageId.isEmpty()) {
        const CVxString id = m_themePackageId;
        removeTheme();
        applyTheme(id, false);
    }
    return true;
}

bool CVxProjTimeline::changeVideoBitDepth(std::int32_t bitDepth)
{
    if (isDetached())
        return false;
    if (bitDepth == m_video.bitDepth)
        return true;
    if (bitDepth < 0 || bitDepth > 2) {
        CVxMessageLogger().error("Change video bit depth error, input param is valid!");
        return false;
    }
    notifyTimelineChanged(this);
    m_video.bitDepth = bitDepth;
    return true;
}

void CVxProjTimeline::onTrackDurationChanged(std::int32_t trackType, std::uint32_t trackIndex, std::int64_t duration)
{
    if (trackType == 0 && duration >= m_mainEnd) {
        if (trackIndex >= m_videoTracks.size()) {
            CVxMessageLogger().error() << "Video track index is out of range, size: "
                                       << std::uint32_t(m_videoTracks.size()) << ", index: " << trackIndex;
            return;
        }
        m_mainEnd = duration;
        if (duration >= m_duration) {
            m_duration = duration;
            return;
        }
    }
    recomputeDuration();
}

std::int64_t CVxProjTimeline::recomputeDuration()
{
    std::int64_t result = 0;
    for (const auto& track : m_videoTracks)
        result = std::max(result, track->getDuration());
    m_mainEnd = result;
    if ((m_flags & VxProjTimelineAudioCountsFlag) || result == 0) {
        for (const auto& track : m_audioTracks)
            result = std::max(result, track->getDuration());
    }
    m_duration = result;
    return result;
}

void CVxProjTimeline::collectChildTimelines(std::unordered_set<CVxProjTimeline*>* timelines) const
{
    for (const auto& track : m_videoTracks)
        collectFrom(*track, timelines);
    for (const auto& track : m_audioTracks)
        collectFrom(*track, timelines);
}

void CVxProjTimeline::getAudioGain(float* left, float* right) const
{
    std::shared_lock<std::shared_mutex> hold(m_attributeLock);
    if (left)
        *left = m_audioGain[0];
    if (right)
        *right = m_audioGain[1];
}

float CVxProjTimeline::getAudioFadeFactor(std::int64_t) const
{
    return 1.0f;
}

SVxTimelineCallback* CVxProjTimeline::timelineCallback() const
{
    return m_callback.get();
}

void CVxProjTimeline::detach(IVxProjTimelineHost* context)
{
    m_callback->resetCache();
    clearFilterLanes();
    for (auto& track : m_videoTracks)
        track->detach(context);
    m_videoTracks.clear();
    for (auto& track : m_audioTracks)
        track->detach(context);
    m_audioTracks.clear();
    releaseOwnEffects(context);
    CVxProjObject::detach(context);
}
