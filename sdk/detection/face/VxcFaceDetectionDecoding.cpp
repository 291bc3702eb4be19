#include "VxcFaceDetectionDecoding.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kFaceCentreVariance = 0.1f;
constexpr float kFaceSizeVariance = 0.2f;
constexpr float kFaceResultOverlap = 0.35f;

} // namespace

float VxcFaceBoxIoU(const float* a, const float* b)
{
    const float areaA = (a[2] - a[0]) * (a[3] - a[1]);
    const float areaB = (b[2] - b[0]) * (b[3] - b[1]);
    if (areaA <= 0.0f || areaB <= 0.0f)
        return 0.0f;
    const float width = std::max(0.0f, std::min(a[2], b[2]) - std::max(a[0], b[0]));
    const float height = std::max(0.0f, std::min(a[3], b[3]) - std::max(a[1], b[1]));
    const float intersection = width * height;
    return intersection / (areaA + areaB - intersection);
}

void VxcDecodePriorBoxes(const float* regressions, const float* priors, int count, std::vector<float>* centreBoxes,
    std::vector<float>* cornerBoxes)
{
    const std::size_t values = static_cast<std::size_t>(std::max(count, 0));
    centreBoxes->resize(values);
    cornerBoxes->resize(values);
    for (std::size_t box = 0; box + 4 <= values; box += 4) {
        const float* prior = priors + box;
        const float* delta = regressions + box;
        const float centreX = prior[0] + kFaceCentreVariance * prior[2] * delta[0];
        const float centreY = prior[1] + kFaceCentreVariance * prior[3] * delta[1];
        const float width = std::exp(kFaceSizeVariance * delta[2]) * prior[2];
        const float height = std::exp(kFaceSizeVariance * delta[3]) * prior[3];
        float* centre = centreBoxes->data() + box;
        centre[0] = centreX;
        centre[1] = centreY;
        centre[2] = width;
        centre[3] = height;
        float* corner = cornerBoxes->data() + box;
        corner[0] = centreX - width / 2.0f;
        corner[1] = centreY - height / 2.0f;
        corner[2] = centreX + width / 2.0f;
        corner[3] = centreY + height / 2.0f;
    }
}

void VxcSelectFaceBoxes(float scoreThreshold, const float* scores, int scoreCount,
    const std::vector<float>& cornerBoxes, float overlapThreshold, int maxBoxes, std::vector<int>* kept)
{
    kept->clear();
    const int boxCount = std::min(std::max(scoreCount, 0) / 2, static_cast<int>(cornerBoxes.size() / 4));
    std::vector<int> candidates;
    for (int box = 0; box < boxCount; ++box)
        if (scores[2 * box + 1] > scoreThreshold)
            candidates.push_back(box);
    // A heap hands out the best candidate next, so that the order is worked out only as far as the
    // walk goes. A candidate survives when no kept box overlaps it: the same boxes as suppressing
    // every later candidate from each kept one, with fewer comparisons.
    const auto lowerScore = [scores](int a, int b) { return scores[2 * a + 1] < scores[2 * b + 1]; };
    std::make_heap(candidates.begin(), candidates.end(), lowerScore);
    const std::size_t limit = static_cast<std::size_t>(std::max(maxBoxes, 0));
    for (auto end = candidates.end(); end != candidates.begin() && kept->size() < limit; --end) {
        std::pop_heap(candidates.begin(), end, lowerScore);
        const float* candidate = cornerBoxes.data() + 4 * *(end - 1);
        const bool overlapped = std::any_of(kept->begin(), kept->end(), [&](int keptBox) {
            const float* best = cornerBoxes.data() + 4 * keptBox;
            // Boxes apart on x overlap by nothing.
            return std::min(best[2], candidate[2]) > std::max(best[0], candidate[0])
                && VxcFaceBoxIoU(best, candidate) > overlapThreshold;
        });
        if (!overlapped)
            kept->push_back(*(end - 1));
    }
}

void VxcDecodeFaceDetections(const float* priors, const float* regressions, const float* scores, int count,
    float scoreThreshold, float overlapThreshold, int maxBoxes, int width, int height, std::vector<float>* centreBoxes,
    std::vector<float>* cornerBoxes, std::vector<std::int32_t>* rects, std::vector<float>* rectScores)
{
    rects->clear();
    rectScores->clear();
    VxcDecodePriorBoxes(regressions, priors, count, centreBoxes, cornerBoxes);
    std::vector<int> kept;
    VxcSelectFaceBoxes(scoreThreshold, scores, count / 2, *cornerBoxes, overlapThreshold, maxBoxes, &kept);
    for (int box : kept) {
        const float* corner = cornerBoxes->data() + 4 * box;
        int left = std::max(static_cast<int>(std::lround(width * corner[0])), 0);
        int top = std::max(static_cast<int>(std::lround(height * corner[1])), 0);
        int right = static_cast<int>(std::lround(width * corner[2]));
        int bottom = static_cast<int>(std::lround(height * corner[3]));
        // A box past the right or bottom side slides back in whole, even past the left or top.
        if (right > width - 1) {
            left -= right - (width - 1);
            right = width - 1;
        }
        if (bottom > height - 1) {
            top -= bottom - (height - 1);
            bottom = height - 1;
        }
        rects->insert(rects->end(), { left, top, right, bottom });
        rectScores->push_back(scores[2 * box + 1]);
    }
}

void VxcSuppressFaceResults(const std::vector<SVxcFaceResult>& results, std::vector<SVxcFaceResult>* out)
{
    std::vector<std::uint8_t> dropped(results.size(), 0);
    for (std::size_t index = 0; index < results.size(); ++index) {
        if (dropped[index])
            continue;
        out->push_back(results[index]);
        const std::int32_t* kept = results[index].box;
        const float keptBox[4] = { float(kept[0]), float(kept[1]), float(kept[2]), float(kept[3]) };
        for (std::size_t later = index + 1; later < results.size(); ++later) {
            const std::int32_t* other = results[later].box;
            const float otherBox[4] = { float(other[0]), float(other[1]), float(other[2]), float(other[3]) };
            if (!dropped[later] && VxcFaceBoxIoU(keptBox, otherBox) > kFaceResultOverlap)
                dropped[later] = 1;
        }
    }
}
