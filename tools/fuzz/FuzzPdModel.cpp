// Reads arbitrary bytes as a point-distribution model file; whatever loads is fitted to landmarks
// of its own mean, so that a basis or variances that disagree with the mean are exercised too.
#include "CVxPointDistributionModel.h"

#include <cmath>
#include <cstddef>
#include <cstdint>

namespace {

constexpr int kFuzzMaxPoints = 256;
constexpr int kFuzzMaxModes = 64;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CVxPointDistributionModel model;
    if (!model.readModelBytes(data, size))
        return 0;
    const int n = model.pointCount();
    if (n < 1 || n > kFuzzMaxPoints || model.basis().cols() > kFuzzMaxModes)
        return 0;
    std::vector<float> landmarks;
    for (int i = 0; i < n; ++i)
        landmarks.insert(landmarks.end(), { 600.0f + 3.0f * float(i % 17), 300.0f + 5.0f * float(i % 13) });
    const std::vector<float> weights(std::size_t(n), 1.0f);
    std::vector<float> points;
    std::array<float, 3> translation {};
    std::array<float, 3> rotation {};
    SVxPdmFaceState state;
    model.fitFace(
        points, translation, rotation, state, landmarks, weights, { 0, 0, 0 }, { 1280, 720 }, SVxPdmFitOptions());
    return 0;
}
