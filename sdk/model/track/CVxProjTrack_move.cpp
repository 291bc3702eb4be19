// Moving clips of the run: by index, the run staying packed, or to a time.
#include "CVxProjTrack.h"

#include "CVxMessageLogger.h"
#include "CVxProjClip.h"
#include "CVxProjTransition.h"

#include <algorithm>

// Guards the two ends of the run. moveClip calls it after its range checks and after its from ==
// to exit, so asking a theme clip to stay where it is succeeds without an error.
bool CVxProjTrack::refusesMoveAtThemeClip(std::uint32_t from, std::uint32_t to) const
{
    if (isThemeClip(from)) {
        CVxMessageLogger().error("Moving theme title/trailer is not allowed!");
        return true;
    }
    // The target is the index the clip has after the move. With four clips and a trailer at index
    // 3, target 3 would put the clip behind the trailer and is refused, while target 2 passes.
    if (to + 1 == getClipCount() && hasThemeTrailer()) {
        CVxMessageLogger().error("Moving video clip after theme trailer is not allowed!");
        return true;
    }
    if (to == 0 && hasThemeTitle()) {
        CVxMessageLogger().error("Moving video clip before theme title is not allowed!");
        return true;
    }
    return false;
}

bool CVxProjTrack::moveClip(std::uint32_t from, std::uint32_t to)
{
    if (isDetached())
        return false;
    if (from >= m_clips.size()) {
        CVxMessageLogger().error() << "Source clip index " << from << " out of range!";
        return false;
    }
    if (to >= m_clips.size()) {
        CVxMessageLogger().error() << "Target clip index " << to << " out of range!";
        return false;
    }
    if (from == to)
        return true;
    if (refusesMoveAtThemeClip(from, to))
        return false;
    notifyTimelineChanged(m_timeline);
    // This reference keeps the clip alive while it is out of m_clips.
    CVxRefPtr<CVxProjClip> clip = m_clips[from];
    const std::int64_t length = clip->getOutPoint() - clip->getInPoint();
    // The map is keyed by in point, so the entry has to go before setInPoint changes the key.
    m_inPoints.erase(clip->getInPoint());
    m_clips.erase(m_clips.begin() + from);
    followRipple(clip->getInPoint(), -length);
    // Transitions are indexed by the clip before the cut, so from - 1 and from are the two cuts
    // the clip leaves. The guard keeps the unsigned index from wrapping at 0.
    if (from > 0)
        removeTransition(from - 1);
    removeTransition(from);
    if (from < to) {
        removeTransition(to);
        // With A 0-10, B 10-30 and C 30-35, moving A from 0 to 2 shifts B to 0-20 and C to 20-25.
        // A then starts at C's new end, 25, and ends at 35, where C used to end, so clips behind
        // the target keep their times.
        shiftClips(from, -1, -length, to);
        clip->setInPoint(m_clips[to - 1]->getOutPoint());
        shiftTransitions(from + 1, -1, to - 1);
    } else {
        if (to > 0)
            removeTransition(to - 1);
        shiftClips(to, 1, length, from);
        // The clip at to has already moved right by length, so subtracting length gives its former
        // in point. Moving C of the same run to 0 shifts A to 5-15, and C starts at 5 - 5 = 0.
        clip->setInPoint(m_clips[to]->getInPoint() - length);
        // Cut from - 1 is already removed, so the last one to renumber is from - 2. For from == 1
        // no cut is left between, and the subtraction would wrap.
        if (from >= 2)
            shiftTransitions(to, 1, from - 2);
    }
    clip->setOutPoint(clip->getInPoint() + length);
    clip->setIndex(to);
    m_clips.insert(m_clips.begin() + to, clip);
    m_inPoints[clip->getInPoint()] = clip.get();
    if (from < to) {
        // These two clips touch by construction. The other cuts may border a gap or the end of the
        // run, hence the touching check.
        createDefaultTransition(to - 1);
        createDefaultTransitionIfTouching(to);
        if (from > 0)
            createDefaultTransitionIfTouching(from - 1);
    } else {
        createDefaultTransition(to);
        if (to > 0)
            createDefaultTransitionIfTouching(to - 1);
        createDefaultTransitionIfTouching(from);
    }
    followRipple(clip->getInPoint(), length);
    updateDuration();
    // Every clip from the first moved place on may now stand elsewhere among the theme's places.
    onClipRunEdited(std::min(from, to));
    return true;
}

bool CVxProjTrack::moveClipToPosition(std::uint32_t index, std::int64_t position, bool insert, bool keepSpace)
{
    if (isDetached())
        return false;
    if (index >= m_clips.size()) {
        CVxMessageLogger().error() << "Source clip index " << index << " out of range!";
        return false;
    }
    if (isThemeClip(index)) {
        CVxMessageLogger().error("Moving theme title/trailer is not allowed!");
        return false;
    }
    notifyTimelineChanged(m_timeline);
    position = std::max<std::int64_t>(position, 0);
    CVxRefPtr<CVxProjClip> clip = takeOut(index, keepSpace);
    const std::int64_t oldIn = clip->getInPoint();
    const std::int64_t oldOut = clip->getOutPoint();
    const std::int64_t length = oldOut - oldIn;

    // Without keepSpace the times after the clip moved left by its length, and a time inside
    // the clip itself lands where it started.
    std::int64_t target = position;
    // For a clip at 10-30, position 25 gives target 10 and position 50 gives 30.
    if (!keepSpace && position >= oldIn)
        target = position < oldOut ? oldIn : position - length;
    if (!clearMoveTarget(position, target, length, oldIn, insert, keepSpace)) {
        // Nothing was cleared: the clip goes back to where it was.
        reinsertAt(clip, oldIn, keepSpace ? 0 : length);
        updateDuration();
        return false;
    }
    reinsertAt(clip, target, length);
    updateDuration();
    return true;
}

bool CVxProjTrack::clearMoveTarget(
    std::int64_t position, std::int64_t target, std::int64_t length, std::int64_t oldIn, bool insert, bool keepSpace)
{
    if (insert) {
        CVxProjClip* across = getClipByTimelinePosition(target);
        // A split is needed only when the target falls inside a clip, so that the moved one can go
        // between the halves.
        if (!across || across->getInPoint() == target || splitClip(across->getIndex(), target))
            return true;
        CVxMessageLogger().error("Split Clip failed when move clip!");
        return false;
    }
    if (keepSpace)
        return removeRange(position, position + length, false);
    // The time the clip overwrites but its own old place, which closing the gap took away.
    if (position == oldIn)
        return true;
    if (position < oldIn)
        return removeRange(position, std::min(position + length, oldIn), false);
    // The range is in times after the gap closed: for a clip at 10-30 moved to 50, 30-50 here was
    // 50-70 before.
    return removeRange(target, position, false);
}

void CVxProjTrack::reinsertAt(CVxRefPtr<CVxProjClip> clip, std::int64_t inPoint, std::int64_t shift)
{
    const std::uint32_t index = firstIndexFrom(inPoint);
    // Taken before setInPoint, which would change the difference.
    const std::int64_t length = clip->getOutPoint() - clip->getInPoint();
    shiftClips(index, 0, shift);
    followRipple(inPoint, shift);
    clip->setInPoint(inPoint);
    clip->setOutPoint(inPoint + length);
    insertAt(std::move(clip), index);
}
