#include "CVxPlaybackTimeMap.h"

#include <utility>

namespace {

bool holds(const SVxPlaybackTimeSegment& segment, std::int64_t time)
{
    return segment.sourceStart <= time && time < segment.sourceEnd;
}

} // namespace

CVxPlaybackTimeMap::CVxPlaybackTimeMap(std::vector<SVxPlaybackTimeSegment> segments)
    : m_segments(std::move(segments))
{
}

CVxPlaybackTimeMap::~CVxPlaybackTimeMap() = default;

int CVxPlaybackTimeMap::findSegment(std::int64_t time, SVxPlaybackTimeSegment* segment) const
{
    for (std::size_t i = 0; i < m_segments.size(); ++i) {
        if (!holds(m_segments[i], time))
            continue;
        if (segment)
            *segment = m_segments[i];
        return int(i);
    }
    return -1;
}

std::int64_t CVxPlaybackTimeMap::mapTime(std::int64_t time) const
{
    std::int64_t lastSourceEnd = 0;
    std::int64_t lastTargetEnd = 0;
    for (const SVxPlaybackTimeSegment& segment : m_segments) {
        if (segment.sourceStart > time)
            break;
        if (time < segment.sourceEnd) {
            const double progress
                = double(time - segment.sourceStart) / double(segment.sourceEnd - segment.sourceStart);
            return std::int64_t(
                double(segment.targetStart) + progress * double(segment.targetEnd - segment.targetStart));
        }
        lastSourceEnd = segment.sourceEnd;
        lastTargetEnd = segment.targetEnd;
    }
    return time + (lastTargetEnd - lastSourceEnd);
}
