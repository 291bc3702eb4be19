/*
 * Sweeps stream time from left to right, with one cursor per non-empty sub-track and a sorted list
 * of upcoming boundaries. The first two boundaries delimit the current piece, and the clips under
 * the cursors that cover its start become its active clips. Then the first boundary is dropped and
 * finished cursors move on, which feeds in the times of their next clips.
 */
#include "VxBuildSegments_p.h"

#include "CVxVarLengthArray.h"
#include "SVxTransitionCallback.h"

#include <cstring>

namespace {

// Ascending boundary times without duplicates. Most inserts lie beyond the existing times, so the
// search runs from the back; the front is dropped by moving the head.
class CBoundaryList {
public:
    int size() const { return m_times.size() - m_head; }
    std::int64_t operator[](int i) const { return m_times[m_head + i]; }
    void popFront() { ++m_head; }
    void insert(std::int64_t time)
    {
        int at = m_times.size();
        while (at > m_head && m_times[at - 1] > time)
            --at;
        if (at > m_head && m_times[at - 1] == time)
            return;
        // The count is taken before any growth, since the insertion position and the number of
        // moved times refer to the old contents.
        const int count = m_times.size();
        // Doubling keeps the inserts amortised once the list leaves its inline space.
        if (count == m_times.capacity())
            m_times.resize(count * 2);
        m_times.resize(count + 1);
        std::memmove(m_times.data() + at + 1, m_times.data() + at, sizeof(std::int64_t) * std::size_t(count - at));
        m_times[at] = time;
    }

private:
    CVxVarLengthArray<std::int64_t, 256> m_times;
    int m_head = 0;
};

struct SCursor {
    std::map<std::int64_t, std::unique_ptr<CVxEngineClip>>::const_iterator clip;
    std::map<std::int64_t, std::unique_ptr<CVxEngineClip>>::const_iterator end;
};

// A missing transition covers nothing, so callers can pass a clip's pointer untested.
bool covers(const SVxEngineTransition* transition, std::int64_t t)
{
    return transition && transition->effectIn <= t && t < transition->effectOut;
}

} // namespace

bool VxIsTransitionMode(const std::vector<CVxEngineClip*>& clips, std::int64_t t)
{
    std::size_t regular = 0;
    while (regular < clips.size() && !clips[regular]->ownerTrack->auxiliary)
        ++regular;
    if (regular <= 2 || regular % 2 != 0)
        return false;
    // Pairs are visited from the top down, so with four regular clips (2, 3) is tested before (0,
    // 1). Testing before decrementing keeps the unsigned index from wrapping.
    for (std::size_t pair = regular / 2; pair-- > 0;) {
        const CVxEngineClip* x = clips[2 * pair];
        const CVxEngineClip* y = clips[2 * pair + 1];
        const SVxEngineTransition* transition = nullptr;
        // Either clip of a pair can be the one leaving, so the mirrored case is tried when x has
        // no outgoing transition at t.
        if (covers(x->outgoing, t)) {
            transition = x->outgoing;
            if (!covers(y->incoming, t))
                return false;
        } else {
            if (!covers(x->incoming, t))
                return false;
            transition = x->incoming;
            if (!covers(y->outgoing, t))
                return false;
        }
        const bool topmost = pair == regular / 2 - 1;
        if (topmost && !(transition->callback && transition->callback->getEngineFlag()))
            return false;
    }
    return true;
}

void VxBuildSegments(const std::vector<std::unique_ptr<SVxEngineTrack>>& tracks, bool withTransitionMode,
    std::map<std::int64_t, SVxTimelineSegment>* segments)
{
    std::vector<SCursor> cursors;
    CBoundaryList boundaries;
    for (const auto& track : tracks) {
        if (track->clips.empty())
            continue;
        cursors.push_back({ track->clips.begin(), track->clips.end() });
        // Seeding with the first clip of each sub-track is enough, as later clips add their times
        // when their cursor reaches them.
        boundaries.insert(track->clips.begin()->second->effectiveStart);
        boundaries.insert(track->clips.begin()->second->effectiveEnd);
    }
    while (boundaries.size() >= 2) {
        const std::int64_t from = boundaries[0];
        const std::int64_t to = boundaries[1];
        std::vector<CVxEngineClip*> active;
        for (const SCursor& cursor : cursors) {
            CVxEngineClip* clip = cursor.clip->second.get();
            if (clip->effectiveStart <= from && from < clip->effectiveEnd)
                active.push_back(clip);
        }
        // Pieces without a clip are gaps and get no entry.
        if (!active.empty()) {
            const std::uint8_t mode = withTransitionMode && VxIsTransitionMode(active, from);
            segments->emplace(from, SVxTimelineSegment { from, to, std::move(active), mode });
        }
        boundaries.popFront();
        for (auto cursor = cursors.begin(); cursor != cursors.end();) {
            // With A holding [0, 10) and [10, 20) and B holding [5, 15), the pieces are [0, 5),
            // [5, 10), [10, 15) and [15, 20). After [5, 10) A moves on: its start 10 is already
            // listed and 20 is new.
            if (cursor->clip->second->effectiveEnd > to) {
                ++cursor;
                continue;
            }
            if (++cursor->clip == cursor->end) {
                // Erasing keeps the other cursors in order, so active clips stay in sub-track
                // order. It also ensures that a stored cursor can be dereferenced.
                cursor = cursors.erase(cursor);
                continue;
            }
            boundaries.insert(cursor->clip->second->effectiveStart);
            boundaries.insert(cursor->clip->second->effectiveEnd);
            ++cursor;
        }
    }
}
