#pragma once

#include "CVxRefCountedObjBase.h"

#include <cstdint>
#include <vector>

// One piece of a playback time map: stream times in [sourceStart, sourceEnd) play at
// [targetStart, targetEnd), stretched linearly; microseconds. Its sound plays at gain times its
// amplitude.
struct SVxPlaybackTimeSegment {
    std::int64_t sourceStart;
    std::int64_t sourceEnd;
    std::int64_t frameNumber;
    std::int64_t targetStart;
    std::int64_t targetEnd;
    double gain = 1.0;
};

// The time map a playback request may carry, so that the output and the audio output play stream
// times elsewhere than where they lie. The segments are in stream order and do not change after
// construction, so any thread may read the map. Counted; without a map, times map to themselves.
class CVxPlaybackTimeMap : public CVxRefCountedObjBase {
public:
    explicit CVxPlaybackTimeMap(std::vector<SVxPlaybackTimeSegment> segments);

    // The index of the first segment whose source range holds the time, copied to *segment unless
    // that is null; -1 when none does.
    int findSegment(std::int64_t time, SVxPlaybackTimeSegment* segment) const;
    // The time inside the segment that holds it; past or between segments, the time moved by the
    // last segment passed (its target end less its source end); before all of them, the time itself.
    std::int64_t mapTime(std::int64_t time) const;

private:
    ~CVxPlaybackTimeMap() override;

    const std::vector<SVxPlaybackTimeSegment> m_segments;
};
