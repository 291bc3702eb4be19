#include "VxcHandInference.h"

#include "VxcFastExpNeg.h"
#include "VxcLog.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

constexpr int kHandKeepLimit = 300;

struct SHandKept {
    int output;
    int anchor;
    int cellX;
    int cellY;
};

void logHandRefusal(int number)
{
    VxcLogLine* line = nullptr;
    VxcLogLineAppend(VxcLogLineAppendInt(VxcLogLineAppend(VxcLogLineError(&line), "internal error "), number), " ");
    VxcLogLineAppend(&line, "..\\..\\..\\DuVivazIduv\\src\\humandetection\\detectioncore\\inference\\VxcHandInference");
    VxcReleaseLogLine(&line);
}

float handBoxArea(const VxcHandCandidate& box)
{
    return (box.x2 - box.x1) * (box.y2 - box.y1);
}

float handOverlap(const VxcHandCandidate& a, const VxcHandCandidate& b)
{
    const float areaA = handBoxArea(a);
    const float areaB = handBoxArea(b);
    if (!(areaA > 0.0f) || !(areaB > 0.0f))
        return 0.0f;
    const float width = std::max(0.0f, std::min(a.x2, b.x2) - std::max(a.x1, b.x1));
    const float height = std::max(0.0f, std::min(a.y2, b.y2) - std::max(a.y1, b.y1));
    const float intersection = width * height;
    return intersection / (areaA + areaB - intersection);
}

// Truncated toward zero, then clamped to [0, last]; a NaN counts as 0.
std::int32_t handFramePixel(float value, int last)
{
    if (!(value > 0.0f) || last <= 0)
        return 0;
    if (value >= static_cast<float>(last))
        return last;
    return static_cast<std::int32_t>(value);
}

// The greedy class-agnostic suppression: indexes of the kept candidates, best first.
std::vector<std::size_t> suppressHands(const std::vector<VxcHandCandidate>& candidates, float overlapThreshold)
{
    std::vector<std::size_t> order(candidates.size());
    std::iota(order.begin(), order.end(), std::size_t(0));
    std::sort(order.begin(), order.end(),
        [&](std::size_t a, std::size_t b) { return candidates[a].score > candidates[b].score; });
    const std::size_t limit = std::min(candidates.size(), std::size_t(kHandKeepLimit));
    std::vector<std::uint8_t> suppressed(candidates.size(), 0);
    std::vector<std::size_t> kept;
    for (std::size_t position = 0; position < order.size() && kept.size() < limit; ++position) {
        if (suppressed[position])
            continue;
        const VxcHandCandidate& best = candidates[order[position]];
        kept.push_back(order[position]);
        for (std::size_t later = position + 1; later < order.size(); ++later) {
            if (!suppressed[later] && handOverlap(best, candidates[order[later]]) > overlapThreshold)
                suppressed[later] = 1;
        }
    }
    return kept;
}

// The refusal number of params and outputs before any value is read, or 0.
int handGeometryRefusal(const std::vector<VxcHandOutputView>& outputs, const HandNetParams& params)
{
    if (outputs.empty() || static_cast<std::int64_t>(outputs.size()) != params.outputCount
        || static_cast<std::int64_t>(params.anchors.size()) != params.outputCount)
        return 188;
    for (const std::vector<SVxcHandAnchor>& anchors : params.anchors) {
        if (params.anchorsPerOutput < 1 || static_cast<std::int64_t>(anchors.size()) != params.anchorsPerOutput)
            return 195;
    }
    return 0;
}

int handOutputRefusal(const VxcHandOutputView& output, std::int64_t valuesPerCandidate, std::int64_t anchors,
    const ResizeLayout& layout)
{
    // A grid side below 1 would pass with 0 elements and then divide by it.
    if (output.gridWidth < 1 || output.gridHeight < 1 || !output.data || valuesPerCandidate < 5)
        return 220;
    const __int128 expected = static_cast<__int128>(output.gridWidth) * output.gridHeight * valuesPerCandidate * anchors;
    if (expected != output.elementCount)
        return 220;
    if (layout.targetWidth % output.gridWidth != 0 || layout.targetHeight % output.gridHeight != 0)
        return 226;
    return 0;
}

} // namespace

