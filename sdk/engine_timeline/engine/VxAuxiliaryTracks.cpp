/*
 * Turns the media files that filters name into sub-tracks holding one clip each, so that they can
 * be played like other timeline media. Clips, tracks and the timeline each give their filter ids
 * and file paths through their callbacks, and all of them end in addMedia, which builds the
 * sub-track and lets a shape function set the clip's times. Ids come from one running counter, so
 * the order of the collect calls decides the numbering. The finished sub-tracks gather in m_tracks
 * until take() moves them out.
 */
#include "VxAuxiliaryTracks_p.h"

#include "IVxEngineMediaProbe.h"
#include "SVxClipCallback.h"
#include "SVxEffectQueryInfo.h"
#include "SVxTimelineCallback.h"
#include "SVxTrackCallback.h"

namespace {

constexpr int VxFileTypeStillImage = 2;
constexpr std::int32_t VxWrapRepeat = 2;

// A track or timeline filter's media plays from its start over the filter's span at speed 1.
void shapeItemClip(CVxEngineClip* clip, const SVxEffectQueryInfo& info)
{
    // trimIn and speed keep their defaults of 0 and 1, so the trim length has to equal the span. A
    // filter from 2000000 to 5000000 gets trimOut 3000000.
    clip->sequenceIn = clip->effectiveStart = info.inPoint;
    clip->sequenceOut = clip->effectiveEnd = info.outPoint;
    clip->trimOut = info.outPoint - info.inPoint;
}

// A clip filter's media lies under its clip; with "Clip Trim Used" it follows the clip's own
// trim and speed, else it plays from its start at speed 1.
void shapeClipFilterClip(CVxEngineClip* clip, const CVxEngineClip& parent, const SVxEffectQueryInfo& info)
{
    clip->sequenceIn = parent.sequenceIn;
    clip->sequenceOut = parent.sequenceOut;
    clip->effectiveStart = parent.effectiveStart;
    clip->effectiveEnd = parent.effectiveEnd;
    // Returning here leaves clipCallback null, so no freeze frame of the parent is applied to
    // media that runs at its own pace.
    if (!info.clipTrimUsed) {
        clip->trimOut = parent.sequenceOut - parent.sequenceIn;
        return;
    }
    clip->trimIn = parent.trimIn;
    clip->trimOut = parent.trimOut;
    clip->hasSpeed = parent.hasSpeed;
    clip->speed = parent.speed;
    clip->ramped = parent.ramped;
    clip->startSpeed = parent.startSpeed;
    clip->speedSlope = parent.speedSlope;
    // With the parent's callback, timelineToSourceTime asks the parent's model about a freeze
    // frame when this media is a video.
    clip->clipCallback = parent.clipCallback;
}

} // namespace

CVxAuxiliaryTrackCollector::CVxAuxiliaryTrackCollector(std::int32_t firstId, const IVxEngineMediaProbe* probe)
    : m_nextId(firstId)
    , m_probe(probe)
{
}

void CVxAuxiliaryTrackCollector::collectFromTracks(const std::vector<std::unique_ptr<SVxEngineTrack>>& tracks)
{
    for (const auto& track : tracks) {
        for (const auto& entry : track->clips)
            collectFromClip(entry.second.get());
        if (track->callback)
            collectFromItems(track->callback);
    }
}

void CVxAuxiliaryTrackCollector::collectFromClip(CVxEngineClip* parent)
{
    if (!parent->clipCallback)
        return;
    std::vector<std::int64_t> ids;
    parent->clipCallback->getFilterIds(&ids, true);
    for (const std::int64_t id : ids) {
        SVxEffectQueryInfo info;
        if (!parent->clipCallback->getFilterInfo(id, &info, true))
            continue;
        // The lambda refers to locals of this loop, which works because addMedia calls it before
        // returning and does not keep it.
        addMedia(info.filePaths, id, VxAuxiliaryClipFilterMedia, parent,
            [&](CVxEngineClip* clip) { shapeClipFilterClip(clip, *parent, info); });
    }
}

void CVxAuxiliaryTrackCollector::collectFromTimeline(SVxTimelineCallback* timeline)
{
    if (timeline)
        collectFromItems(timeline);
}

// Track and timeline callbacks read their filters alike.
template <typename Items> void CVxAuxiliaryTrackCollector::collectFromItems(Items* owner)
{
    std::vector<std::int64_t> ids;
    owner->collectRenderItems(&ids);
    for (const std::int64_t id : ids) {
        SVxEffectQueryInfo info;
        if (owner->getItemInfo(id, &info))
            addMedia(info.filePaths, id, VxAuxiliaryItemMedia, nullptr,
                [&](CVxEngineClip* clip) { shapeItemClip(clip, info); });
    }
}

template <typename Shape>
void CVxAuxiliaryTrackCollector::addMedia(
    const std::deque<CVxString>& paths, std::int64_t filterId, std::int32_t kind, CVxEngineClip* parent, Shape shape)
{
    // Empty paths use up an index but no id: for "a", "", "b" the path indices are 0 and 2 while
    // the ids are consecutive.
    for (std::size_t i = 0; i < paths.size(); ++i) {
        if (paths[i].isEmpty())
            continue;
        auto track = std::make_unique<SVxEngineTrack>();
        track->id = m_nextId++;
        track->auxiliary = 1;
        track->parentClip = parent;
        track->filterId = filterId;
        track->pathIndex = std::int32_t(i);
        track->auxiliaryKind = kind;
        auto clip = std::make_unique<CVxEngineClip>();
        // The track lives on the heap, so this pointer stays valid when its unique_ptr moves into
        // m_tracks below.
        clip->ownerTrack = track.get();
        clip->filePath = paths[i];
        // Without a probe the file counts as video.
        const bool image = m_probe && m_probe->fileType(paths[i]) == VxFileTypeStillImage;
        clip->mediaKind = image ? 1 : 0;
        clip->wrapMode = VxWrapRepeat;
        shape(clip.get());
        // The key is read after shape has run, since shape sets effectiveStart.
        const std::int64_t key = clip->effectiveStart;
        track->clips.emplace(key, std::move(clip));
        m_tracks.push_back(std::move(track));
    }
}
