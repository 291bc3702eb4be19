#pragma once

#include "CVxProjObject.h"
#include "SVxClipCallback.h"
#include "SVxCurvesInfo.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <vector>

class CVxAppFxInstance;
class CVxProjAudioFx;
class CVxProjClipCallback;
class CVxProjClipFilter;
class CVxProjTrack;

// One piece of media on a track: the file, the part of it played (trim in, trim out), the place on
// the timeline (in, out), the speed (constant or a curve) and its audio treatment. Made, placed and
// rippled only by its track. Lives on the GUI thread; engine threads read the audio effects under
// the audio mutex and the gains and fades under the attribute lock; the placement fields are
// written only after notify has stopped the engine and are read without a lock.
class CVxProjClip : public CVxProjObject {
public:
    // 0 video, 1 audio.
    std::int32_t getType() const { return m_clipType; }
    std::uint32_t getIndex() const { return m_index; }
    const CVxString& getFilePath() const { return m_filePath; }
    bool changeFilePath(const CVxString& path);
    CVxProjTrack* getTrack() const { return m_track; }
    CVxProjTimeline* getTimeline() const;
    bool hasChildTimeline() const { return bool(m_childTimeline); }
    CVxProjTimeline* childTimeline() const { return m_childTimeline.get(); }
    std::int32_t getAudioStreamCount() const;

    std::int64_t getInPoint() const { return m_inPoint; }
    std::int64_t getOutPoint() const { return m_outPoint; }
    std::int64_t getTrimIn() const { return m_trimIn; }
    std::int64_t getTrimOut() const { return m_trimOut; }
    // The trim now in force.
    std::int64_t changeTrimInPoint(std::int64_t trimIn, bool ripple);
    std::int64_t changeTrimOutPoint(std::int64_t trimOut, bool ripple);
    bool moveTrimPoint(std::int64_t offset);
    bool truncateAtTimelinePos(std::int64_t position);

    double getSpeed() const { return m_speed; }
    double getStartSpeed() const { return m_startSpeed; }
    double getEndSpeed() const { return m_endSpeed; }
    bool getKeepAudioPitch() const { return m_keepAudioPitch; }
    void changeSpeed(double speed, bool keepAudioPitch);

    bool changeCurvesVariableSpeed(const CVxString& curve, bool keepAudioPitch);
    CVxString getCurvesVariableSpeedString() const;
    bool isCurvesVariableSpeed() const { return m_curveMode; }
    // Installs a copy of the curve (internal form) without telling the track; used by its split.
    bool setSpeedCurve(const CVxCubicBezierCurve* curve);
    const SVxCurvesInfo* speedCurve() const { return m_curve.get(); }
    double getCurveAverageSpeed() const;

    // The file time played at a timeline time, clamped to the trim window.
    std::int64_t getClipPosByTimelinePos(std::int64_t position) const;
    // The engine's map of timeline time to file time; beyond the clip it goes on at the end speeds.
    std::int64_t mapTimelineToFile(std::int64_t position) const;
    // Curve mode only: the timeline time at which a file time plays.
    std::int64_t getTimelinePosByClipPos(std::int64_t position) const;

    // The track's conversions: constant speed, and in curve mode the curve's average speed.
    std::int64_t durationBySpeed(std::int64_t duration) const;
    std::int64_t getTimelinePosBySpeed(std::int64_t filePosition) const;
    std::int64_t getClipPosBySpeed(std::int64_t position) const;
    std::int64_t durationByCurve(std::int64_t duration) const;
    std::int64_t getTimelinePosByCurve(bool fromEnd, std::int64_t filePosition) const;
    std::int64_t getClipPosByCurve(bool fromEnd, std::int64_t position) const;

    void getVolumeGain(float* left, float* right) const;
    void setVolumeGain(float left, float right);
    std::int64_t getAudioFadeInDuration() const;
    std::int64_t getAudioFadeOutDuration() const;
    void setAudioFadeInDuration(std::int64_t duration);
    void setAudioFadeOutDuration(std::int64_t duration);

    // Made on first request; not part of the audio effect list. No new reference.
    CVxProjAudioFx* getAudioVolumeFx();
    // The volume effect when one was made; null otherwise.
    CVxProjAudioFx* findAudioVolumeFx() const;
    bool appendAudioFx(const CVxByteArray& name, CVxRefPtr<CVxProjAudioFx>* out = nullptr);
    bool insertAudioFx(const CVxByteArray& name, std::int32_t index, CVxRefPtr<CVxProjAudioFx>* out = nullptr);
    CVxProjAudioFx* getAudioFxByIndex(std::int32_t index) const;
    std::int32_t getAudioFxCount() const;
    bool removeAudioFx(std::int32_t index);
    // The tuning instance that realises speed changes for the audio; null when none is needed.
    CVxRefPtr<CVxAppFxInstance> audioTuning() const;

