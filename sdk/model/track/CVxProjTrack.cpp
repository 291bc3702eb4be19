/*
 * Inserts clips by index and keeps the bookkeeping of the run that the other edits build on. An
 * insertion by index passes the theme rules, a probe of the file and the trim checks before
 * placeAt changes the run. Three containers must agree after each edit: the clips in order, the
 * map from in point to clip, and the transitions keyed by source clip index. The shift helpers
 * move entries in all three, updateDuration reports a new end to the timeline, and followRipple
 * lets the timeline's filters follow inserted or removed time.
 */
#include "CVxProjTrack.h"

#include "CVxMessageLogger.h"
#include "CVxProjClip.h"
#include "CVxProjTimeline.h"
#include "CVxProjTrackCallback.h"
#include "CVxProjTransition.h"
#include "IVxProjContextResources.h"
#include "SVxProjMediaInfo.h"

#include <algorithm>
#include <cstdint>
#include <vector>

CVxProjTrack::CVxProjTrack(
    CVxProjTimeline* timeline, IVxProjContextResources* resources, std::int32_t trackType, EVxProjObjectType type)
    : CVxProjObject(resources, type)
    , m_timeline(timeline)
    , m_trackType(trackType)
    , m_callback(std::make_unique<CVxProjTrackCallback>(this))
{
}

// Defaulted here because destroying the unique_ptr needs the complete CVxProjTrackCallback, which
// the class header only forward-declares.
CVxProjTrack::~CVxProjTrack() = default;

SVxTrackCallback* CVxProjTrack::trackCallback() const
{
    return m_callback.get();
}

IVxProjTimelineHost* CVxProjTrack::timelineContext() const
{
    if (!m_timeline)
        return nullptr;
    return m_timeline->streamingContext();
}

CVxProjClip* CVxProjTrack::getClipByIndex(std::uint32_t index) const
{
    if (isDetached() || index >= m_clips.size())
        return nullptr;
    return m_clips[index].get();
}

// Clips cover [in, out). With clips at [0,100) and [150,200), position 99 finds the first, while
// 100 and 149 fall in the gap and give null.
CVxProjClip* CVxProjTrack::getClipByTimelinePosition(std::int64_t position) const
{
    if (m_inPoints.empty())
        return nullptr;
    auto found = m_inPoints.lower_bound(position);
    if (found != m_inPoints.end() && found->first == position)
        return found->second;
    if (found == m_inPoints.begin())
        return nullptr;
    // No clip starts exactly at the position, so only the one starting last before it can cover
    // it; the run has no overlaps.
    CVxProjClip* before = std::prev(found)->second;
    return before->getOutPoint() > position ? before : nullptr;
}

// The last clip has no cut after it, so its index gives null, as does a cut without a transition.
CVxProjTransition* CVxProjTrack::getTransitionBySourceClipIndex(std::uint32_t index) const
{
    if (m_clips.empty() || index + 1 >= m_clips.size())
        return nullptr;
    const auto found = m_transitions.find(index);
    return found == m_transitions.end() ? nullptr : found->second.get();
}

bool CVxProjTrack::probe(const CVxString& path, SVxProjMediaInfo* media) const
{
    return contextResources()->getAVFileInfo(path, media);
}

std::int64_t CVxProjTrack::wholeFileLength(const SVxProjMediaInfo& media) const
{
    return media.mediaType == 2 ? contextResources()->getDefaultImageDuration() : media.duration;
}

// The count as index means the end of the run, so appending fails with -1 when a theme trailer is
// there.
int CVxProjTrack::appendClip(const CVxString& path, CVxRefPtr<CVxProjClip>* out)
{
    return insertClip(path, getClipCount(), out);
}

int CVxProjTrack::appendClipTrimmed(
    const CVxString& path, std::int64_t trimIn, std::int64_t trimOut, CVxRefPtr<CVxProjClip>* out)
{
    return insertClipTrimmed(path, trimIn, trimOut, getClipCount(), out);
}

int CVxProjTrack::insertClip(const CVxString& path, std::uint32_t index, CVxRefPtr<CVxProjClip>* out)
{
    return insertWholeFile(path, index, true, out);
}

