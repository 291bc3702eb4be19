#include "VxFaceLips.h"

#include <cmath>
#include <vector>

namespace {

constexpr std::size_t kLipsMeshValues = 318;
constexpr std::size_t kLipsExtraValues = 402;

struct SLipPair {
    int upper;
    int lower;
};

float* lipVertex(std::vector<float>& vertices, int index)
{
    return &vertices[std::size_t(index) * 3];
}

void closeLipPairs(std::vector<float>& vertices, const std::vector<SLipPair>& pairs, float threshold)
{
    bool crossed = false;
    float distanceSum = 0;
    for (const SLipPair& pair : pairs) {
        const float* upper = lipVertex(vertices, pair.upper);
        const float* lower = lipVertex(vertices, pair.lower);
        crossed = crossed || upper[1] < lower[1];
        distanceSum += std::sqrt((upper[0] - lower[0]) * (upper[0] - lower[0])
            + (upper[1] - lower[1]) * (upper[1] - lower[1]) + (upper[2] - lower[2]) * (upper[2] - lower[2]));
    }
    const float g = crossed ? 0.0f : distanceSum / float(pairs.size()) / threshold;
    // A threshold of 0 or below closes only crossing lips.
    if (!crossed && (!(threshold > 0) || g >= 1))
        return;
    for (const SLipPair& pair : pairs) {
        float* upper = lipVertex(vertices, pair.upper);
        float* lower = lipVertex(vertices, pair.lower);
        for (int k = 0; k < 3; ++k) {
            const float middle = (upper[k] + lower[k]) * 0.5f;
            upper[k] = (1 - g) * middle + g * upper[k];
            lower[k] = (1 - g) * middle + g * lower[k];
        }
    }
}

std::vector<SLipPair> mouthLipPairs()
{
    std::vector<SLipPair> pairs;
    for (int i = 0; i < 15; ++i)
        pairs.push_back({ 88 + i, 104 + i });
    return pairs;
}

} // namespace

void VxCloseFaceLips(SVxFaceDetection& face, float threshold)
{
    if (face.meshVertices.size() == kLipsMeshValues)
        closeLipPairs(face.meshVertices, { { 97, 103 }, { 98, 102 }, { 99, 101 } }, threshold);
    if (face.extraVertices.size() == kLipsExtraValues)
        closeLipPairs(face.extraVertices, mouthLipPairs(), threshold);
}