    // For the track.
    void setIndex(std::uint32_t index) { m_index = index; }
    void setInPoint(std::int64_t position);
    void setOutPoint(std::int64_t position);
    void setTrim(std::int64_t trimIn, std::int64_t trimOut);
    void setSpeedFields(double speed, bool keepAudioPitch);
    // The clip holds a reference, so the child stays valid when its context lets it go first.
    void setChildTimeline(CVxProjTimeline* timeline);
    void updateAudioTuning();
    // The next item id of an effect instance the clip makes.
    std::int64_t takeItemId() { return m_nextFilterId++; }
    std::mutex& videoMutex() const { return m_videoMutex; }

    // How the engine reads the clip; lives as long as the clip.
    SVxClipCallback* clipCallback() const;

    void detach(IVxProjTimelineHost* context) override;
    virtual void setFilePath(const CVxString& path) { m_filePath = path; }
    virtual void setMediaKind(std::int32_t) { }

protected:
    CVxProjClip(CVxProjTrack* track, std::int32_t clipType, IVxProjContextResources* resources, EVxProjObjectType type);
    ~CVxProjClip() override;

    // The video clip's part of detach, run before the audio parts are released.
    virtual void detachVideoParts(IVxProjTimelineHost*) { }
    // Runs after the in or out point changed.
    virtual void notifyClipFiltersChanged() { }
    IVxProjTimelineHost* timelineContext() const;
    // Each clip kind installs its own view for the engine when it is made.
    void setClipCallback(std::unique_ptr<CVxProjClipCallback> callback);

    // The shared mechanics of the effect lists: index order, in and out points, item ids. An
    // audio list is guarded by the audio mutex, the video lists by the video mutex. The engine
    // plays an audio clip's effects from its copy, so a change there stops it.
    template <typename Filter>
    bool insertClipFilter(CVxRefPtr<Filter> filter, std::int32_t index, std::vector<CVxRefPtr<Filter>>& list,
        std::int64_t inPoint, std::int64_t duration);
    template <typename Filter> bool removeClipFilter(std::int32_t index, std::vector<CVxRefPtr<Filter>>& list);

    mutable std::shared_mutex m_attributeLock;

private:
    // Reads the audio effects under the audio mutex.
    friend class CVxProjClipCallback;

    void enterCurveMode(std::unique_ptr<SVxCurvesInfo> info);
    std::mutex& listMutex(const CVxProjClipFilter& filter) const;

    CVxProjTrack* m_track;
    CVxRefPtr<CVxProjTimeline> m_childTimeline;
    const std::int32_t m_clipType;
    std::int64_t m_nextFilterId = 0;
    std::uint32_t m_index = 0;
    CVxString m_filePath;
    std::int64_t m_inPoint = 0;
    std::int64_t m_outPoint = 0;
    std::int64_t m_trimIn = 0;
    std::int64_t m_trimOut = 0;
    double m_speed = 1.0;
    bool m_keepAudioPitch = false;
    double m_startSpeed = 1.0;
    double m_endSpeed = 1.0;
    mutable std::mutex m_audioMutex;
    mutable std::mutex m_videoMutex;
    CVxRefPtr<CVxAppFxInstance> m_audioTuning;
    bool m_tuningKeyframed = false;
    std::vector<CVxRefPtr<CVxProjAudioFx>> m_audioEffects;
    CVxRefPtr<CVxProjAudioFx> m_volumeEffect;
    float m_gain[2] = { 1.0f, 1.0f };
    std::int64_t m_fadeIn = 0;
    std::int64_t m_fadeOut = 0;
    bool m_curveMode = false;
    std::unique_ptr<SVxCurvesInfo> m_curve;
    std::unique_ptr<CVxProjClipCallback> m_callback;
};

#include "CVxProjClipFilter.h"

template <typename Filter>
bool CVxProjClip::insertClipFilter(CVxRefPtr<Filter> filter, std::int32_t index, std::vector<CVxRefPtr<Filter>>& list,
    std::int64_t inPoint, std::int64_t duration)
{
    if (inPoint < 0 || (duration <= 0 && duration != -1))
        return false;
    if (m_clipType == 1 || filter->effectInstance()->hasFilePath() > 0)
        notifyTimelineChanged(getTimeline());
    std::lock_guard<std::mutex> hold(listMutex(*filter));
    const auto at = std::size_t(std::clamp<std::int32_t>(index, 0, std::int32_t(list.size())));
    for (std::size_t i = at; i < list.size(); ++i)
        list[i]->setListIndex(std::int32_t(i + 1));
    filter->setListIndex(std::int32_t(at));
    filter->setRange(inPoint, duration == -1 ? -1 : inPoint + duration);
    filter->effectInstance()->setItemId(takeItemId());
    list.insert(list.begin() + std::ptrdiff_t(at), std::move(filter));
    return true;
}

template <typename Filter> bool CVxProjClip::removeClipFilter(std::int32_t index, std::vector<CVxRefPtr<Filter>>& list)
{
    if (index < 0 || std::size_t(index) >= list.size())
        return false;
    if (m_clipType == 1)
        notifyTimelineChanged(getTimeline());
    std::lock_guard<std::mutex> hold(listMutex(*list[std::size_t(index)]));
    list[std::size_t(index)]->detach(timelineContext());
    list.erase(list.begin() + index);
    for (std::size_t i = std::size_t(index); i < list.size(); ++i)
        list[i]->setListIndex(std::int32_t(i));
    return true;
}