int CVxProjTrack::insertClipUnchecked(const CVxString& path, std::uint32_t index, CVxRefPtr<CVxProjClip>* out)
{
    return insertWholeFile(path, index, false, out);
}

int CVxProjTrack::insertClipTrimmed(
    const CVxString& path, std::int64_t trimIn, std::int64_t trimOut, std::uint32_t index, CVxRefPtr<CVxProjClip>* out)
{
    return insertTrimmed(path, trimIn, trimOut, index, true, out);
}

int CVxProjTrack::insertWholeFile(
    const CVxString& path, std::uint32_t index, bool themeRules, CVxRefPtr<CVxProjClip>* out)
{
    if (out)
        out->reset();
    if (isDetached())
        return -1;
    // Checked before the probe so that a refused insertion doesn't open the file; insertTrimmed
    // clamps and checks again for callers that come to it directly.
    if (themeRules && refusesInsertAtThemeClip(std::min(index, getClipCount())))
        return -1;
    if (path.isEmpty()) {
        CVxMessageLogger().error("Clip file path is empty!");
        return -1;
    }
    SVxProjMediaInfo media;
    if (!probe(path, &media))
        return -1;
    return insertTrimmed(path, 0, wholeFileLength(media), index, themeRules, out);
}

int CVxProjTrack::insertTrimmed(const CVxString& path, std::int64_t trimIn, std::int64_t trimOut, std::uint32_t index,
    bool themeRules, CVxRefPtr<CVxProjClip>* out)
{
    if (out)
        out->reset();
    if (isDetached())
        return -1;
    // Clamped first, since the trailer rule compares the index with the count for equality.
    index = std::min(index, getClipCount());
    if (themeRules && refusesInsertAtThemeClip(index))
        return -1;
    notifyTimelineChanged(m_timeline);
    if (path.isEmpty()) {
        CVxMessageLogger().error("Clip file path is empty!");
        return -1;
    }
    if (trimIn >= trimOut) {
        CVxMessageLogger().error("trimIn can't be greater than or equal to trimOut!");
        return -1;
    }
    SVxProjMediaInfo media;
    if (!probe(path, &media) || !admitsMedia(path, media))
        return -1;
    CVxRefPtr<CVxProjClip> clip = makeClip(media);
    // The trim must be set before placeAt, which takes the clip's length from it.
    clip->setTrim(trimIn, trimOut);
    const int placed = placeAt(std::move(clip), index, path, out);
    // The theme's own insertions put its clips in place themselves.
    if (themeRules)
        onClipRunEdited(std::uint32_t(placed));
    return placed;
}

bool CVxProjTrack::hasThemeTitle() const
{
    return !m_clips.empty() && themeRoleOf(*m_clips.front()) == 1;
}

bool CVxProjTrack::hasThemeTrailer() const
{
    return !m_clips.empty() && themeRoleOf(*m_clips.back()) == 2;
}

// The index must be in range; callers check it first.
bool CVxProjTrack::isThemeClip(std::uint32_t index) const
{
    return themeRoleOf(*m_clips[index]) != 0;
}

// Expects an index no greater than the count. Index 1 behind a title and the trailer's own index
// are both allowed, because the new clip then lands between them.
bool CVxProjTrack::refusesInsertAtThemeClip(std::uint32_t index) const
{
    if (index == 0 && hasThemeTitle()) {
        CVxMessageLogger().error("Inserting video clip before theme title is not allowed!");
        return true;
    }
    if (index == getClipCount() && hasThemeTrailer()) {
        CVxMessageLogger().error("Inserting video clip after theme trailer is not allowed!");
        return true;
    }
    return false;
}

