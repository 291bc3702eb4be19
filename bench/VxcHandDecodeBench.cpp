// The hand decoder and the hand network beside their peers, meant to run pinned (taskset -c A or
// A,B) with OpenCV held to SSE4.1 as the engine's kernels are (OPENCV_CPU_DISABLE=AVX,AVX2,FMA3,
// AVX512F,AVX512-SKX in the environment before the run):
// - decoding the three outputs (strides 8, 16, 32, three anchors each) of a 320x320 hand network
//   with 300 candidates above the objectness threshold, beside the same sigmoid loop and OpenCV's
//   NMSBoxes on the same boxes, one thread;
// - a hand network run on a 1280x720 NV12 frame (stretching, normalisation, network, decoding)
//   beside OpenCV DNN running the same network on the same normalised input, two threads each.
#include "CVxHandInference.h"
#include "OpenCvPeerTrunk.h"
#include "VxBenchOpenCvCap.h"
#include "VxBenchPeerDifference.h"
#include "VxPixelFormat.h"
#include "VxcHandInference.h"

#include <benchmark/benchmark.h>
#include <opencv2/core.hpp>

#include <cmath>
#include <vector>

namespace {

constexpr int kHandBenchSide = 320;
constexpr int kHandBenchAnchors = 3;
// One class, three key points: 12 values a candidate.
constexpr int kHandBenchValues = 12;
constexpr int kHandBenchKept = 300;
constexpr int kHandBenchThreads = 2;

struct SHandBenchOutputs {
    std::vector<std::vector<float>> values;
    std::vector<VxcHandOutputView> views;
    HandNetParams params;
    ResizeLayout layout;
};

// Every candidate below the threshold but 300, spread over the three scales; values vary so that
// the suppression has overlapping boxes to remove.
SHandBenchOutputs handBenchOutputs()
{
    SHandBenchOutputs outputs;
    HandNetParams& params = outputs.params;
    params.classCount = 1;
    params.keypointCount = 3;
    params.outputCount = 3;
    params.anchorsPerOutput = kHandBenchAnchors;
    params.anchors = { { { 10, 13 }, { 16, 30 }, { 33, 23 } }, { { 30, 61 }, { 62, 45 }, { 59, 119 } },
        { { 116, 90 }, { 156, 198 }, { 373, 326 } } };
    int kept = 0;
    unsigned state = 12345;
    auto next = [&state] {
        state = state * 1103515245u + 12345u;
        return static_cast<float>((state >> 8) & 0xFFFF) / 65535.0f;
    };
    for (int stride : { 8, 16, 32 }) {
        const int grid = kHandBenchSide / stride;
        std::vector<float> values(static_cast<std::size_t>(grid * grid * kHandBenchAnchors * kHandBenchValues));
        for (std::size_t candidate = 0; candidate < values.size() / kHandBenchValues; ++candidate) {
            float* v = values.data() + candidate * kHandBenchValues;
            for (int index = 0; index < kHandBenchValues; ++index)
                v[index] = next() * 2.0f - 1.0f;
            v[10] = -4.0f;
            if (kept < kHandBenchKept && candidate % 7 == 3) {
                v[10] = 2.0f + next();
                v[11] = 3.0f;
                ++kept;
            }
        }
        outputs.values.push_back(std::move(values));
    }
    for (std::size_t output = 0; output < outputs.values.size(); ++output) {
        const int grid = kHandBenchSide / (8 << output);
        outputs.views.push_back(
            { outputs.values[output].data(), grid, grid, static_cast<std::int32_t>(outputs.values[output].size()) });
    }
    ResizeLayout& layout = outputs.layout;
    layout.sourceWidth = layout.rotatedWidth = 1280;
    layout.sourceHeight = layout.rotatedHeight = 720;
    layout.scaledWidth = layout.scaledHeight = layout.targetWidth = layout.targetHeight = kHandBenchSide;
    return outputs;
}

void HandDecodeOurs(benchmark::State& state)
{
    const SHandBenchOutputs outputs = handBenchOutputs();
    for (auto _ : state)
        benchmark::DoNotOptimize(VxcDecodeHandOutputs(outputs.views, outputs.params, outputs.layout));
}

float handBenchSigmoid(float value)
{
    return 1.0f / (1.0f + std::exp(-value));
}

void HandDecodeOpenCv(benchmark::State& state)
{
    const SHandBenchOutputs outputs = handBenchOutputs();
    const HandNetParams& params = outputs.params;
    std::vector<cv::Rect2d> boxes;
    std::vector<float> scores;
    std::vector<float> sigmoids;
    std::vector<int> keep;
    for (auto _ : state) {
        boxes.clear();
        scores.clear();
        for (std::size_t output = 0; output < outputs.views.size(); ++output) {
            const VxcHandOutputView& view = outputs.views[output];
            const float stride = static_cast<float>(kHandBenchSide / view.gridWidth);
            const int candidates = view.elementCount / kHandBenchValues;
            for (int candidate = 0; candidate < candidates; ++candidate) {
                const float* v = view.data + candidate * kHandBenchValues;
                if (!(handBenchSigmoid(v[10]) > params.objectThreshold))
                    continue;
                sigmoids.resize(kHandBenchValues);
                for (int index = 0; index < kHandBenchValues; ++index)
                    sigmoids[static_cast<std::size_t>(index)] = handBenchSigmoid(v[index]);
                const float score = sigmoids[11] * sigmoids[10];
                if (!(score > params.classThreshold * params.objectThreshold))
                    continue;
                const int cell = candidate / kHandBenchAnchors;
                const SVxcHandAnchor anchor
                    = params.anchors[output][static_cast<std::size_t>(candidate % kHandBenchAnchors)];
                const float cx = (2.0f * sigmoids[0] - 0.5f + static_cast<float>(cell % view.gridWidth)) * stride;
                const float cy = (2.0f * sigmoids[1] - 0.5f + static_cast<float>(cell / view.gridWidth)) * stride;
                const float w = static_cast<float>(anchor.width) * 4.0f * sigmoids[2] * sigmoids[2];
                const float h = static_cast<float>(anchor.height) * 4.0f * sigmoids[3] * sigmoids[3];
                boxes.emplace_back(cx - w / 2.0f, cy - h / 2.0f, w, h);
                scores.push_back(score);
            }
        }
        cv::dnn::NMSBoxes(boxes, scores, params.classThreshold * params.objectThreshold, params.overlapThreshold, keep,
            1.0f, kHandBenchKept);
        benchmark::DoNotOptimize(keep.data());
    }
}

// A small detector trunk to a 40x40 grid of three anchors' values.
STrunk handNetworkTrunk()
{
    STrunk trunk({ 1, 3, kHandBenchSide, kHandBenchSide });
    trunk.convolution(3, 2, 16, false, 1, true);
    trunk.convolution(3, 2, 32, false, 1, true);
    trunk.convolution(3, 2, 32, false, 1, true);
    trunk.convolution(1, 1, kHandBenchAnchors * kHandBenchValues, false, 1, false, "out");
    return trunk;
}

// A 1280x720 NV12 frame of mid grey.
struct SHandBenchFrame {
    std::vector<std::uint8_t> bytes = std::vector<std::uint8_t>(1280 * 720 * 3 / 2, 128);
    SVxImagePlanes planes;

