// Placing, removing and splitting clips of the run.
#include "CVxProjTrack.h"

#include "CVxMessageLogger.h"
#include "CVxProjClip.h"
#include "CVxProjTimeline.h"
#include "CVxProjTransition.h"
#include "IVxProjContextResources.h"
#include "SVxProjMediaInfo.h"
#include "VxProjTimeRound_p.h"

#include <algorithm>
#include <limits>
#include <unordered_set>

// With clips starting at 0, 100 and 200, position 150 gives 2 and position 100 gives 1. After a
// range is cleared, this is where a clip at its start belongs.
std::uint32_t CVxProjTrack::firstIndexFrom(std::int64_t position) const
{
    const auto found = m_inPoints.lower_bound(position);
    return found == m_inPoints.end() ? getClipCount() : found->second->getIndex();
}

// Unlike placeAt, it moves no clip in time: the caller must have set the clip's in point and freed
// its place. It makes no transitions and leaves the duration to the caller.
void CVxProjTrack::insertAt(CVxRefPtr<CVxProjClip> clip, std::uint32_t index)
{
    clip->setIndex(index);
    // Runs while the positions in the deque are still the old ones, so the clip now at the index
    // is the first to move up.
    shiftClips(index, 1, 0);
    m_inPoints[clip->getInPoint()] = clip.get();
    m_clips.insert(m_clips.begin() + index, std::move(clip));
    shiftTransitions(index, 1);
}

int CVxProjTrack::addClip(
    const CVxString& path, std::int64_t inPoint, std::int64_t trimIn, std::int64_t trimOut, CVxRefPtr<CVxProjClip>* out)
{
    return placeClip(path, inPoint, trimIn, trimOut, 1.0, false, out);
}

int CVxProjTrack::addClipWholeFile(const CVxString& path, std::int64_t inPoint, CVxRefPtr<CVxProjClip>* out)
{
    if (out)
        out->reset();
    SVxProjMediaInfo media;
    // Probed here only to learn the file's length; placeClip probes again for the clip itself.
    if (isDetached() || !probe(path, &media))
        return -1;
    return placeClip(path, inPoint, 0, wholeFileLength(media), 1.0, false, out);
}

int CVxProjTrack::addClipWithSpeed(
    const CVxString& path, std::int64_t inPoint, double speed, bool keepAudioPitch, CVxRefPtr<CVxProjClip>* out)
{
    if (out)
        out->reset();
    SVxProjMediaInfo media;
    // Written as a negated comparison so that NaN is refused along with 0 and negative speeds.
    if (isDetached() || !(speed > 0) || !probe(path, &media))
        return -1;
    return placeClip(path, inPoint, 0, wholeFileLength(media), speed, keepAudioPitch, out);
}

int CVxProjTrack::placeClip(const CVxString& path, std::int64_t inPoint, std::int64_t trimIn, std::int64_t trimOut,
    double speed, bool keepAudioPitch, CVxRefPtr<CVxProjClip>* out)
{
    if (out)
        out->reset();
    if (isDetached() || inPoint < 0 || trimIn < 0 || trimIn >= trimOut)
        return -1;
    // At speed 1 the length stays in exact integers. A trim of 100 at speed 2 gives 50, and a
    // result below 1 is raised to 1, because removeRange refuses an empty range and no clip may
    // have zero length.
    const std::int64_t length = speed == 1.0
        ? trimOut - trimIn
        : std::max<std::int64_t>(VxProjRoundTime(double(trimOut - trimIn) / speed), 1);
    // A clip ends no later than the last time there is.
    if (length > std::numeric_limits<std::int64_t>::max() - inPoint)
        return -1;
    SVxProjMediaInfo media;
    // The probe comes first, so an unreadable file leaves the track as it was. removeRange clears
    // the place but also refuses to touch theme clips, which fails the whole placement.
    if (!probe(path, &media) || !removeRange(inPoint, inPoint + length, true))
        return -1;
    // Looked up only after the range is cleared, since removing or splitting clips there changes
    // the indices.
    const std::uint32_t index = firstIndexFrom(inPoint);
    CVxRefPtr<CVxProjClip> clip = makeClip(media);
    clip->setSpeedFields(speed, keepAudioPitch);
    clip->setInPoint(inPoint);
    clip->setOutPoint(inPoint + length);
    clip->setTrim(trimIn, trimOut);
    insertAt(clip, index);
    clip->setFilePath(path);
    updateDuration();
    clip->updateAudioTuning();
    onClipRunEdited(index);
    if (out)
        *out = clip;
    return int(index);
}