// Inserts at speed 1 and ripples. With A [0,100) and B [100,160), a clip of length 40 at index 1
// gets [100,140) and B moves to [140,200); a transition with key 1 becomes key 2, and both new
// cuts may get default transitions.
int CVxProjTrack::placeAt(
    CVxRefPtr<CVxProjClip> clip, std::uint32_t index, const CVxString& path, CVxRefPtr<CVxProjClip>* out)
{
    const std::int64_t length = clip->getTrimOut() - clip->getTrimIn();
    const bool appended = index >= m_clips.size();
    // An appended clip starts at the end of the run. Otherwise it takes the in point of the clip
    // it pushes right, so a gap before that clip stays before the new one.
    const std::int64_t inPoint = appended ? m_duration : m_clips[index]->getInPoint();
    clip->setIndex(index);
    clip->setInPoint(inPoint);
    clip->setOutPoint(inPoint + length);
    if (!appended) {
        // The cut between the two old neighbours ends here. The later clips must move before the
        // new clip enters, because its in point is still the key of the clip at the index.
        if (index > 0)
            removeTransition(index - 1);
        shiftClips(index, 1, length);
    }
    m_clips.insert(m_clips.begin() + index, clip);
    m_inPoints[inPoint] = clip.get();
    // Runs before the default transitions are made; a new one stored under this index would
    // otherwise be moved along with the old ones.
    if (!appended)
        shiftTransitions(index, 1);
    if (index > 0 && m_clips[index - 1]->getOutPoint() == inPoint)
        createDefaultTransition(index - 1);
    // With a ripple the next clip normally starts where the new one ends; the clip at index + 1 is
    // the one that was pushed right.
    if (!appended && m_clips[index + 1]->getInPoint() == clip->getOutPoint())
        createDefaultTransition(index);
    updateDuration();
    clip->setFilePath(path);
    followRipple(inPoint, length);
    if (out)
        *out = clip;
    return int(index);
}

// Only indices change when timeDelta is 0, and the in point keys then stay as they are.
// Transitions and the duration are left to the caller.
void CVxProjTrack::shiftClips(std::size_t first, std::int32_t indexDelta, std::int64_t timeDelta, std::size_t end)
{
    std::vector<CVxProjClip*> moved;
    for (std::size_t i = first; i < std::min(end, m_clips.size()); ++i) {
        CVxProjClip* clip = m_clips[i].get();
        clip->setIndex(std::uint32_t(std::int64_t(clip->getIndex()) + indexDelta));
        if (timeDelta == 0)
            continue;
        // All old keys go before any new one is written. With clips at 100 and 140 moved by 40, a
        // single pass would store the first under 140 and then erase that entry while moving the
        // second.
        m_inPoints.erase(clip->getInPoint());
        moved.push_back(clip);
    }
    for (CVxProjClip* clip : moved) {
        clip->setInPoint(clip->getInPoint() + timeDelta);
        clip->setOutPoint(clip->getOutPoint() + timeDelta);
        m_inPoints[clip->getInPoint()] = clip;
    }
}

// Takes the entries out before storing them again, so that a moved key can't overwrite a neighbour
// not yet moved: keys 1 and 2 moved by 1 become 2 and 3. The source index in each transition
// changes with its key.
void CVxProjTrack::shiftTransitions(std::uint32_t from, std::int32_t delta, std::uint32_t last)
{
    std::vector<CVxRefPtr<CVxProjTransition>> moved;
    for (auto entry = m_transitions.lower_bound(from); entry != m_transitions.end() && entry->first <= last;) {
        moved.push_back(entry->second);
        entry = m_transitions.erase(entry);
    }
    for (auto& transition : moved) {
        transition->setSourceClipIndex(transition->sourceClipIndex() + delta);
        m_transitions[std::uint32_t(transition->sourceClipIndex())] = transition;
    }
}

// Does nothing when the cut has no transition, so callers needn't check first.
void CVxProjTrack::removeTransition(std::uint32_t index)
{
    const auto found = m_transitions.find(index);
    if (found == m_transitions.end())
        return;
    found->second->detach(timelineContext());
    m_transitions.erase(found);
}

void CVxProjTrack::createDefaultTransition(std::uint32_t index)
{
    if (!m_timeline || !m_timeline->allowsDefaultTransitions())
        return;
    // A null result leaves a transition already at the cut in place, unlike replaceTransition,
    // which clears the cut when given null.
    CVxRefPtr<CVxProjTransition> transition = makeDefaultTransition(index);
    if (!transition)
        return;
    replaceTransition(index, std::move(transition));
}

bool CVxProjTrack::touchesNext(std::uint32_t index) const
{
    return index + 1 < m_clips.size() && m_clips[index]->getOutPoint() == m_clips[index + 1]->getInPoint();
}

