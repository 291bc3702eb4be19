// The face context's full-frame detection of a 1280 x 720 frame (its preparation, a 256 x 256
// detector, the decoding and three faces' aligned crops through a 112 x 112 landmark network),
// beside OpenCV DNN running the same two networks on inputs prepared beforehand: one detector and
// three landmark runs. Two threads each (taskset -c A,B, with OPENCV_CPU_DISABLE=AVX,AVX2,FMA3,AVX512F,AVX512-SKX
// so that OpenCV keeps to SSE4.1 as the engine's kernels do).
#include "CVxFaceContextImpl.h"
#include "FaceModelWriter.h"
#include "HandModelWriter.h"
#include "OpenCvPeerTrunk.h"
#include "VxBenchOpenCvCap.h"
#include "VxBenchPeerDifference.h"
#include "VxPixelFormat.h"
#include "VxcFaceModelLoader.h"

#include <benchmark/benchmark.h>
#include <opencv2/core.hpp>
#include <opencv2/dnn.hpp>

#include <cstdio>
#include <vector>

namespace {

constexpr int kFullFrameWidth = 1280;
constexpr int kFullFrameHeight = 720;
constexpr int kFullFrameDetectorSide = 256;
constexpr int kFullFrameLandmarkSide = 112;
constexpr int kFullFrameThreads = 2;
constexpr int kFullFrameFaces = 3;

// Strided 3x3 convolutions and a 1x1 head whose values serve as every output of the network.
STrunk fullFrameTrunk(int side, int headChannels)
{
    STrunk trunk({ 1, 3, side, side });
    trunk.convolution(3, 2, 16, false, 1, true);
    trunk.convolution(3, 2, 32, false, 1, true);
    trunk.convolution(3, 2, 32, false, 1, true);
    if (side == kFullFrameLandmarkSide)
        trunk.convolution(3, 2, 32, false, 1, true);
    trunk.convolution(1, 1, headChannels, false, 1, false, "head");
    return trunk;
}

std::vector<std::uint8_t> fullFrameNetwork(STrunk& trunk)
{
    trunk.engine.convertTensor("head", "out", MnNet::MnNetDataFormat::NC4HW4, MnNet::MnNetDataFormat::NCHW);
    return trunk.engine.outputs({ "out" }).finish();
}

// 2,048 priors over an 8 x 8 grid of centres, so that more than three faces survive the suppression
// and the count limit keeps three.
std::vector<float> fullFramePriors()
{
    std::vector<float> priors;
    for (int box = 0; box < 8 * 32 * 32 / 4; ++box) {
        priors.push_back((static_cast<float>(box % 8) + 0.5f) / 8.0f);
        priors.push_back((static_cast<float>(box / 8 % 8) + 0.5f) / 8.0f);
        priors.push_back(0.2f);
        priors.push_back(0.2f);
    }
    return priors;
}

void FaceFullFrameOurs(benchmark::State& state)
{
    STrunk detector = fullFrameTrunk(kFullFrameDetectorSide, 8);
    STrunk landmark = fullFrameTrunk(kFullFrameLandmarkSide, 8);
    SFaceModelFile file;
    file.detector.net = fullFrameNetwork(detector);
    file.detector.names = { "data", "out", "out" };
    file.priors = fullFramePriors();
    file.landmark.net = fullFrameNetwork(landmark);
    file.landmark.names = { "data", "out", "out", "out" };
    const std::string path = writeTemporaryModel(writeFaceModel(file), "face-full-frame-bench");
    CVxFaceContextImpl context;
    SVxcFaceConfig config;
    config.detectThreads = kFullFrameThreads;
    config.landmarkThreads = kFullFrameThreads;
    config.runMode = 1;
    const int code = loadFaceModel(&context, path.c_str(), config);
    std::remove(path.c_str());
    if (code != 0) {
        state.SkipWithError("the face model did not load");
        return;
    }
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kFullFrameWidth) * kFullFrameHeight * 4, 90);
    SVxImagePlanes frame;
    frame.data[0] = pixels.data();
    frame.lineSize[0] = kFullFrameWidth * 4;
    std::vector<SVxcFaceResult> faces;
    for (auto _ : state) {
        faces.clear();
        benchmark::DoNotOptimize(
            context.detectFacesTiled(frame, kFullFrameWidth, kFullFrameHeight, VxPixelFormatRGBA, 0, &faces, false));
    }
    // Three, or the comparison is not of the same work.
    state.counters["faces"] = static_cast<double>(faces.size());
    benchReportPeerDifference(state,
        { benchPeerDifference(detector, file.detector.net, { 1, 3, kFullFrameDetectorSide, kFullFrameDetectorSide },
              "out", "", kFullFrameThreads),
            benchPeerDifference(landmark, file.landmark.net, { 1, 3, kFullFrameLandmarkSide, kFullFrameLandmarkSide },
                "out", "", kFullFrameThreads) });
}

void FaceFullFrameOpenCv(benchmark::State& state)
{
    benchReportOpenCvCap(state);
    cv::setNumThreads(kFullFrameThreads);
    STrunk detector = fullFrameTrunk(kFullFrameDetectorSide, 8);
    STrunk landmark = fullFrameTrunk(kFullFrameLandmarkSide, 8);
    const float value = (90.0f - 127.0f) * 0.0078125f;
    std::vector<float> detectorInput(
        3 * static_cast<std::size_t>(kFullFrameDetectorSide) * kFullFrameDetectorSide, value);
    std::vector<float> landmarkInput(
        3 * static_cast<std::size_t>(kFullFrameLandmarkSide) * kFullFrameLandmarkSide, value);
    const int detectorDims[] = { 1, 3, kFullFrameDetectorSide, kFullFrameDetectorSide };
    const int landmarkDims[] = { 1, 3, kFullFrameLandmarkSide, kFullFrameLandmarkSide };
    for (auto _ : state) {
        detector.peer.setInput(cv::Mat(4, detectorDims, CV_32F, detectorInput.data()));
        benchmark::DoNotOptimize(detector.peer.forward().ptr<float>());
        for (int face = 0; face < kFullFrameFaces; ++face) {
            landmark.peer.setInput(cv::Mat(4, landmarkDims, CV_32F, landmarkInput.data()));
            benchmark::DoNotOptimize(landmark.peer.forward().ptr<float>());
        }
    }
}

} // namespace

BENCHMARK(FaceFullFrameOurs)->Name("FaceFullFrame/Ours")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(FaceFullFrameOpenCv)->Name("FaceFullFrame/OpenCV")->Unit(benchmark::kMillisecond)->UseRealTime();
