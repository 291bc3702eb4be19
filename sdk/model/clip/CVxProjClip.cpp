/*
 * Ties a span of a file, the trim, to a span of the timeline, the in and out points, and converts
 * times between them by constant speed or by a speed curve. Requests to move the trim are handed
 * to the track, while a new file, a cut or a new speed is applied here, after
 * notifyTimelineChanged and before the fields are written. Gains and fades take the attribute lock
 * instead. detach lets go of the effects first and the track after them, because the effects'
 * release may still need the timeline.
 */
#include "CVxProjClip.h"

#include "CVxAppFxInstance.h"
#include "CVxMessageLogger.h"
#include "CVxProjAudioFx.h"
#include "CVxProjClipCallback.h"
#include "CVxProjTimeline.h"
#include "CVxProjTrack.h"
#include "IVxProjTimelineHost.h"
#include "IVxProjContextResources.h"
#include "SVxProjMediaInfo.h"
#include "VxProjTimeRound_p.h"

#include <cmath>

CVxProjClip::CVxProjClip(
    CVxProjTrack* track, std::int32_t clipType, IVxProjContextResources* resources, EVxProjObjectType type)
    : CVxProjObject(resources, type)
    , m_track(track)
    , m_clipType(clipType)
{
}

CVxProjClip::~CVxProjClip()
{
    // Tuning is still held here only if detach did not run, since detach resets it; no timeline
    // host is at hand any more, hence the null.
    if (m_audioTuning)
        m_audioTuning->detachEffect(nullptr);
}

SVxClipCallback* CVxProjClip::clipCallback() const
{
    return m_callback.get();
}

void CVxProjClip::setClipCallback(std::unique_ptr<CVxProjClipCallback> callback)
{
    m_callback = std::move(callback);
}

CVxProjTimeline* CVxProjClip::getTimeline() const
{
    if (!m_track)
        return nullptr;
    return m_track->getTimeline();
}

void CVxProjClip::setChildTimeline(CVxProjTimeline* timeline)
{
    // The new reference is taken before the old one is dropped, so setting the child already held
    // cannot destroy it.
    if (timeline)
        timeline->addRef();
    m_childTimeline.reset(timeline);
}

IVxProjTimelineHost* CVxProjClip::timelineContext() const
{
    CVxProjTimeline* timeline = getTimeline();
    if (!timeline)
        return nullptr;
    return timeline->streamingContext();
}

bool CVxProjClip::changeFilePath(const CVxString& path)
{
    if (path == m_filePath)
        return true;
    if (isDetached())
        return false;
    SVxProjMediaInfo media;
    if (!contextResources()->getAVFileInfo(path, &media)) {
        CVxMessageLogger().error() << "Failed to get av file info: " << path;
        return false;
    }
    // An audio clip (1) refuses media type 2 and a video clip (0) refuses media type 1; other
    // pairs pass.
    const bool mismatched = (m_clipType == 1 && media.mediaType == 2) || (m_clipType == 0 && media.mediaType == 1);
    if (mismatched) {
        CVxMessageLogger().error("clip type is mismatched");
        return false;
    }
    // The failures return above this line, so a refused file leaves the engine undisturbed; the
    // trim is read without a lock and must be written below it.
    notifyTimelineChanged(getTimeline());
    // When the new file ends before the trim starts, the window slides to the file's beginning and
    // keeps its length, so the place on the timeline still fits: 5000000 to 8000000 becomes 0 to
    // 3000000.
    if (media.mediaType != 2 && media.duration < m_trimIn) {
        m_trimOut -= m_trimIn;
        m_trimIn = 0;
    }
    setMediaKind(media.mediaType);
    setFilePath(path);
    return true;
}

std::int32_t CVxProjClip::getAudioStreamCount() const
{
    if (isDetached())
        return 0;
    SVxProjMediaInfo media;
    if (!contextResources()->getAVFileInfo(m_filePath, &media))
        return 0;
    return media.audioStreamCount;
}

std::int64_t CVxProjClip::changeTrimInPoint(std::int64_t trimIn, bool ripple)
{
    if (isDetached() || !m_track)
        return m_trimIn;
    return m_track->changeClipTrimIn(this, trimIn, ripple);
}

std::int64_t CVxProjClip::changeTrimOutPoint(std::int64_t trimOut, bool ripple)
{
    if (isDetached() || !m_track)
        return m_trimOut;
    return m_track->changeClipTrimOut(this, trimOut, ripple);
}

bool CVxProjClip::moveTrimPoint(std::int64_t offset)
{
    if (isDetached() || !m_track)
        return false;
    return m_track->moveClipTrimPoint(this, offset);
}

bool CVxProjClip::truncateAtTimelinePos(std::int64_t position)
{
    // Mapped while the old out point and trim are still in force, since the conversion reads both.
    // At speed 2 with in point and trim in at 0, a cut at 3000000 inside the clip gives a trim out
    // of 6000000.
    const std::int64_t filePosition = getClipPosByTimelinePos(position);
    if (filePosition < m_trimIn || filePosition > m_trimOut)
        return false;
    notifyTimelineChanged(getTimeline());
    m_trimOut = filePosition;
    setOutPoint(position);
    return true;
}

