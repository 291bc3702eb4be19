#pragma once

#include "SVxEngineTrack.h"

#include <deque>
#include <memory>
#include <vector>

class IVxEngineMediaProbe;
struct SVxTimelineCallback;

// Makes the auxiliary sub-tracks that play the media files filters name, one per file, and
// appends them to out. Their ids continue from firstId in order of creation.
class CVxAuxiliaryTrackCollector {
public:
    CVxAuxiliaryTrackCollector(std::int32_t firstId, const IVxEngineMediaProbe* probe);

    // The clip filters of each regular sub-track's clips, then the sub-track's own filters.
    void collectFromTracks(const std::vector<std::unique_ptr<SVxEngineTrack>>& tracks);
    void collectFromTimeline(SVxTimelineCallback* timeline);
    std::vector<std::unique_ptr<SVxEngineTrack>> take() { return std::move(m_tracks); }

private:
    void collectFromClip(CVxEngineClip* parent);
    template <typename Items> void collectFromItems(Items* owner);
    // One sub-track per non-empty path of the filter; shape fills the clip's points and speed.
    template <typename Shape>
    void addMedia(const std::deque<CVxString>& paths, std::int64_t filterId, std::int32_t kind, CVxEngineClip* parent,
        Shape shape);

    std::int32_t m_nextId;
    const IVxEngineMediaProbe* m_probe;
    std::vector<std::unique_ptr<SVxEngineTrack>> m_tracks;
};
