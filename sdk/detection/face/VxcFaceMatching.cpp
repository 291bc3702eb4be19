#include "VxcFaceMatching.h"

#include <algorithm>

namespace {

constexpr float kFaceMatchThreshold = 0.25f;
constexpr float kFaceContainThreshold = 0.52f;

template <typename Value> struct SFaceMatchBox {
    Value left;
    Value top;
    Value right;
    Value bottom;
};

SFaceMatchBox<float> faceMatchBoxOf(const SVxcFaceBox& box) { return { box.left, box.top, box.right, box.bottom }; }

SFaceMatchBox<std::int32_t> faceMatchBoxOf(const SVxcFaceResult& face)
{
    return { face.box[0], face.box[1], face.box[2], face.box[3] };
}

template <typename Value> float faceOverlapRatio(const SFaceMatchBox<Value>& a, const SFaceMatchBox<Value>& b)
{
    const double areaA = static_cast<double>(a.right - a.left) * static_cast<double>(a.bottom - a.top);
    const double areaB = static_cast<double>(b.right - b.left) * static_cast<double>(b.bottom - b.top);
    if (areaA <= 0 || areaB <= 0)
        return 0.0f;
    const double width = std::max(0.0, static_cast<double>(std::min(a.right, b.right) - std::max(a.left, b.left)));
    const double height = std::max(0.0, static_cast<double>(std::min(a.bottom, b.bottom) - std::max(a.top, b.top)));
    const double intersection = width * height;
    return static_cast<float>(intersection / (areaA + areaB - intersection));
}

template <typename Value> bool faceBoxInside(const SFaceMatchBox<Value>& inner, const SFaceMatchBox<Value>& outer)
{
    return inner.left >= outer.left && inner.right <= outer.right && inner.top >= outer.top
        && inner.bottom <= outer.bottom;
}

// The candidate the box continues, among those candidate(index) offers (null when taken): the
// highest ratio above matchThreshold, or none when a nesting pair ends the scan.
template <typename Box, typename Candidates>
bool bestFaceMatch(const Box& box, float matchThreshold, float containThreshold, Candidates candidates,
    std::size_t* best)
{
    float bestRatio = -1.0f;
    bool ended = false;
    candidates([&](std::size_t key, const Box& other) {
        if (ended)
            return;
        const float ratio = faceOverlapRatio(box, other);
        if ((faceBoxInside(other, box) || faceBoxInside(box, other)) && ratio < containThreshold) {
            bestRatio = -1.0f;
            ended = true;
            return;
        }
        if (ratio > bestRatio) {
            bestRatio = ratio;
            *best = key;
        }
    });
    return bestRatio > matchThreshold;
}

} // namespace

void matchDetectionsToTracks(const std::vector<SVxcFaceBox>& boxes, const std::map<std::uint64_t, SVxcFaceBox>& tracks,
    float matchThreshold, float containThreshold, std::map<std::size_t, std::uint64_t>* result)
{
    result->clear();
    std::vector<std::uint64_t> used;
    for (std::size_t index = 0; index < boxes.size(); ++index) {
        std::size_t best = 0;
        const auto unusedTracks = [&](auto visit) {
            for (const auto& track : tracks) {
                if (std::find(used.begin(), used.end(), track.first) == used.end())
                    visit(static_cast<std::size_t>(track.first), faceMatchBoxOf(track.second));
            }
        };
        if (bestFaceMatch(faceMatchBoxOf(boxes[index]), matchThreshold, containThreshold, unusedTracks, &best)) {
            (*result)[index] = best;
            used.push_back(best);
        }
    }
}

std::map<std::size_t, std::size_t> matchFacesByOverlap(
    const std::vector<SVxcFaceResult>& previous, const std::vector<SVxcFaceResult>& current)
{
    std::map<std::size_t, std::size_t> result;
    for (std::size_t index = 0; index < previous.size(); ++index) {
        std::size_t best = 0;
        const auto unmatchedFaces = [&](auto visit) {
            for (std::size_t face = 0; face < current.size(); ++face) {
                if (!result.count(face))
                    visit(face, faceMatchBoxOf(current[face]));
            }
        };
        if (bestFaceMatch(
                faceMatchBoxOf(previous[index]), kFaceMatchThreshold, kFaceContainThreshold, unmatchedFaces, &best))
            result[best] = index;
    }
    return result;
}