void CVxProjClip::changeSpeed(double speed, bool keepAudioPitch)
{
    // No clamp makes a number of a NaN, and the lengths made from it would not fit an integer.
    if (isDetached() || std::isnan(speed))
        return;
    // Infinite speeds end at the limits too, so the divisions by m_speed never meet zero.
    speed = std::max(std::min(speed, 100.0), 0.01);
    // Equal speed is not enough to skip the work: a clip in curve mode, or with differing end
    // speeds, must still be brought back to constant speed.
    const bool unchanged = std::fabs(speed - m_speed) < 1e-7 && keepAudioPitch == m_keepAudioPitch && !m_curveMode
        && std::fabs(m_startSpeed - m_endSpeed) < 1e-7;
    if (unchanged)
        return;
    notifyTimelineChanged(getTimeline());
    m_speed = m_startSpeed = m_endSpeed = speed;
    m_keepAudioPitch = keepAudioPitch;
    m_curveMode = false;
    if (m_track)
        m_track->onClipSpeedChanged(this);
    // Comes after the track has been told, because the tuning is chosen by comparing the clip's
    // timeline length with its trim length.
    updateAudioTuning();
}

void CVxProjClip::setInPoint(std::int64_t position)
{
    if (position == m_inPoint)
        return;
    m_inPoint = position;
    notifyClipFiltersChanged();
}

void CVxProjClip::setOutPoint(std::int64_t position)
{
    if (position == m_outPoint)
        return;
    m_outPoint = position;
    notifyClipFiltersChanged();
}

void CVxProjClip::setTrim(std::int64_t trimIn, std::int64_t trimOut)
{
    m_trimIn = trimIn;
    m_trimOut = trimOut;
}

void CVxProjClip::setSpeedFields(double speed, bool keepAudioPitch)
{
    m_speed = m_startSpeed = m_endSpeed = speed;
    m_keepAudioPitch = keepAudioPitch;
}

std::int64_t CVxProjClip::getClipPosByTimelinePos(std::int64_t position) const
{
    if (position >= m_outPoint)
        return m_trimOut;
    if (position <= m_inPoint)
        return m_trimIn;
    // A clip at constant speed has no curve to map through: its own formula holds.
    if (!m_curveMode)
        return getClipPosBySpeed(position);
    return mapTimelineToFile(position);
}

// Finds e, the file time counted from the trim in, which may be negative before the clip or exceed
// the played length after it. With 4000000 played and an end speed of 2, a position 500000 past
// the out point gives 4000000 + 1000000 = 5000000.
std::int64_t CVxProjClip::mapTimelineToFile(std::int64_t position) const
{
    if (!m_curve) {
        CVxMessageLogger().error("CurvesInfo is empty !");
        return 0;
    }
    const double played = double(m_trimOut - m_trimIn);
    double e = 0.0;
    if (position > m_outPoint) {
        e = double(position - m_outPoint) * m_endSpeed + played;
    } else if (position < m_inPoint) {
        e = double(position - m_inPoint) * m_startSpeed;
    } else {
        // Curve units per timeline microsecond; multiplying by it goes to the curve's x axis,
        // dividing an area by it gives file microseconds. An extent of 10 over 5000000 gives
        // 0.000002, so 2500000 into the clip lies 5 units along, and an area of 8 there means
        // 4000000 of file. The clamps keep rounding errors inside the curve and the trim.
        const double perMicrosecond = m_curve->extent() / double(m_outPoint - m_inPoint);
        const double x = std::clamp(
            m_curve->xStart + double(position - m_inPoint) * perMicrosecond, m_curve->xStart, m_curve->xEnd);
        e = std::clamp(m_curve->areaTo(x) / perMicrosecond, 0.0, played);
    }
    return m_trimIn + VxProjRoundTime(e);
}

std::int64_t CVxProjClip::getTimelinePosByClipPos(std::int64_t position) const
{
    if (!m_curve) {
        CVxMessageLogger().error("CurvesInfo is empty !");
        return 0;
    }
    if (position >= m_trimOut)
        return m_outPoint;
    if (position <= m_trimIn)
        return m_inPoint;
    // One scale serves both axes, because the timeline length is the extent times this same
    // factor. With 8000000 of file and an area of 16 it is 500000: a file time 2000000 past the
    // trim in is an area of 4, and if that is reached 3 units along, the result is 1500000 after
    // the in point.
    const double filePerArea = double(m_trimOut - m_trimIn) / m_curve->totalArea();
    const double offset = m_curve->offsetForArea(double(position - m_trimIn) / filePerArea);
    return VxProjRoundTime(double(m_inPoint) + offset * filePerArea);
}

std::int64_t CVxProjClip::durationBySpeed(std::int64_t duration) const
{
    // Speed 1 returns the integer untouched, without a trip through double and rounding. Otherwise
    // 3000000 of file at speed 1.5 lasts 2000000.
    if (m_speed == 1.0)
        return duration;
    return VxProjRoundTime(double(duration) / m_speed);
}