VxcHandCandidate VxcRotateHandBack(const VxcHandCandidate& candidate, const ResizeLayout& layout)
{
    const auto lastX = static_cast<float>(layout.sourceWidth - 1);
    const auto lastY = static_cast<float>(layout.sourceHeight - 1);
    VxcHandCandidate turned = candidate;
    switch (layout.rotationCode) {
    case 1:
        turned.x1 = candidate.y1;
        turned.y1 = lastY - candidate.x2;
        turned.x2 = candidate.y2;
        turned.y2 = lastY - candidate.x1;
        break;
    case 2:
        turned.x1 = lastX - candidate.x2;
        turned.y1 = lastY - candidate.y2;
        turned.x2 = lastX - candidate.x1;
        turned.y2 = lastY - candidate.y1;
        break;
    case 3:
        turned.x1 = lastX - candidate.y2;
        turned.y1 = candidate.x1;
        turned.x2 = lastX - candidate.y1;
        turned.y2 = candidate.x2;
        break;
    default:
        return turned;
    }
    for (std::size_t point = 0; point + 1 < candidate.keyPoints.size(); point += 2) {
        const float x = candidate.keyPoints[point];
        const float y = candidate.keyPoints[point + 1];
        if (layout.rotationCode == 1) {
            turned.keyPoints[point] = y;
            turned.keyPoints[point + 1] = lastY - x;
        } else if (layout.rotationCode == 2) {
            turned.keyPoints[point] = lastX - x;
            turned.keyPoints[point + 1] = lastY - y;
        } else {
            turned.keyPoints[point] = lastX - y;
            turned.keyPoints[point + 1] = x;
        }
    }
    return turned;
}

