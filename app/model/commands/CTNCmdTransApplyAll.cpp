/*
 * Sets one transition at the joins of the video tracks, and on undo puts back what each join held
 * before. forEachJoin() is the shared walk: saving, applying and restoring all pass through it, so
 * they agree on the joins and on leaving the source one out. The saved map has to be taken before
 * applyToAll() overwrites the joins. The timeline is fetched on each run, and the host, when there
 * is one, is told after each real change of direction.
 */
#include "CTNCmdTransApplyAll.h"

#include "CTNClip.h"
#include "CTNEngineManager.h"
#include "CTNTimeline.h"
#include "CTNVideoTrack.h"
#include "CTNVideoTransition.h"

#include <functional>

namespace {

// The shortest clip beside a join that takes a transition, microseconds.
constexpr std::int64_t kShortestClip = 100000;

// Every join of the video tracks above the background but the source one: its track and the
// index of the clip before it.
void forEachJoin(const CTNTimeline& timeline, int sourceTrack, int sourceClip,
    const std::function<void(CTNVideoTrack&, int, int)>& visit)
{
    for (int trackIndex = 1; trackIndex < timeline.getVideoTrackCount(); ++trackIndex) {
        CTNVideoTrack* track = timeline.getVideoTrackByIndex(trackIndex);
        if (!track)
            continue;
        // A join needs a clip on both sides: four clips give joins 0, 1 and 2, and a track with
        // one clip gives none.
        for (int clip = 0; clip + 1 < track->getClipCount(); ++clip)
            if (trackIndex != sourceTrack || clip != sourceClip)
                visit(*track, trackIndex, clip);
    }
}

CTNVideoTransition* setTransition(CTNVideoTrack& track, int clip, const CTNCmdTransApplyAll::Record& record)
{
    CTNVideoTransition* transition = record.kind <= 0 ? track.setBuiltinTransition(clip, record.name)
                                                      : track.setPackagedTransition(clip, record.name);
    // The track answers null when it refuses the transition, and then there is nothing to give a
    // duration or name.
    if (transition) {
        transition->setDuration(record.duration, record.matchMode);
        transition->setDisplayName(record.displayName);
    }
    return transition;
}

bool touchesAndIsLongEnough(const CTNVideoTrack& track, int clip)
{
    const CTNClip* a = track.getClipByIndex(clip);
    const CTNClip* b = track.getClipByIndex(clip + 1);
    // The edges must match to the microsecond, so a gap of 1 already rules the join out, while a
    // clip of exactly 100000 passes.
    return a && b && b->getInPoint() == a->getOutPoint() && a->getOutPoint() - a->getInPoint() >= kShortestClip
        && b->getOutPoint() - b->getInPoint() >= kShortestClip;
}

} // namespace

CTNCmdTransApplyAll::Record CTNCmdTransApplyAll::Record::of(const CTNVideoTransition& transition)
{
    return { transition.getKind(), transition.getTransitionName(), transition.getDuration(),
        transition.getMatchMode(), transition.getDisplayName() };
}

CTNCmdTransApplyAll::Saved CTNCmdTransApplyAll::savedTransitions(
    const CTNTimeline& timeline, int sourceTrack, int sourceClip)
{
    Saved saved;
    forEachJoin(timeline, sourceTrack, sourceClip, [&saved](CTNVideoTrack& track, int trackIndex, int clip) {
        // The cast gives null at a join without a video transition, so such joins, and tracks
        // holding none, get no entry in the map.
        if (const auto* transition = qobject_cast<CTNVideoTransition*>(track.getTransitionBySourceClipIndex(clip)))
            saved[trackIndex].insert(clip, Record::of(*transition));
    });
    return saved;
}

void CTNCmdTransApplyAll::applyToAll(CTNTimeline& timeline, int sourceTrack, int sourceClip, const Record& record)
{
    forEachJoin(timeline, sourceTrack, sourceClip, [&record](CTNVideoTrack& track, int, int clip) {
        if (touchesAndIsLongEnough(track, clip))
            setTransition(track, clip, record);
    });
}

CTNCmdTransApplyAll::CTNCmdTransApplyAll(
    ITNEditPanelHost* host, int sourceTrack, int sourceClip, const Saved& saved, const Record& applied)
    : m_sourceClip(sourceClip)
    , m_sourceTrack(sourceTrack)
    , m_saved(saved)
    , m_applied(applied)
    , m_host(host)
{
}

CTNCmdTransApplyAll::~CTNCmdTransApplyAll() = default;

bool CTNCmdTransApplyAll::redo()
{
    // The panel has already applied the transition when the command is made; work starts with the
    // first redo after an undo.
    if (!m_undone)
        return true;
    if (const QSharedPointer<CTNTimeline> timeline = CTNEngineManager::instance()->getMainTimeline())
        applyToAll(*timeline, m_sourceTrack, m_sourceClip, m_applied);
    if (m_host)
        m_host->emitTransitionApplyAll();
    return true;
}

void CTNCmdTransApplyAll::undo()
{
    if (const QSharedPointer<CTNTimeline> timeline = CTNEngineManager::instance()->getMainTimeline())
        restore(*timeline);
    if (m_host)
        m_host->emitTransitionApplyAll();
    m_undone = true;
}

void CTNCmdTransApplyAll::restore(CTNTimeline& timeline) const
{
    Record cleared = m_applied;
    // An empty name with the applied kind is what takes the transition off a join.
    cleared.name.clear();
    forEachJoin(timeline, m_sourceTrack, m_sourceClip, [&](CTNVideoTrack& track, int trackIndex, int clip) {
        // Each join is cleared first, and only those with a saved record get a transition again.
        // Unlike applyToAll() this does not test the clips' lengths, so a transition saved at a
        // join with a short clip comes back too.
        setTransition(track, clip, cleared);
        const auto savedTrack = m_saved.constFind(trackIndex);
        if (savedTrack != m_saved.constEnd() && savedTrack->contains(clip))
            setTransition(track, clip, savedTrack->value(clip));
    });
}