// Not clamped, so file times outside the trim carry on along the same line. With in point 1000000,
// trim in 500000 and speed 2, file time 2500000 gives 2000000; getClipPosBySpeed turns that back
// into 2500000.
std::int64_t CVxProjClip::getTimelinePosBySpeed(std::int64_t filePosition) const
{
    if (m_speed == 1.0)
        return m_inPoint + filePosition - m_trimIn;
    return m_inPoint + VxProjRoundTime(double(filePosition - m_trimIn) / m_speed);
}

std::int64_t CVxProjClip::getClipPosBySpeed(std::int64_t position) const
{
    if (m_speed == 1.0)
        return m_trimIn + position - m_inPoint;
    return m_trimIn + VxProjRoundTime(double(position - m_inPoint) * m_speed);
}

std::int64_t CVxProjClip::durationByCurve(std::int64_t duration) const
{
    if (!m_curve) {
        CVxMessageLogger().error("CurvesInfo is empty !");
        return 0;
    }
    // Total area over extent is the curve's average speed: an area of 20 over an extent of 10 is
    // 2, so 6000000 of file lasts 3000000.
    return VxProjRoundTime(m_curve->extent() * double(duration) / m_curve->totalArea());
}

// Uses the average speed, not the curve's shape, so it differs from getTimelinePosByClipPos inside
// the clip. fromEnd picks the edge to measure from: the result is exact at that edge, whatever the
// rounding.
std::int64_t CVxProjClip::getTimelinePosByCurve(bool fromEnd, std::int64_t filePosition) const
{
    if (!m_curve) {
        CVxMessageLogger().error("CurvesInfo is empty !");
        return 0;
    }
    const double perArea = m_curve->extent() / m_curve->totalArea();
    if (fromEnd)
        return m_outPoint - VxProjRoundTime(perArea * double(m_trimOut - filePosition));
    return m_inPoint + VxProjRoundTime(perArea * double(filePosition - m_trimIn));
}

std::int64_t CVxProjClip::getClipPosByCurve(bool fromEnd, std::int64_t position) const
{
    if (!m_curve) {
        CVxMessageLogger().error("CurvesInfo is empty !");
        return 0;
    }
    // The average speed, the inverse of the factor in getTimelinePosByCurve. At an average of 2, a
    // position 1000000 before the out point maps to 2000000 before the trim out.
    const double perExtent = m_curve->totalArea() / m_curve->extent();
    if (fromEnd)
        return m_trimOut - VxProjRoundTime(perExtent * double(m_outPoint - position));
    return m_trimIn + VxProjRoundTime(perExtent * double(position - m_inPoint));
}

void CVxProjClip::getVolumeGain(float* left, float* right) const
{
    // Both channels are read under one lock, so a reader cannot get a new left with an old right.
    // Either pointer may be null.
    std::shared_lock<std::shared_mutex> hold(m_attributeLock);
    if (left)
        *left = m_gain[0];
    if (right)
        *right = m_gain[1];
}

void CVxProjClip::setVolumeGain(float left, float right)
{
    std::unique_lock<std::shared_mutex> hold(m_attributeLock);
    m_gain[0] = std::max(left, 0.0f);
    m_gain[1] = std::max(right, 0.0f);
}

std::int64_t CVxProjClip::getAudioFadeInDuration() const
{
    std::shared_lock<std::shared_mutex> hold(m_attributeLock);
    return m_fadeIn;
}

std::int64_t CVxProjClip::getAudioFadeOutDuration() const
{
    std::shared_lock<std::shared_mutex> hold(m_attributeLock);
    return m_fadeOut;
}

void CVxProjClip::setAudioFadeInDuration(std::int64_t duration)
{
    std::unique_lock<std::shared_mutex> hold(m_attributeLock);
    // A negative length is stored as 0.
    m_fadeIn = std::max<std::int64_t>(duration, 0);
}

void CVxProjClip::setAudioFadeOutDuration(std::int64_t duration)
{
    std::unique_lock<std::shared_mutex> hold(m_attributeLock);
    m_fadeOut = std::max<std::int64_t>(duration, 0);
}

void CVxProjClip::detach(IVxProjTimelineHost* context)
{
    {
        std::lock_guard<std::mutex> hold(m_audioMutex);
        if (m_audioTuning) {
            m_audioTuning->detachEffect(context);
            m_audioTuning.reset();
        }
        for (auto& effect : m_audioEffects)
            effect->detach(context);
        m_audioEffects.clear();
    }
    // Runs with the audio mutex released: std::mutex is not recursive, so an override that takes
    // it would otherwise deadlock.
    detachVideoParts(context);
    {
        std::lock_guard<std::mutex> hold(m_audioMutex);
        if (m_volumeEffect) {
            m_volumeEffect->detach(context);
            m_volumeEffect.reset();
        }
    }
    m_childTimeline.reset();
    // From here getTimeline and timelineContext return null, so work that needs the timeline
    // belongs above.
    m_track = nullptr;
    CVxProjObject::detach(context);
}