    SHandBenchFrame()
    {
        planes.data[0] = bytes.data();
        planes.lineSize[0] = 1280;
        planes.data[1] = bytes.data() + 1280 * 720;
        planes.lineSize[1] = 1280;
    }
};

void HandNetworkOurs(benchmark::State& state)
{
    STrunk trunk = handNetworkTrunk();
    const std::vector<std::uint8_t> net = trunk.engine.outputs({ "out" }).finish();
    HandNetParams params = handBenchOutputs().params;
    params.outputCount = 1;
    params.anchors.resize(1);
    CVxHandInference network;
    if (network.init(
            net.data(), net.size(), { 127.5f }, { 0.0078125f }, "data", { "out" }, -1, -1, params, kHandBenchThreads)
        != 0) {
        state.SkipWithError("the hand network did not load");
        return;
    }
    const SHandBenchFrame frame;
    std::vector<SVxcHandResult> hands;
    for (auto _ : state)
        benchmark::DoNotOptimize(network.run(frame.planes, 1280, 720, VxPixelFormatNV12, 0, &hands));
    benchReportPeerDifference(state,
        { benchPeerDifference(trunk, net, { 1, 3, kHandBenchSide, kHandBenchSide }, "out", "", kHandBenchThreads) });
}

void HandNetworkOpenCv(benchmark::State& state)
{
    benchReportOpenCvCap(state);
    cv::setNumThreads(kHandBenchThreads);
    STrunk trunk = handNetworkTrunk();
    const SHandBenchFrame frame;
    std::vector<float> input(3 * kHandBenchSide * kHandBenchSide);
    const int dims[] = { 1, 3, kHandBenchSide, kHandBenchSide };
    trunk.peer.setInput(cv::Mat(4, dims, CV_32F, input.data()));
    trunk.peer.forward();
    for (auto _ : state) {
        // Nearest-pixel stretch of the luma and the same normalisation into the planes OpenCV reads.
        const std::size_t plane = static_cast<std::size_t>(kHandBenchSide) * kHandBenchSide;
        for (int y = 0; y < kHandBenchSide; ++y)
            for (int x = 0; x < kHandBenchSide; ++x) {
                const float value
                    = (float(frame.planes.data[0][(y * 720 / kHandBenchSide) * 1280 + x * 1280 / kHandBenchSide])
                          - 127.5f)
                    * 0.0078125f;
                for (int channel = 0; channel < 3; ++channel)
                    input[channel * plane + static_cast<std::size_t>(y * kHandBenchSide + x)] = value;
            }
        trunk.peer.setInput(cv::Mat(4, dims, CV_32F, input.data()));
        benchmark::DoNotOptimize(trunk.peer.forward());
    }
}

} // namespace

BENCHMARK(HandDecodeOurs)->Name("HandDecode/Ours")->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(HandDecodeOpenCv)->Name("HandDecode/OpenCV")->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(HandNetworkOurs)->Name("HandNetwork/Ours")->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(HandNetworkOpenCv)->Name("HandNetwork/OpenCV")->Unit(benchmark::kMicrosecond)->UseRealTime();