void CVxProjTrack::createDefaultTransitionIfTouching(std::uint32_t index)
{
    if (touchesNext(index))
        createDefaultTransition(index);
}

void CVxProjTrack::replaceTransition(std::uint32_t index, CVxRefPtr<CVxProjTransition> transition)
{
    removeTransition(index);
    if (transition)
        m_transitions[index] = std::move(transition);
}

void CVxProjTrack::updateDuration()
{
    // The run is sorted and never overlaps, so the last clip's out point is the end of the track.
    const std::int64_t duration = m_clips.empty() ? 0 : m_clips.back()->getOutPoint();
    if (duration == m_duration)
        return;
    // Stored before the timeline is told, so that reading this track's duration from the callback
    // gives the new value.
    m_duration = duration;
    if (m_timeline)
        m_timeline->onTrackDurationChanged(m_trackType, m_trackIndex, duration);
}

// The clip must already have its new in point. Erasing first also keeps the entry when the old and
// new points are equal.
void CVxProjTrack::rekey(CVxProjClip* clip, std::int64_t oldInPoint)
{
    m_inPoints.erase(oldInPoint);
    m_inPoints[clip->getInPoint()] = clip;
}

void CVxProjTrack::moveClipStart(CVxProjClip* clip, std::int64_t inPoint, std::int64_t trimIn)
{
    const std::uint32_t index = clip->getIndex();
    const std::int64_t oldInPoint = clip->getInPoint();
    clip->setInPoint(inPoint);
    rekey(clip, oldInPoint);
    // Only the cut before the clip can break, since the out point and trim out stay.
    if (index > 0 && m_clips[index - 1]->getOutPoint() != inPoint)
        removeTransition(index - 1);
    clip->setTrim(trimIn, clip->getTrimOut());
}

// Changes the clip's length and moves all later clips, but leaves the duration to the caller.
void CVxProjTrack::rippleAfter(CVxProjClip* clip, std::int64_t delta)
{
    const std::int64_t oldOut = clip->getOutPoint();
    shiftClips(clip->getIndex() + 1, 0, delta);
    clip->setOutPoint(oldOut + delta);
    // The span starts at the earlier of the two out points. With an old out of 100, a delta of -20
    // closes [80,100) and a delta of 20 opens 20 at 100.
    followRipple(std::min(oldOut, oldOut + delta), delta);
}

void CVxProjTrack::followRipple(std::int64_t position, std::int64_t delta)
{
    if (delta == 0 || m_trackType != 0 || !m_timeline)
        return;
    // With a single video track its content decides where filters belong; closeFilterSpan takes
    // the removed length as a positive number.
    if (m_timeline->videoTrackCount() == 1) {
        if (delta > 0)
            m_timeline->openFilterSpan(position, delta);
        else
            m_timeline->closeFilterSpan(position, -delta);
        return;
    }
    // The trailer's caption moves with the trailer when nothing else moves the timeline's filters.
    if (hasThemeTrailer())
        m_timeline->shiftThemeTrailerCaption(delta);
}

// Either pointer may be null. The shared lock lets readers run together, and both channels come
// from the same setVolumeGain call.
void CVxProjTrack::getVolumeGain(float* left, float* right) const
{
    std::shared_lock<std::shared_mutex> hold(m_attributeLock);
    if (left)
        *left = m_volume[0];
    if (right)
        *right = m_volume[1];
}

void CVxProjTrack::setVolumeGain(float left, float right)
{
    std::unique_lock<std::shared_mutex> hold(m_attributeLock);
    // Negative gains become 0; there is no upper limit.
    m_volume[0] = std::max(left, 0.0f);
    m_volume[1] = std::max(right, 0.0f);
}

// Empties the run and cuts the link to the timeline, after which timelineContext returns null. The
// in point map holds plain pointers, so it must be cleared along with the clips that it points to.
void CVxProjTrack::detach(IVxProjTimelineHost* context)
{
    for (auto& entry : m_transitions)
        entry.second->detach(context);
    m_transitions.clear();
    for (auto& clip : m_clips)
        clip->detach(context);
    m_clips.clear();
    m_inPoints.clear();
    m_timeline = nullptr;
    CVxProjObject::detach(context);
}
