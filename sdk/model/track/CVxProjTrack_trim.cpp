// Trimming and re-timing a clip in place, with or without ripple of the clips after it.
#include "CVxProjTrack.h"

#include "CVxMessageLogger.h"
#include "CVxProjClip.h"
#include "CVxProjTimeline.h"
#include "VxProjTimeRound_p.h"

#include <algorithm>
#include <limits>

namespace {

// The clip's timeline length for a part of the file: through the speed, or the curve's average.
std::int64_t timelineLength(const CVxProjClip& clip, std::int64_t fileLength)
{
    if (clip.isCurvesVariableSpeed())
        return clip.durationByCurve(fileLength);
    // At speed 2, a file length of 1000 takes 500 on the timeline.
    return VxProjRoundTime(double(fileLength) / clip.getSpeed());
}

} // namespace

// Returns the trim in actually set, which can differ from the one asked for. With ripple the in
// point stays and the later clips follow the new length; without it the out point stays and the
// clip's start moves.
std::int64_t CVxProjTrack::changeClipTrimIn(CVxProjClip* clip, std::int64_t trimIn, bool ripple)
{
    if (isDetached() || !clip)
        return clip ? clip->getTrimIn() : 0;
    // At least one unit of the file stays in the clip.
    trimIn = std::clamp<std::int64_t>(trimIn, 0, clip->getTrimOut() - 1);
    if (trimIn == clip->getTrimIn())
        return trimIn;
    notifyTimelineChanged(m_timeline);
    const std::uint32_t index = clip->getIndex();
    const std::int64_t length = clip->getOutPoint() - clip->getInPoint();
    if (ripple) {
        // At constant speed the change follows from the trimmed part alone: at speed 2, a trim in
        // 100 later gives -50. A curve has no single speed, so the whole new length is computed
        // and compared with the old one.
        const std::int64_t change = clip->isCurvesVariableSpeed()
            ? timelineLength(*clip, clip->getTrimOut() - trimIn) - length
            : -VxProjRoundTime(double(trimIn - clip->getTrimIn()) / clip->getSpeed());
        // The lower bound 1 - length leaves the clip at least 1 long after the ripple.
        const std::int64_t delta = std::max(change, 1 - length);
        rippleAfter(clip, delta);
        clip->setTrim(trimIn, clip->getTrimOut());
        updateDuration();
    } else {
        const std::int64_t previousOut = index > 0 ? m_clips[index - 1]->getOutPoint() : 0;
        std::int64_t inPoint = clip->isCurvesVariableSpeed()
            ? clip->getOutPoint() - timelineLength(*clip, clip->getTrimOut() - trimIn)
            : clip->getTimelinePosBySpeed(trimIn);
        // The start may not run into the clip before, or below 0 for the first clip. At speed 1, a
        // clip at 100 with trim in 50, asked for 20, would start at 70; if the previous clip ends
        // at 80 it starts there, and trim in becomes 30.
        if (inPoint < previousOut) {
            inPoint = previousOut;
            const std::int64_t filePosition = clip->isCurvesVariableSpeed() ? clip->getClipPosByCurve(true, inPoint)
                                                                            : clip->getClipPosBySpeed(inPoint);
            trimIn = std::clamp<std::int64_t>(filePosition, 0, clip->getTrimOut() - 1);
        }
        moveClipStart(clip, std::min(inPoint, clip->getOutPoint() - 1), trimIn);
    }
    if (clip->isCurvesVariableSpeed())
        clip->updateAudioTuning();
    return trimIn;
}

// Mirrors changeClipTrimIn at the other end, with the in point fixed in both modes. The result can
// be smaller than asked for when the next clip is in the way.
std::int64_t CVxProjTrack::changeClipTrimOut(CVxProjClip* clip, std::int64_t trimOut, bool ripple)
{
    if (isDetached() || !clip)
        return clip ? clip->getTrimOut() : 0;
    trimOut = std::max(trimOut, clip->getTrimIn() + 1);
    if (trimOut == clip->getTrimOut())
        return trimOut;
    notifyTimelineChanged(m_timeline);
    const std::uint32_t index = clip->getIndex();
    const std::int64_t length = clip->getOutPoint() - clip->getInPoint();
    if (ripple) {
        const std::int64_t change = clip->isCurvesVariableSpeed()
            ? timelineLength(*clip, trimOut - clip->getTrimIn()) - length
            : VxProjRoundTime(double(trimOut - clip->getTrimOut()) / clip->getSpeed());
        const std::int64_t delta = std::max(change, 1 - length);
        rippleAfter(clip, delta);
        clip->setTrim(clip->getTrimIn(), trimOut);
    } else {
        const bool hasNext = index + 1 < m_clips.size();
        std::int64_t outPoint = clip->getInPoint() + timelineLength(*clip, trimOut - clip->getTrimIn());
        // At speed 1, a clip at 0-100 with trim 0-100, asked for 150 while the next clip starts at
        // 120, ends at 120 with trim out 120.
        if (hasNext && outPoint > m_clips[index + 1]->getInPoint()) {
            outPoint = m_clips[index + 1]->getInPoint();
            const std::int64_t filePosition = clip->isCurvesVariableSpeed() ? clip->getClipPosByCurve(false, outPoint)
                                                                            : clip->getClipPosBySpeed(outPoint);
            trimOut = std::max(filePosition, clip->getTrimIn() + 1);
        }
        outPoint = std::max(outPoint, clip->getInPoint() + 1);
        // A transition needs touching clips, so it goes once the new end leaves a gap.
        if (hasNext && outPoint != m_clips[index + 1]->getInPoint())
            removeTransition(index);
        clip->setTrim(clip->getTrimIn(), trimOut);
        clip->setOutPoint(outPoint);
    }
    // Needed in both modes, since the out point moves in each and this may be the last clip.
    updateDuration();
    if (clip->isCurvesVariableSpeed())
        clip->updateAudioTuning();
    return trimOut;
}

// Slides the used part of the file under the clip. Both trims move equally, so the clip's length
// and its place on the timeline stay as they are.
bool CVxProjTrack::moveClipTrimPoint(CVxProjClip* clip, std::int64_t offset)
{
    if (!clip) {
        CVxMessageLogger().error("clip is null");
        return false;
    }
    if (isDetached())
        return false;
    notifyTimelineChanged(m_timeline);
    // Stops at the file's start with the length kept: trim 30-80 moved by -50 becomes 0-50.
    if (clip->getTrimIn() + offset < 0)
        clip->setTrim(0, clip->getTrimOut() - clip->getTrimIn());
    else
        clip->setTrim(clip->getTrimIn() + offset, clip->getTrimOut() + offset);
    return true;
}

// Expects the new speed or curve to be set on the clip already, and a clip that is not null. The
// trims stay, and the difference in length ripples to the clips after it: 1000 of file going from
// speed 1 to 2 gives a delta of -500.
void CVxProjTrack::onClipSpeedChanged(CVxProjClip* clip)
{
    // A clip slowed down ends no later than the last time there is.
    const std::int64_t longest = std::numeric_limits<std::int64_t>::max() - clip->getInPoint();
    // The inner max keeps the upper bound from falling below the lower one, as std::clamp
    // requires.
    const std::int64_t length = std::clamp<std::int64_t>(
        timelineLength(*clip, clip->getTrimOut() - clip->getTrimIn()), 1, std::max<std::int64_t>(longest, 1));
    const std::int64_t delta = length - (clip->getOutPoint() - clip->getInPoint());
    if (delta == 0)
        return;
    rippleAfter(clip, delta);
    updateDuration();
}