// The caller must have made sure that the track is attached, as m_timeline is used without a
// check.
bool CVxProjTrack::acceptsChildTimeline(CVxProjTimeline* child) const
{
    if (!child) {
        CVxMessageLogger().error("timeline is null");
        return false;
    }
    if (child->getDuration() == 0) {
        CVxMessageLogger().error("timeline is empty");
        return false;
    }
    if (child->streamingContext() != m_timeline->streamingContext()) {
        CVxMessageLogger().error("The owner context of the timeline is different!");
        return false;
    }
    std::unordered_set<CVxProjTimeline*> nested;
    child->collectChildTimelines(&nested);
    // Refuses the track's own timeline, a child that already contains itself, and a child that
    // contains this timeline. If B plays A, adding B to a track of A would make A play itself.
    if (child == m_timeline || nested.count(child) || nested.count(m_timeline)) {
        CVxMessageLogger().error("This operation will cause a closed loop!");
        return false;
    }
    return true;
}

int CVxProjTrack::addTimelineClip(CVxProjTimeline* child, std::int64_t inPoint, std::int64_t trimIn,
    std::int64_t trimOut, CVxRefPtr<CVxProjClip>* out)
{
    if (out)
        out->reset();
    if (isDetached() || !acceptsChildTimeline(child))
        return -1;
    // removeRange stands last because it changes the track; bad points are turned down before
    // that.
    if (inPoint < 0 || trimIn < 0 || trimIn >= trimOut || !removeRange(inPoint, inPoint + trimOut - trimIn, true))
        return -1;
    const std::uint32_t index = firstIndexFrom(inPoint);
    CVxRefPtr<CVxProjClip> clip = makeTimelineClip();
    clip->setInPoint(inPoint);
    clip->setOutPoint(inPoint + trimOut - trimIn);
    clip->setTrim(trimIn, trimOut);
    insertAt(clip, index);
    clip->setChildTimeline(child);
    updateDuration();
    onClipRunEdited(index);
    if (out)
        *out = clip;
    return int(index);
}

// The index must be in range. The clip comes back still attached and with its old in and out
// points; the caller detaches it or puts it back, and refreshes the duration.
CVxRefPtr<CVxProjClip> CVxProjTrack::takeOut(std::uint32_t index, bool keepSpace)
{
    // Both cuts at the clip go first, while their keys still match the clips.
    if (index > 0)
        removeTransition(index - 1);
    removeTransition(index);
    CVxRefPtr<CVxProjClip> clip = m_clips[index];
    // The place on the timeline, not the trim, gives the length, since the two differ at speeds
    // other than 1.
    const std::int64_t length = clip->getOutPoint() - clip->getInPoint();
    m_inPoints.erase(clip->getInPoint());
    m_clips.erase(m_clips.begin() + index);
    // The clip is already erased, so the index now names the one that followed it.
    shiftClips(index, -1, keepSpace ? 0 : -length);
    // Keys index - 1 and index are gone, so the rest begin at index + 1. Removing clip 1 of four
    // turns key 2, the cut between old clips 2 and 3, into key 1.
    shiftTransitions(index + 1, -1);
    if (!keepSpace)
        followRipple(clip->getInPoint(), -length);
    return clip;
}

bool CVxProjTrack::removeClip(std::uint32_t index, bool keepSpace)
{
    if (isDetached())
        return false;
    if (index >= m_clips.size()) {
        CVxMessageLogger().error() << "Clip index " << index << " out of range!";
        return false;
    }
    if (isThemeClip(index)) {
        CVxMessageLogger().error("Removing theme title/trailer is not allowed!");
        return false;
    }
    notifyTimelineChanged(m_timeline);
    takeOut(index, keepSpace)->detach(timelineContext());
    // Neighbours meet when the gap was closed: with A [0,100), B [100,160) and C [160,200),
    // removing B moves C to [100,140) and cut 0 may get a default transition. Removing the first
    // or last clip leaves no such cut.
    const bool touching
        = index > 0 && index < m_clips.size() && m_clips[index - 1]->getOutPoint() == m_clips[index]->getInPoint();
    if (touching)
        createDefaultTransition(index - 1);
    updateDuration();
    onClipRunEdited(index);
    return true;
}

