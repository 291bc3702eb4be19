/*
 * Answers time lookups on the timeline's segment maps, clip maps and track lists. The segment
 * queries share two helpers, one finding the segment around a time and one finding its successor,
 * so video and audio follow the same rules for half-open ranges and gaps. Results point into the
 * timeline's own data or copy lists of unowned clip pointers, so the clips must outlive their use.
 */
#include "CVxEngineTimeline.h"

namespace {

using CSegmentMap = std::map<std::int64_t, SVxTimelineSegment>;

// The segment with the greatest start at or before t, when t lies before its end.
const SVxTimelineSegment* segmentContaining(const CSegmentMap& segments, std::int64_t t)
{
    // upper_bound gives the first start after t, so the entry before it is the candidate. Being at
    // begin means that t precedes every segment, or that the map is empty.
    auto found = segments.upper_bound(t);
    if (found == segments.begin())
        return nullptr;
    --found;
    return t < found->second.end ? &found->second : nullptr;
}

// The segment that follows the one at or around t. across is set when t lies inside a segment
// that a gap separates from the next one, which is then the result.
struct SFollowing {
    const SVxTimelineSegment* segment = nullptr;
    bool across = false;
};

SFollowing segmentFollowing(const CSegmentMap& segments, std::int64_t t)
{
    const auto next = segments.lower_bound(t);
    if (next == segments.end())
        return {};
    if (next->first == t) {
        const auto after = std::next(next);
        // With segments [0, 10), [10, 20) and [30, 40), t = 0 gives [10, 20), while t = 10 gives
        // nothing because 30 is not the end of its segment.
        if (after == segments.end() || after->first != next->second.end)
            return {};
        return { &after->second, false };
    }
    if (next == segments.begin())
        return { &next->second, false };
    const SVxTimelineSegment& previous = std::prev(next)->second;
    // In the same example t = 15 gives [30, 40) with across set. t = 25 lies in the gap itself, so
    // it gives [30, 40) with across clear.
    return { &next->second, t < previous.end && previous.end != next->first };
}

} // namespace

void CVxEngineTimeline::videoClipsAt(
    std::int64_t t, std::vector<CVxEngineClip*>* clips, std::uint8_t* transitionMode) const
{
    const SVxTimelineSegment* segment = segmentContaining(m_videoSegments, t);
    *clips = segment ? segment->clips : std::vector<CVxEngineClip*>();
    if (transitionMode)
        *transitionMode = segment ? segment->transitionMode : 0;
}

bool CVxEngineTimeline::videoSegmentAt(std::int64_t t, SVxTimelineSegment* segment) const
{
    const SVxTimelineSegment* found = segmentContaining(m_videoSegments, t);
    if (found)
        *segment = *found;
    return found;
}

bool CVxEngineTimeline::previousVideoSegment(std::int64_t t, SVxTimelineSegment* segment) const
{
    // The result is the last segment that starts before t, whether or not it touches t. With [0,
    // 10) and [10, 20), t = 10 gives the first and t = 15 the second, which contains t.
    const auto next = m_videoSegments.lower_bound(t);
    if (next == m_videoSegments.begin())
        return false;
    *segment = std::prev(next)->second;
    return true;
}

bool CVxEngineTimeline::nextVideoSegment(std::int64_t t, SVxTimelineSegment* segment) const
{
    const SFollowing following = segmentFollowing(m_videoSegments, t);
    if (!following.segment)
        return false;
    // Across a gap the caller's record stays as it was: nothing follows directly.
    if (!following.across)
        *segment = *following.segment;
    return true;
}

void CVxEngineTimeline::audioClipsAt(std::int64_t t, std::vector<CVxEngineClip*>* clips) const
{
    const SVxTimelineSegment* segment = segmentContaining(m_audioSegments, t);
    *clips = segment ? segment->clips : std::vector<CVxEngineClip*>();
}

std::int64_t CVxEngineTimeline::nextAudioSegment(std::int64_t t, std::vector<CVxEngineClip*>* clips) const
{
    // An empty list with a start other than -1 tells the caller that a gap comes before the next
    // segment.
    clips->clear();
    const SFollowing following = segmentFollowing(m_audioSegments, t);
    if (!following.segment)
        return -1;
    if (!following.across)
        *clips = following.segment->clips;
    return following.segment->start;
}

CVxEngineClip* CVxEngineTimeline::clipAt(std::int32_t videoTrackIndex, std::int64_t t) const
{
    const SVxEngineTrack* track = videoTrack(videoTrackIndex);
    if (!track)
        return nullptr;
    auto found = track->clips.upper_bound(t);
    if (found == track->clips.begin())
        return nullptr;
    --found;
    // The effective end is the limit here, not the end of the clip's sequence range.
    return t < found->second->effectiveEnd ? found->second.get() : nullptr;
}

SVxEngineTrack* CVxEngineTimeline::videoTrack(std::int32_t index) const
{
    // The sign is tested before the cast, which would turn a negative index into a huge one.
    if (index < 0 || std::size_t(index) >= m_videoTracks.size())
        return nullptr;
    return m_videoTracks[std::size_t(index)].get();
}

CVxEngineClip* CVxEngineTimeline::findClipByPath(const CVxString& path, bool video) const
{
    if (path.isEmpty())
        return nullptr;
    // With several clips of one path, the first in track order and then in key order wins.
    for (const auto& track : video ? m_videoTracks : m_audioTracks) {
        for (const auto& entry : track->clips) {
            if (entry.second->filePath == path)
                return entry.second.get();
        }
    }
    return nullptr;
}
