#include "VxcHandMatching.h"

#include <algorithm>
#include <set>

namespace {

float matchOverlap(const SVxcRect& d, const SVxcRect& p)
{
    const std::int64_t areaD = static_cast<std::int64_t>(d.right - d.left) * (d.bottom - d.top);
    const std::int64_t areaP = static_cast<std::int64_t>(p.right - p.left) * (p.bottom - p.top);
    if (areaD <= 0 || areaP <= 0)
        return 0.0f;
    const std::int64_t intersection
        = static_cast<std::int64_t>(std::max(0, std::min(d.right, p.right) - std::max(d.left, p.left)))
        * std::max(0, std::min(d.bottom, p.bottom) - std::max(d.top, p.top));
    return static_cast<float>(intersection) / static_cast<float>(areaD + areaP - intersection);
}

bool matchNested(const SVxcRect& d, const SVxcRect& p)
{
    const bool detectionInside = p.left < d.left && d.right <= p.right && p.top <= d.top && d.bottom <= p.bottom;
    const bool previousInside = d.left <= p.left && p.right <= d.right && d.top <= p.top && p.bottom <= d.bottom;
    // Equal left edges make both tests.
    const bool sameLeftInside
        = d.left == p.left && d.right <= p.right && p.top <= d.top && d.bottom <= p.bottom;
    return detectionInside || previousInside || sameLeftInside;
}

} // namespace

std::map<std::size_t, std::int64_t> matchHandsToTracks(const std::vector<SVxcRect>& boxes,
    const std::map<std::int64_t, SVxcHandResult>& previous, float minOverlap, float nestingLimit)
{
    std::map<std::size_t, std::int64_t> matches;
    std::set<std::int64_t> taken;
    for (std::size_t index = 0; index < boxes.size(); ++index) {
        float best = -1.0f;
        std::int64_t candidate = -1;
        for (const auto& hand : previous) {
            if (taken.count(hand.first))
                continue;
            const SVxcHandResult& record = hand.second;
            const SVxcRect box { record.rect[0], record.rect[1], record.rect[2], record.rect[3] };
            const float overlap = matchOverlap(boxes[index], box);
            if (matchNested(boxes[index], box) && overlap < nestingLimit) {
                best = -1.0f;
                break;
            }
            if (overlap > best) {
                best = overlap;
                candidate = hand.first;
            }
        }
        if (best > minOverlap) {
            matches[index] = candidate;
            taken.insert(candidate);
        }
    }
    return matches;
}