// Clears the range by trimming, splitting or removing each clip in it. placeClip and
// addTimelineClip use it with keepSpace to free the place for a new clip.
bool CVxProjTrack::removeRange(std::int64_t start, std::int64_t end, bool keepSpace)
{
    if (isDetached() || start < 0 || end <= start)
        return false;
    if (hasThemeTitle() && start < m_clips.front()->getOutPoint()) {
        CVxMessageLogger().error("Removing theme title clip is not allowed!");
        return false;
    }
    // Only the end is compared, so a range that lies wholly behind the trailer is refused as well.
    // This also keeps clips from being placed after it.
    if (hasThemeTrailer() && m_clips.back()->getInPoint() < end) {
        CVxMessageLogger().error("Removing theme trailer clip is not allowed!");
        return false;
    }
    notifyTimelineChanged(m_timeline);
    std::uint32_t index = 0;
    // A clip that ends exactly at the start lies outside the range.
    while (index < m_clips.size() && m_clips[index]->getOutPoint() <= start)
        ++index;
    while (index < m_clips.size() && m_clips[index]->getInPoint() < end) {
        CVxProjClip* clip = m_clips[index].get();
        if (clip->getInPoint() < start && clip->getOutPoint() > end) {
            // For a clip [0,100) and the range [30,60), the split at 60 leaves [0,60) and
            // [60,100), then the first half shrinks to [0,30). The pointer still names the first
            // half, as splitClip keeps the original clip there.
            if (!splitClip(index, end) || changeClipOutPoint(clip, start) != start)
                return false;
            break;
        }
        if (clip->getInPoint() < start) {
            // The clip reaches into the range from the left, so only its tail goes.
            changeClipOutPoint(clip, start);
            ++index;
            continue;
        }
        if (clip->getOutPoint() > end) {
            // The clip reaches past the end, so its head goes and it now starts at the end of the
            // range.
            changeClipInPoint(clip, end);
            ++index;
            continue;
        }
        // The index stays, because the next clip slides into it. Keeping the space means that
        // positions still match the range while the loop runs.
        removeClip(index, true);
    }
    // The calls above have already refreshed the duration; only closing the gap changes it
    // further.
    if (keepSpace)
        return true;
    // The delta is negative: removing [30,60) moves each clip that starts at 60 or later left by
    // 30. The closed cut gets no default transition.
    shiftClips(firstIndexFrom(end), 0, start - end);
    followRipple(start, start - end);
    updateDuration();
    return true;
}

std::int64_t CVxProjTrack::changeClipOutPoint(CVxProjClip* clip, std::int64_t outPoint)
{
    const std::uint32_t index = clip->getIndex();
    const bool hasNext = index + 1 < m_clips.size();
    // The result leaves at least one unit of length and never runs into the next clip, so it can
    // differ from the request; callers that need an exact place compare the returned value.
    outPoint = std::max(outPoint, clip->getInPoint() + 1);
    if (hasNext)
        outPoint = std::min(outPoint, m_clips[index + 1]->getInPoint());
    if (outPoint == clip->getOutPoint())
        return outPoint;
    // Worked out before the clip changes. The trim keeps at least one unit even when the new
    // length maps to less.
    const std::int64_t trimOut = std::max(
        clip->isCurvesVariableSpeed() ? clip->getClipPosByCurve(false, outPoint) : clip->getClipPosBySpeed(outPoint),
        clip->getTrimIn() + 1);
    notifyTimelineChanged(m_timeline);
    clip->setTrim(clip->getTrimIn(), trimOut);
    clip->setOutPoint(outPoint);
    // Shrinking away from the next clip breaks the cut; growing until the two touch makes no
    // transition.
    if (hasNext && m_clips[index + 1]->getInPoint() != outPoint)
        removeTransition(index);
    if (clip->isCurvesVariableSpeed())
        clip->updateAudioTuning();
    updateDuration();
    return outPoint;
}

std::int64_t CVxProjTrack::changeClipInPoint(CVxProjClip* clip, std::int64_t inPoint)
{
    const std::uint32_t index = clip->getIndex();
    const std::int64_t previousOut = index > 0 ? m_clips[index - 1]->getOutPoint() : 0;
    // The start can move between the previous clip's end, or 0 for the first clip, and one unit
    // before its own out point.
    inPoint = std::clamp(inPoint, previousOut, clip->getOutPoint() - 1);
    std::int64_t trimIn
        = clip->isCurvesVariableSpeed() ? clip->getClipPosByCurve(true, inPoint) : clip->getClipPosBySpeed(inPoint);
    // The file has nothing before 0, so the start stops where source position 0 would play. If a
    // request for 50 gives a trim in of -30 and position 0 lies at 80, the clip starts at 80 with
    // trim in 0.
    if (trimIn < 0) {
        const std::int64_t placeOfStart
            = clip->isCurvesVariableSpeed() ? clip->getTimelinePosByCurve(true, 0) : clip->getTimelinePosBySpeed(0);
        inPoint = std::min(placeOfStart, clip->getOutPoint() - 1);
        trimIn = 0;
    }
    trimIn = std::min(trimIn, clip->getTrimOut() - 1);
    if (inPoint == clip->getInPoint())
        return inPoint;
    notifyTimelineChanged(m_timeline);
    // The out point stays, so neither the duration nor the cut after the clip needs a refresh.
    moveClipStart(clip, inPoint, trimIn);
    if (clip->isCurvesVariableSpeed())
        clip->updateAudioTuning();
    return inPoint;
}

