#include "CMnCpuNonMaxSuppressionV2.h"

#include "CMnTensor.h"
#include "VxcLog.h"

#include <algorithm>
#include <cfloat>
#include <cstdint>
#include <queue>
#include <vector>

namespace {

constexpr CMnElementType kNmsFloat { CMnElementType::Float, 32, 1 };
constexpr CMnElementType kNmsInt { CMnElementType::SignedInt, 32, 1 };

struct SNmsBox {
    float lo0, hi0, lo1, hi1, area;

    explicit SNmsBox(const float* c)
        : lo0(std::min(c[0], c[2]))
        , hi0(std::max(c[0], c[2]))
        , lo1(std::min(c[1], c[3]))
        , hi1(std::max(c[1], c[3]))
        , area((hi0 - lo0) * (hi1 - lo1))
    {
    }
};

// A box of no area neither suppresses nor is suppressed.
float nmsIntersectionOverUnion(const SNmsBox& a, const SNmsBox& b)
{
    if (!(a.area > 0) || !(b.area > 0))
        return 0;
    const float intersection = std::max(0.0F, std::min(a.hi0, b.hi0) - std::max(a.lo0, b.lo0))
        * std::max(0.0F, std::min(a.hi1, b.hi1) - std::max(a.lo1, b.lo1));
    return intersection / (a.area + b.area - intersection);
}

std::int64_t nmsLimit(const std::vector<CMnTensor*>& inputs)
{
    return std::min<std::int64_t>(inputs[0]->extent(0), std::max(0, inputs[2]->host<std::int32_t>()[0]));
}

} // namespace

CMnErrorCode CMnCpuNonMaxSuppressionV2::OnResize(
    const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs)
{
    const bool typed = inputs.size() >= 4 && !outputs.empty() && inputs[0]->elementType() == kNmsFloat
        && inputs[1]->elementType() == kNmsFloat && inputs[2]->elementType() == kNmsInt
        && inputs[3]->elementType() == kNmsFloat && outputs[0]->elementType() == kNmsInt;
    if (!typed || inputs[0]->dimensions() != 2 || inputs[0]->extent(1) != 4 || inputs[2]->elementCount() < 1
        || inputs[3]->elementCount() < 1) {
        VxcLogf("NonMaxSuppressionV2 needs float boxes [n, 4], scores, an int32 count and a float threshold!");
        return CMnErrorCode::SizeError;
    }
    if (inputs[1]->elementCount() < inputs[0]->extent(0)) {
        VxcLogf("NonMaxSuppressionV2 has %d boxes but %lld scores!", inputs[0]->extent(0),
            static_cast<long long>(inputs[1]->elementCount()));
        return CMnErrorCode::SizeError;
    }
    if (outputs[0]->elementCount() < nmsLimit(inputs)) {
        VxcLogf("NonMaxSuppressionV2 output holds %lld of %lld indices!", static_cast<long long>(outputs[0]->elementCount()),
            static_cast<long long>(nmsLimit(inputs)));
        return CMnErrorCode::SizeError;
    }
    return CMnErrorCode::NoError;
}

CMnErrorCode CMnCpuNonMaxSuppressionV2::OnExecute(
    const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs)
{
    const float* boxes = inputs[0]->host<float>();
    const float* scores = inputs[1]->host<float>();
    const float threshold = inputs[3]->host<float>()[0];
    // The count may have changed since the output was sized.
    const std::int64_t limit = std::min(nmsLimit(inputs), outputs[0]->elementCount());
    struct SCandidate {
        std::int32_t index;
        float score;
        bool operator<(const SCandidate& other) const { return score < other.score; }
    };
    std::priority_queue<SCandidate> heap;
    for (std::int32_t i = 0; i < inputs[0]->extent(0); ++i) {
        // Leaves out NaN, minus infinity and the lowest float.
        if (scores[i] > -FLT_MAX)
            heap.push({ i, scores[i] });
    }
    // Kept boxes are compared with every later candidate: their corners are sorted once.
    std::vector<std::int32_t> selected;
    std::vector<SNmsBox> selectedBoxes;
    while (static_cast<std::int64_t>(selected.size()) < limit && !heap.empty()) {
        const SNmsBox candidate(boxes + 4L * heap.top().index);
        const std::int32_t index = heap.top().index;
        heap.pop();
        const bool suppressed = std::any_of(selectedBoxes.rbegin(), selectedBoxes.rend(),
            [&](const SNmsBox& kept) { return nmsIntersectionOverUnion(candidate, kept) > threshold; });
        if (!suppressed) {
            selected.push_back(index);
            selectedBoxes.push_back(candidate);
        }
    }
    std::int32_t* output = outputs[0]->host<std::int32_t>();
    std::copy(selected.begin(), selected.end(), output);
    std::fill(output + selected.size(), output + outputs[0]->elementCount(), -1);
    return CMnErrorCode::NoError;
}

CMnExecution* CMnCpuNonMaxSuppressionV2Creator::OnCreate(
    const std::vector<CMnTensor*>&, const std::vector<CMnTensor*>&, const MnNet::Op*, CMnBackend* backend) const
{
    return new CMnCpuNonMaxSuppressionV2(backend);
}
