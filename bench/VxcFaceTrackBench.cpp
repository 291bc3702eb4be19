// A tracked frame of the face context's run mode 2 with three faces (a tracker task and a landmark
// task a face, on the context's pool), beside OpenCV DNN running the same tracker and landmark
// networks on the three faces' inputs, prepared beforehand, one after another; and the caller's
// time of a tracked frame in run mode 0. Two threads each (taskset -c A,B, with
// OPENCV_CPU_DISABLE=AVX,AVX2,FMA3,AVX512F,AVX512-SKX so that OpenCV keeps to SSE4.1 as the engine's kernels
// do). Our rows print the heap allocations of a steady frame on every thread, which must be none.
#include "AllocationCounter.h"
#include "CVxFaceContextImpl.h"
#include "FaceModelWriter.h"
#include "FaceNetworkWriter.h"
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

constexpr int kTrackThreads = 2;
constexpr int kTrackFaces = 3;
constexpr int kTrackFrameSide = 640;
constexpr int kTrackDetectorSide = 256;
constexpr int kTrackCell = 32;
// A detector cell in frame pixels.
constexpr int kTrackSquare = kTrackCell * kTrackFrameSide / kTrackDetectorSide;
constexpr int kTrackNetSide = 112;

// A head of constant values over the trunk's last layer (zero weights, the values as bias, one
// window over the whole map), written into both nets.
void constantHead(STrunk& trunk, int mapSide, const std::string& name, const std::vector<float>& values)
{
    const int outputs = static_cast<int>(values.size());
    SConvolutionSettings settings = convolutionWindow(mapSide, mapSide, 1, 0, MnNet::PadMode::VALID, outputs);
    settings.inputCount = trunk.channels;
    const std::vector<float> weight(static_cast<std::size_t>(outputs) * trunk.channels * mapSide * mapSide, 0.0f);
    trunk.engine.convolution(MnNet::OpType::Convolution, { trunk.last }, name + "/packed", settings, weight, values)
        .convertTensor(name + "/packed", name, MnNet::MnNetDataFormat::NC4HW4, MnNet::MnNetDataFormat::NCHW);
    cv::dnn::LayerParams params;
    params.set("kernel_size", mapSide);
    params.set("stride", mapSide);
    params.set("num_output", outputs);
    params.set("bias_term", true);
    const int weightShape[] = { outputs, trunk.channels, mapSide, mapSide };
    params.blobs.push_back(cv::Mat(4, weightShape, CV_32F, const_cast<float*>(weight.data())).clone());
    params.blobs.push_back(cv::Mat(1, outputs, CV_32F, const_cast<float*>(values.data())).clone());
    const int id = trunk.peer.addLayer(name, "Convolution", params);
    trunk.peer.connect(trunk.peer.getLayerId(trunk.last), 0, id, 0);
}

// Strided 3x3 convolutions down to a 14 x 14 map (tracker, grey) or 7 x 7 (landmarks, colour).
STrunk trackTrunk(int channels, int strides)
{
    STrunk trunk({ 1, channels, kTrackNetSide, kTrackNetSide });
    trunk.convolution(3, 2, 16, false, 1, true);
    trunk.convolution(3, 2, 32, false, 1, true);
    for (int stride = 2; stride < strides; ++stride)
        trunk.convolution(3, 2, 32, false, 1, true);
    return trunk;
}

// The tracker gives back the box it was given (its crop is the box grown by 0.075 a side), with
// score 1; the landmark network gives a confidence near 0, so that its points leave the tracked
// boxes alone.
struct STrackNets {
    STrunk tracker = trackTrunk(1, 3);
    STrunk landmark = trackTrunk(3, 4);

    STrackNets()
    {
        const float fraction = 1.0f / 1.15f;
        const float low = 0.5f - fraction / 2.0f;
        const float high = 0.5f + fraction / 2.0f - 1.0f / (kTrackSquare * 1.15f);
        constantHead(tracker, kTrackNetSide / 8, "y_bbox_pred", { low, low, high, high });
        constantHead(tracker, kTrackNetSide / 8, "y_cls_prob", { 0.0f, 1.0f, 0.0f });
        constantHead(landmark, kTrackNetSide / 16, "landmarks", std::vector<float>(212, 0.5f));
        constantHead(landmark, kTrackNetSide / 16, "angles", { 0.0f, 0.0f, 0.0f });
        constantHead(landmark, kTrackNetSide / 16, "scores", { 0.0f, -5.0f });
    }
};

std::vector<std::uint8_t> finish(STrunk& trunk, const std::vector<std::string>& outputs)
{
    return trunk.engine.outputs(outputs).finish();
}

std::vector<float> cellPriors()
{
    std::vector<float> priors;
    const int cells = kTrackDetectorSide / kTrackCell;
    for (int cell = 0; cell < cells * cells; ++cell) {
        priors.push_back((static_cast<float>(cell % cells) + 0.5f) / cells);
        priors.push_back((static_cast<float>(cell / cells) + 0.5f) / cells);
        priors.push_back(1.0f / cells);
        priors.push_back(1.0f / cells);
    }
    return priors;
}

