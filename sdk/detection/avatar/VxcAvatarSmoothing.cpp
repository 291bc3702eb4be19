#include "VxcAvatarSmoothing.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

constexpr float kAvatarEyeWeights[4] = { 0.11161949f, 0.19540918f, 0.29151624f, 0.40145510f };
constexpr float kAvatarWeights[4] = { 0.15521349f, 0.23155132f, 0.29435942f, 0.31887576f };
constexpr int kAvatarJaw = 17;
constexpr int kAvatarLimited = 51;

constexpr std::pair<int, int> kAvatarMirrorPairs[] = { { 0, 1 }, { 2, 3 }, { 4, 5 }, { 6, 7 }, { 8, 9 },
    { 10, 13 }, { 11, 12 }, { 15, 16 }, { 21, 22 }, { 23, 24 }, { 25, 26 }, { 27, 28 }, { 29, 30 }, { 35, 36 },
    { 37, 38 }, { 39, 40 }, { 41, 42 }, { 44, 45 }, { 47, 48 }, { 49, 50 } };

} // namespace

float VxcAvatarCoefficient(int index, float raw)
{
    const float value = 1.0f / (1.0f + std::exp(-raw));
    if (index != kAvatarJaw)
        return value;
    return value - 0.06f < 0.001f ? 0.001f : value - 0.06f;
}

void VxcAvatarSmoother::smooth(std::int32_t faceId, float* c)
{
    auto found = m_faces.find(faceId);
    if (found == m_faces.end()) {
        found = m_faces.emplace(faceId, SFaceHistory()).first;
        std::fill(std::begin(found->second.lastValues), std::end(found->second.lastValues), -100.0f);
    }
    SFaceHistory& face = found->second;
    float& lastJaw = face.lastValues[kAvatarJaw];
    const bool jawContinuous = lastJaw > 0.0f && std::fabs(c[kAvatarJaw] - lastJaw) < 0.1f;
    lastJaw = c[kAvatarJaw];
    for (int index = 0; index < kVxcAvatarCoefficients; ++index) {
        std::deque<float>& queue = face.queues[index];
        queue.push_back(c[index]);
        if (queue.size() > kHistoryLength)
            queue.pop_front();
        if (index == kAvatarJaw && !jawContinuous) {
            queue.clear();
            continue;
        }
        if (queue.size() != kHistoryLength)
            continue;
        const float* weights = index <= 1 ? kAvatarEyeWeights : kAvatarWeights;
        float sum = 0.0f;
        for (std::size_t k = 0; k < kHistoryLength; ++k)
            sum += queue[k] * weights[k];
        c[index] = sum;
    }
    float& lastLimited = face.lastValues[kAvatarLimited];
    if (lastLimited >= 0.0f) {
        if (c[kAvatarLimited] - lastLimited > 0.2f)
            c[kAvatarLimited] = std::min(1.0f, lastLimited + 0.2f);
        else if (lastLimited - c[kAvatarLimited] > 0.2f)
            c[kAvatarLimited] = std::max(0.0f, lastLimited - 0.2f);
    }
    lastLimited = c[kAvatarLimited];
}

void VxcApplyAvatarPostRules(std::vector<float>* coefficients, bool mirrored)
{
    std::vector<float>& c = *coefficients;
    if (c[17] < 0.2f || c[51] < 0.2f)
        c[51] = 0.0f;
    if (c[18] > c[17])
        c[18] = c[17];
    const float eyeLimit = std::fabs(c[0] - c[1]) > 0.3f ? 0.3f : 0.5f;
    if (c[0] > eyeLimit)
        c[0] = 1.0f;
    if (c[1] > eyeLimit)
        c[1] = 1.0f;
    if (c[0] > eyeLimit && c[2] > 0.5f)
        c[2] = 0.5f;
    if (c[1] > eyeLimit && c[3] > 0.5f)
        c[3] = 0.5f;
    c[28] = std::min(2.0f * c[28], 1.0f);
    c[27] = std::min(2.0f * c[27], 1.0f);
    if (mirrored && c.size() == static_cast<std::size_t>(kVxcAvatarCoefficients)) {
        for (const std::pair<int, int>& pair : kAvatarMirrorPairs)
            std::swap(c[static_cast<std::size_t>(pair.first)], c[static_cast<std::size_t>(pair.second)]);
    }
}