// Divides the speed curve at the position and shortens the first clip; splitClip sets the second
// clip's place and trim afterwards.
bool CVxProjTrack::splitCurveClip(CVxProjClip* clip, std::int64_t position, CVxProjClip* second)
{
    const SVxCurvesInfo* info = clip->speedCurve();
    if (!info)
        return false;
    // Maps the position linearly onto the curve's x range. For a clip [100,300), position 150, an
    // extent of 4 and xStart 0, x is 4 * 50 / 200 = 1.
    const double x
        = info->extent() * double(position - clip->getInPoint()) / double(clip->getOutPoint() - clip->getInPoint())
        + info->xStart;
    CVxCubicBezierCurve* left = nullptr;
    CVxCubicBezierCurve* right = nullptr;
    if (!VxBezierCurveSplit(info->curve.get(), x, &left, &right))
        return false;
    const VxSpeedCurvePtr leftHalf(left);
    const VxSpeedCurvePtr rightHalf(right);
    // Truncation comes last because it changes the clip; a split with an invalid half leaves it
    // whole.
    if (!VxIsValidSpeedCurve(left) || !VxIsValidSpeedCurve(right) || !clip->truncateAtTimelinePos(position))
        return false;
    clip->setSpeedCurve(left);
    second->setSpeedCurve(right);
    return true;
}

bool CVxProjTrack::splitClip(std::uint32_t index, std::int64_t position)
{
    if (isDetached() || index >= m_clips.size())
        return false;
    CVxRefPtr<CVxProjClip> clip = m_clips[index];
    // Both ends are excluded, since a split there would leave an empty half.
    if (position <= clip->getInPoint() || position >= clip->getOutPoint())
        return false;
    notifyTimelineChanged(m_timeline);
    // Kept now because shortening the first half overwrites both values, which the second half
    // needs.
    const std::int64_t oldOut = clip->getOutPoint();
    const std::int64_t oldTrimOut = clip->getTrimOut();
    CVxRefPtr<CVxProjClip> second = makeSecondHalf(*clip);
    second->setSpeedFields(clip->getSpeed(), clip->getKeepAudioPitch());
    CVxRefPtr<CVxProjTransition> after;
    // The transition after the clip belongs to the second half's end. It leaves the map before the
    // cut, as changeClipOutPoint would otherwise detach it once the clip no longer touches the
    // next.
    const auto found = m_transitions.find(index);
    if (found != m_transitions.end()) {
        after = found->second;
        m_transitions.erase(found);
    }
    const bool split = clip->isCurvesVariableSpeed() ? splitCurveClip(clip.get(), position, second.get())
                                                     : changeClipOutPoint(clip.get(), position) == position;
    if (!split) {
        // The transition goes back under its old key, since the clip still ends at the same cut.
        if (after)
            m_transitions[index] = after;
        second->detach(nullptr);
        return false;
    }
    second->setInPoint(position);
    second->setOutPoint(oldOut);
    // The second half carries on at the source position where the first one stops, so nothing
    // repeats or is skipped. If a trim of 10 to 110 is cut at 50, the halves get 10 to 50 and 50
    // to 110; the cap keeps at least one unit.
    second->setTrim(std::min(clip->getTrimOut(), oldTrimOut - 1), oldTrimOut);
    second->updateAudioTuning();
    insertAt(second, index + 1);
    // Stored after insertAt, which has moved the old key index + 1 onward and freed it. The new
    // cut between the halves has no transition.
    if (after) {
        after->setSourceClipIndex(std::int32_t(index + 1));
        m_transitions[index + 1] = after;
    }
    // The second half of a clip that plays a child timeline plays it on.
    if (clip->hasChildTimeline())
        second->setChildTimeline(clip->childTimeline());
    else
        second->setFilePath(clip->getFilePath());
    // If the split clip was the last, changeClipOutPoint has lowered the duration to the split
    // position; this brings it back to the old end.
    updateDuration();
    onClipRunEdited(index + 1);
    return true;
}