std::vector<SVxcHandResult> VxcDecodeHandOutputs(
    const std::vector<VxcHandOutputView>& outputs, const HandNetParams& params, const ResizeLayout& layout)
{
    const int geometryRefusal = handGeometryRefusal(outputs, params);
    if (geometryRefusal != 0) {
        logHandRefusal(geometryRefusal);
        return {};
    }
    const std::int64_t keypointValues = 2 * static_cast<std::int64_t>(params.keypointCount);
    const std::int64_t valuesPerCandidate
        = params.keypointCount < 0 || params.classCount < 0 ? 0 : params.classCount + keypointValues + 5;
    const std::int64_t anchors = params.anchorsPerOutput;
    const std::int64_t objectIndex = 4 + keypointValues;

    std::vector<SHandKept> kept;
    std::vector<float> raw;
    for (std::size_t outputIndex = 0; outputIndex < outputs.size(); ++outputIndex) {
        const VxcHandOutputView& output = outputs[outputIndex];
        const int refusal = handOutputRefusal(output, valuesPerCandidate, anchors, layout);
        if (refusal != 0) {
            logHandRefusal(refusal);
            return {};
        }
        const std::int64_t candidates = static_cast<std::int64_t>(output.elementCount) / valuesPerCandidate;
        for (std::int64_t candidate = 0; candidate < candidates; ++candidate) {
            const float* values = output.data + candidate * valuesPerCandidate;
            const float objectness = 1.0f / (1.0f + std::exp(-values[objectIndex]));
            if (!(objectness > params.objectThreshold))
                continue;
            const std::int64_t cell = candidate / anchors;
            kept.push_back({ static_cast<int>(outputIndex), static_cast<int>(candidate % anchors),
                static_cast<int>(cell % output.gridWidth), static_cast<int>(cell / output.gridWidth) });
            raw.insert(raw.end(), values, values + valuesPerCandidate);
        }
    }
    if (kept.empty())
        return {};

    std::vector<float> sigmoid(raw.size());
    VxcFastExpNeg(sigmoid.data(), raw.data(), static_cast<int>(raw.size()));
    for (float& value : sigmoid)
        value = 1.0f / (1.0f + value);

    const float classFloor = params.classThreshold * params.objectThreshold;
    std::vector<VxcHandCandidate> candidates;
    for (std::size_t index = 0; index < kept.size(); ++index) {
        float* const s = sigmoid.data() + index * valuesPerCandidate;
        const float* const r = raw.data() + index * valuesPerCandidate;
        float* const classes = s + objectIndex + 1;
        for (std::int32_t c = 0; c < params.classCount; ++c)
            classes[c] *= s[objectIndex];
        std::vector<std::pair<std::int32_t, float>> entries;
        if (params.multiLabel) {
            for (std::int32_t c = 0; c < params.classCount; ++c) {
                if (classes[c] > classFloor)
                    entries.emplace_back(c, classes[c]);
            }
        } else if (params.classCount > 0) {
            const std::int32_t best = static_cast<std::int32_t>(
                std::max_element(classes, classes + params.classCount) - classes);
            if (classes[best] > classFloor)
                entries.emplace_back(best, classes[best]);
        }
        if (entries.empty())
            continue;
        const SHandKept& place = kept[index];
        const std::int32_t stride = layout.targetWidth / outputs[place.output].gridWidth;
        const SVxcHandAnchor anchor = params.anchors[place.output][place.anchor];
        const auto anchorWidth = static_cast<float>(anchor.width);
        const auto anchorHeight = static_cast<float>(anchor.height);
        const float centreX = (2.0f * s[0] - 0.5f + static_cast<float>(place.cellX)) * static_cast<float>(stride);
        const float centreY = (2.0f * s[1] - 0.5f + static_cast<float>(place.cellY)) * static_cast<float>(stride);
        const float width = anchorWidth * 4.0f * s[2] * s[2];
        const float height = anchorHeight * 4.0f * s[3] * s[3];
        VxcHandCandidate decoded { centreX - width / 2.0f, centreY - height / 2.0f, centreX + width / 2.0f,
            centreY + height / 2.0f, 0.0f, 0, std::vector<float>(static_cast<std::size_t>(keypointValues)) };
        for (std::int64_t point = 0; point < params.keypointCount; ++point) {
            decoded.keyPoints[2 * point] = anchorWidth * r[4 + 2 * point]
                + static_cast<float>(static_cast<std::int64_t>(stride) * place.cellX);
            decoded.keyPoints[2 * point + 1] = anchorHeight * r[5 + 2 * point]
                + static_cast<float>(static_cast<std::int64_t>(stride) * place.cellY);
        }
        for (const std::pair<std::int32_t, float>& entry : entries) {
            decoded.classId = entry.first;
            decoded.score = entry.second;
            candidates.push_back(decoded);
        }
    }

    const float scaleX = static_cast<float>(layout.rotatedWidth) / static_cast<float>(layout.scaledWidth);
    const float scaleY = static_cast<float>(layout.rotatedHeight) / static_cast<float>(layout.scaledHeight);
    const auto left = static_cast<float>(layout.leftPadding);
    const auto top = static_cast<float>(layout.topPadding);
    std::vector<SVxcHandResult> results;
    for (std::size_t index : suppressHands(candidates, params.overlapThreshold)) {
        VxcHandCandidate upright = candidates[index];
        upright.x1 = (upright.x1 - left) * scaleX;
        upright.x2 = (upright.x2 - left) * scaleX;
        upright.y1 = (upright.y1 - top) * scaleY;
        upright.y2 = (upright.y2 - top) * scaleY;
        for (std::size_t point = 0; point + 1 < upright.keyPoints.size(); point += 2) {
            upright.keyPoints[point] = (upright.keyPoints[point] - left) * scaleX;
            upright.keyPoints[point + 1] = (upright.keyPoints[point + 1] - top) * scaleY;
        }
        const VxcHandCandidate frame = VxcRotateHandBack(upright, layout);
        SVxcHandResult result {};
        result.classId = frame.classId;
        result.rect[0] = handFramePixel(frame.x1, layout.sourceWidth - 1);
        result.rect[1] = handFramePixel(frame.y1, layout.sourceHeight - 1);
        result.rect[2] = handFramePixel(frame.x2, layout.sourceWidth - 1);
        result.rect[3] = handFramePixel(frame.y2, layout.sourceHeight - 1);
        // Key points the network does not give stay at 0.
        for (std::size_t point = 0; point < 3 && 2 * point + 1 < frame.keyPoints.size(); ++point)
            result.keyPoints[point] = { frame.keyPoints[2 * point], frame.keyPoints[2 * point + 1] };
        result.score = frame.score;
        results.push_back(result);
    }
    return results;
}
