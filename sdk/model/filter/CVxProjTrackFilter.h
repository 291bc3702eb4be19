#pragma once

#include "TVxLaneLinkedFilter.h"

#include <cstdint>

class CVxProjTrackFilter;
class CVxProjTrackFilterLane;
class CVxProjVideoTrack;

// A filter of a video track: it applies its effect over [in, out) of the timeline. Its lane links
// it to its neighbours by in point; track edits do not move it. GUI thread, under the owner track's
// filter mutex where engine threads read.
class CVxProjTrackFilter : public TVxLaneLinkedFilter<CVxProjTrackFilter, CVxProjTrackFilterLane> {
public:
    CVxProjTrackFilter(CVxProjVideoTrack* track, CVxAppFxInstance* instance, IVxProjContextResources* resources,
        EVxProjObjectType type);

    CVxProjVideoTrack* ownerTrack() const { return m_track; }
    // Ignored while detached.
    void setZValue(float value);
    // Never before 0.
    void movePosition(std::int64_t offset);

    void detach(IVxProjTimelineHost* context) override;
    virtual void onBeforeRangeChange() { }
    virtual void onMoved(std::int64_t) { }

protected:
    ~CVxProjTrackFilter() override = default;

private:
    CVxProjVideoTrack* m_track;
};
