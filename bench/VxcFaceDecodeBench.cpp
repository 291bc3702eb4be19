// The face detector's decoding beside OpenCV's NMSBoxes after the same prior decode (one pinned core:
// taskset -c A), and one detector run on a 256 x 256 network beside OpenCV DNN running the same
// layers (two threads each: taskset -c A,B, with OPENCV_CPU_DISABLE=AVX,AVX2,FMA3,AVX512F,AVX512-SKX in the
// environment so that OpenCV keeps to SSE4.1 as the engine's kernels do).
#include "CVxFaceDetectorNet.h"
#include "OpenCvPeerTrunk.h"
#include "SeededValues.h"
#include "VxBenchOpenCvCap.h"
#include "VxBenchPeerDifference.h"
#include "VxPixelFormat.h"
#include "VxcFaceDetectionDecoding.h"

#include <benchmark/benchmark.h>
#include <opencv2/core.hpp>
#include <opencv2/dnn.hpp>

#include <cmath>
#include <vector>

namespace {

// The generated face scores start at 0.5, so in the decode rows no box is dropped by this
// threshold and the suppression gets the full load.
constexpr float kFaceBenchScoreThreshold = 0.4f;
constexpr float kFaceBenchOverlap = 0.35f;
constexpr int kFaceBenchMaxBoxes = 200;
constexpr int kFaceBenchSide = 256;
constexpr int kFaceBenchThreads = 2;

// count boxes spread over the picture, every one a candidate.
struct SFaceBenchOutputs {
    // A box takes four prior values, four regression values and two scores, so 200 boxes give 800,
    // 800 and 400 floats. Fixed seeds give both decoders the same boxes.
    explicit SFaceBenchOutputs(int count)
        : priors(4 * static_cast<std::size_t>(count))
        , regressions(seededFloats(4 * static_cast<std::size_t>(count), 71, -1.0f, 1.0f))
        , scores(2 * static_cast<std::size_t>(count))
    {
        // Centres and sides are fractions of the picture. A centre at 0.05 with a side of 0.3
        // reaches to -0.1, so boxes can stick out over the edge.
        const std::vector<float> centres = seededFloats(2 * static_cast<std::size_t>(count), 72, 0.05f, 0.95f);
        const std::vector<float> sides = seededFloats(static_cast<std::size_t>(count), 73, 0.05f, 0.3f);
        const std::vector<float> faces = seededFloats(static_cast<std::size_t>(count), 74, 0.5f, 1.0f);
        for (std::size_t box = 0; box < static_cast<std::size_t>(count); ++box) {
            priors[4 * box] = centres[2 * box];
            priors[4 * box + 1] = centres[2 * box + 1];
            priors[4 * box + 2] = sides[box];
            priors[4 * box + 3] = sides[box];
            // The two scores of a box add up to 1. The face score comes second, which is where
            // openCvDecode looks for it.
            scores[2 * box] = 1.0f - faces[box];
            scores[2 * box + 1] = faces[box];
        }
    }
    std::vector<float> priors;
    std::vector<float> regressions;
    std::vector<float> scores;
};

void FaceDecodeOurs(benchmark::State& state)
{
    const SFaceBenchOutputs outputs(static_cast<int>(state.range(0)));
    // The four result vectors live outside the loop, so they can keep their memory from one pass
    // to the next.
    std::vector<float> centre;
    std::vector<float> corner;
    std::vector<std::int32_t> rects;
    std::vector<float> rectScores;
    for (auto _ : state) {
        // The length passed is the number of regression values and not of boxes: 800 for 200
        // boxes.
        VxcDecodeFaceDetections(outputs.priors.data(), outputs.regressions.data(), outputs.scores.data(),
            static_cast<int>(outputs.regressions.size()), kFaceBenchScoreThreshold, kFaceBenchOverlap,
            kFaceBenchMaxBoxes, kFaceBenchSide, kFaceBenchSide, &centre, &corner, &rects, &rectScores);
        benchmark::DoNotOptimize(rects.data());
    }
}

// The prior decode written out, then OpenCV's suppression and the same pixel boxes.
void openCvDecode(const float* priors, const float* regressions, const float* scores, int count,
    std::vector<cv::Rect2d>* boxes, std::vector<float>* faceScores, std::vector<int>* kept,
    std::vector<std::int32_t>* rects)
{
    // count is the number of regression values, four to a box, as in the call to our own decoder.
    const int boxCount = count / 4;
    boxes->resize(static_cast<std::size_t>(boxCount));
    faceScores->resize(static_cast<std::size_t>(boxCount));
    for (int box = 0; box < boxCount; ++box) {
        const float* prior = priors + 4 * box;
        const float* delta = regressions + 4 * box;
        // The centre moves by a tenth of the prior's side per unit of regression. A prior of
        // centre 0.5 and side 0.2 with a delta of 1 gives 0.5 + 0.1 x 0.2 = 0.52.
        const float centreX = prior[0] + 0.1f * prior[2] * delta[0];
        const float centreY = prior[1] + 0.1f * prior[3] * delta[1];
        // The exponential keeps the side positive whatever the regression is, and a delta of 0
        // leaves the prior's side as it was. In the example above the box then runs from 0.42 to
        // 0.62.
        const float width = std::exp(0.2f * delta[2]) * prior[2];
        const float height = std::exp(0.2f * delta[3]) * prior[3];
        (*boxes)[static_cast<std::size_t>(box)] = cv::Rect2d(centreX - width / 2, centreY - height / 2, width, height);
        (*faceScores)[static_cast<std::size_t>(box)] = scores[2 * box + 1];
    }
    // kept receives indices into boxes, not boxes. The factor 1.0 leaves the overlap limit
    // unchanged while the suppression runs.
    cv::dnn::NMSBoxes(
        *boxes, *faceScores, kFaceBenchScoreThreshold, kFaceBenchOverlap, *kept, 1.0f, kFaceBenchMaxBoxes);
    // The vector is reused between passes and appended to below, so old boxes would pile up
    // without this.
    rects->clear();
    for (int index : *kept) {
        const cv::Rect2d& box = (*boxes)[static_cast<std::size_t>(index)];
        // Writes left, top, right and bottom in pixels. The box from 0.42 to 0.62 gives 107.52 and
        // 158.72, rounded to 108 and 159. Boxes over the edge are not clipped.
        rects->insert(rects->end(),
            { static_cast<std::int32_t>(std::lround(box.x * kFaceBenchSide)),
                static_cast<std::int32_t>(std::lround(box.y * kFaceBenchSide)),
                static_cast<std::int32_t>(std::lround((box.x + box.width) * kFaceBenchSide)),
                static_cast<std::int32_t>(std::lround((box.y + box.height) * kFaceBenchSide)) });
    }
}

void FaceDecodeOpenCv(benchmark::State& state)
{
    const SFaceBenchOutputs outputs(static_cast<int>(state.range(0)));
    std::vector<cv::Rect2d> boxes;
    std::vector<float> faceScores;
    std::vector<int> kept;
    std::vector<std::int32_t> rects;
    for (auto _ : state) {
        openCvDecode(outputs.priors.data(), outputs.regressions.data(), outputs.scores.data(),
            static_cast<int>(outputs.regressions.size()), &boxes, &faceScores, &kept, &rects);
        benchmark::DoNotOptimize(rects.data());
    }
}

// Three strided 3x3 convolutions down to 32 x 32 and a 1x1 one to 8 channels: 2,048 boxes, whose
// values serve as both the box and the score output.
STrunk detectorTrunk()
{
    // Three strides of 2 take the side from 256 to 128, 64 and 32. Eight channels of 32 x 32 make
    // 8,192 values, or 2,048 boxes of four.
    STrunk trunk({ 1, 3, kFaceBenchSide, kFaceBenchSide });
    trunk.convolution(3, 2, 16, false, 1, true);
    trunk.convolution(3, 2, 32, false, 1, true);
    trunk.convolution(3, 2, 32, false, 1, true);
    trunk.convolution(1, 1, 8, false, 1, false, "head");
    return trunk;
}

// Has to follow detectorTrunk: a change of its strides or of the last layer's channels changes
// this count. The prior arrays are sized by it too.
constexpr int kFaceBenchOutputValues = 8 * 32 * 32;

std::vector<std::uint8_t> faceBenchPicture()
{
    // A uniform picture of 256 x 256 x 4 = 262,144 bytes, alpha included, for both detector rows.
    return std::vector<std::uint8_t>(static_cast<std::size_t>(kFaceBenchSide) * kFaceBenchSide * 4, 90);
}

void FaceDetectorRunOurs(benchmark::State& state)
{
    STrunk trunk = detectorTrunk();
    // Adds a last step that unpacks the head into plain planes, the order in which OpenCV delivers
    // its output. It has to be added before finish() writes the network out.
    trunk.engine.convertTensor("head", "out", MnNet::MnNetDataFormat::NC4HW4, MnNet::MnNetDataFormat::NCHW);
    const std::vector<std::uint8_t> network = trunk.engine.outputs({ "out" }).finish();
    const std::vector<float> priors(kFaceBenchOutputValues, 0.5f);
    SVxcFaceConfig config;
    config.detectThreads = kFaceBenchThreads;
    config.runMode = 1;
    int code = -1;
    // The constructor reports its result through code, which is checked right after. The name out
    // is given twice because a single output serves for boxes and scores.
    CVxFaceDetectorNet detector(network.data(), network.size(), priors.data(), kFaceBenchOutputValues, &code, config,
        { 1, 2, 0 }, 0, { true, "data", "out", "out", -1, -1 });
    if (code != 0) {
        state.SkipWithError("the detector did not build");
        return;
    }
    std::vector<std::uint8_t> pixels = faceBenchPicture();
    SVxImagePlanes picture;
    // RGBA is packed, so plane 0 and its line size of 1,024 bytes describe the whole picture.
    picture.data[0] = pixels.data();
    picture.lineSize[0] = kFaceBenchSide * 4;
    std::vector<std::int32_t> boxes;
    std::vector<float> scores;
    for (auto _ : state)
        benchmark::DoNotOptimize(detector.run(
            picture, kFaceBenchSide, kFaceBenchSide, &boxes, &scores, kFaceBenchScoreThreshold, VxPixelFormatRGBA));
    // Runs after the timed loop, on the same network bytes the detector was built from.
    benchReportPeerDifference(state,
        { benchPeerDifference(
            trunk, network, { 1, 3, kFaceBenchSide, kFaceBenchSide }, "out", "", kFaceBenchThreads) });
}

void FaceDetectorRunOpenCv(benchmark::State& state)
{
    benchReportOpenCvCap(state);
    cv::setNumThreads(kFaceBenchThreads);
    STrunk trunk = detectorTrunk();
    const std::vector<float> priors(kFaceBenchOutputValues, 0.5f);
    const std::vector<std::uint8_t> pixels = faceBenchPicture();
    std::vector<float> input(3 * static_cast<std::size_t>(kFaceBenchSide) * kFaceBenchSide);
    const int dims[] = { 1, 3, kFaceBenchSide, kFaceBenchSide };
    std::vector<cv::Rect2d> boxes;
    std::vector<float> faceScores;
    std::vector<int> kept;
    std::vector<std::int32_t> rects;
    // With the scale of 1 / 128 the picture's value 90 becomes (90 - 127) / 128 = -0.2890625.
    const float mean = 127.0f;
    const float scale = 0.0078125f;
    for (auto _ : state) {
        // Normalising is inside the timed loop, because our detector is handed raw pixels as well.
        const std::size_t plane = static_cast<std::size_t>(kFaceBenchSide) * kFaceBenchSide;
        for (std::size_t pixel = 0; pixel < plane; ++pixel)
            for (std::size_t channel = 0; channel < 3; ++channel)
                input[channel * plane + pixel] = (float(pixels[4 * pixel + channel]) - mean) * scale;
        trunk.peer.setInput(cv::Mat(4, dims, CV_32F, input.data()));
        // values below points into this matrix, so it has to stay alive until the decoding is
        // done.
        const cv::Mat out = trunk.peer.forward();
        const float* values = out.ptr<float>();
        // The same values are passed as regressions and as scores. This stays in bounds: the 2,048
        // boxes read regressions up to index 8,191 and scores up to 4,095.
        openCvDecode(priors.data(), values, values, kFaceBenchOutputValues, &boxes, &faceScores, &kept, &rects);
        benchmark::DoNotOptimize(rects.data());
    }
}

} // namespace

// The argument is the number of boxes. These two rows keep the default CPU time, as they are meant
// for a single core.
BENCHMARK(FaceDecodeOurs)->Name("FaceDecode/Ours")->Arg(200)->Arg(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(FaceDecodeOpenCv)->Name("FaceDecode/OpenCV")->Arg(200)->Arg(2000)->Unit(benchmark::kMicrosecond);
// Real time again, since the detector's work is shared between two threads.
BENCHMARK(FaceDetectorRunOurs)->Name("FaceDetectorRun/Ours")->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(FaceDetectorRunOpenCv)->Name("FaceDetectorRun/OpenCV")->Unit(benchmark::kMicrosecond)->UseRealTime();