// Black with three white squares on detector cells.
std::vector<std::uint8_t> threeFaceFrame()
{
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kTrackFrameSide) * kTrackFrameSide * 4, 0);
    const int corners[kTrackFaces][2] = { { 1, 1 }, { 4, 4 }, { 6, 2 } };
    for (const auto& corner : corners)
        for (int y = corner[1] * kTrackSquare; y < (corner[1] + 1) * kTrackSquare; ++y)
            std::fill_n(&pixels[(static_cast<std::size_t>(y) * kTrackFrameSide + corner[0] * kTrackSquare) * 4],
                kTrackSquare * 4, 255);
    return pixels;
}

void FaceTrackOurs(benchmark::State& state, int runMode)
{
    STrackNets nets;
    SFaceModelFile file;
    file.major = 1;
    file.minor = 3;
    file.detector.net = writeBrightCellDetectorNet(kTrackDetectorSide, kTrackCell, 1.0f);
    file.detector.names = { "data", "boxes", "scores" };
    file.detector.mean = { 0.0f };
    file.detector.scale = { 1.0f / 255.0f };
    file.priors = cellPriors();
    file.landmark.net = finish(nets.landmark, { "landmarks", "angles", "scores" });
    file.landmark.names = { "data", "landmarks", "angles", "scores" };
    file.tracker.net = finish(nets.tracker, { "y_bbox_pred", "y_cls_prob" });
    file.tracker.names = { "data", "y_bbox_pred", "y_cls_prob" };
    const std::string path = writeTemporaryModel(writeFaceModel(file), "face-track-bench");
    CVxFaceContextImpl context;
    SVxcFaceConfig config;
    // The pool spreads the faces over the cores; networks of their own threads would only wait for
    // each other there.
    config.detectThreads = 1;
    config.landmarkThreads = 1;
    config.trackThreads = 1;
    config.runMode = runMode;
    const int code = loadFaceModel(&context, path.c_str(), config);
    std::remove(path.c_str());
    if (code != 0) {
        state.SkipWithError("the face model did not load");
        return;
    }
    context.redetectInterval = 0;
    const std::vector<std::uint8_t> pixels = threeFaceFrame();
    SVxImagePlanes frame;
    frame.data[0] = const_cast<std::uint8_t*>(pixels.data());
    frame.lineSize[0] = kTrackFrameSide * 4;
    std::vector<SVxcFaceResult> faces;
    // The detection and the first tracked frame, outside the measure.
    for (int warm = 0; warm < 3; ++warm)
        context.detectFaces(frame, kTrackFrameSide, kTrackFrameSide, VxPixelFormatRGBA, 0, &faces);
    const std::uint64_t trackedBefore = context.counters.trackedFrameCount;
    std::size_t allocations = 0;
    for (auto _ : state) {
        const AllocationCounter counter(AllocationCounter::Scope::AllThreads);
        benchmark::DoNotOptimize(
            context.detectFaces(frame, kTrackFrameSide, kTrackFrameSide, VxPixelFormatRGBA, 0, &faces));
        allocations += counter.count();
    }
    state.counters["allocations_per_frame"]
        = benchmark::Counter(double(allocations), benchmark::Counter::kAvgIterations);
    // Three faces, and every measured frame tracked, or the comparison is not of the same work.
    state.counters["faces"] = static_cast<double>(faces.size());
    state.counters["untracked"] = static_cast<double>(
        static_cast<std::uint64_t>(state.iterations()) - (context.counters.trackedFrameCount - trackedBefore));
    benchReportPeerDifference(state,
        { benchPeerDifference(nets.landmark, file.landmark.net, { 1, 3, kTrackNetSide, kTrackNetSide }, "landmarks",
            "landmarks", kTrackThreads) });
}

void FaceTrackOpenCv(benchmark::State& state)
{
    benchReportOpenCvCap(state);
    cv::setNumThreads(kTrackThreads);
    STrackNets nets;
    std::vector<float> grey(static_cast<std::size_t>(kTrackNetSide) * kTrackNetSide, 0.5f);
    std::vector<float> colour(3 * grey.size(), 0.5f);
    const int greyDims[] = { 1, 1, kTrackNetSide, kTrackNetSide };
    const int colourDims[] = { 1, 3, kTrackNetSide, kTrackNetSide };
    std::vector<cv::Mat> outputs;
    for (auto _ : state) {
        for (int face = 0; face < kTrackFaces; ++face) {
            nets.tracker.peer.setInput(cv::Mat(4, greyDims, CV_32F, grey.data()));
            nets.tracker.peer.forward(outputs, std::vector<cv::String> { "y_bbox_pred", "y_cls_prob" });
            benchmark::DoNotOptimize(outputs[0].ptr<float>());
            nets.landmark.peer.setInput(cv::Mat(4, colourDims, CV_32F, colour.data()));
            nets.landmark.peer.forward(outputs, std::vector<cv::String> { "landmarks", "angles", "scores" });
            benchmark::DoNotOptimize(outputs[0].ptr<float>());
        }
    }
}

} // namespace

BENCHMARK_CAPTURE(FaceTrackOurs, mode2, 2)->Name("FaceTrack/Ours")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(FaceTrackOpenCv)->Name("FaceTrack/OpenCV")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(FaceTrackOurs, mode0, 0)
    ->Name("FaceTrack/AsynchronousCaller")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
