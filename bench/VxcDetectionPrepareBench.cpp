// The detection core's network preparation and segmentation run beside their peers, meant to run
// pinned to two cores (taskset -c A,B) with OpenCV held to SSE4.1 as the engine's kernels are
// (OPENCV_CPU_DISABLE=AVX,AVX2,FMA3,AVX512F,AVX512-SKX in the environment before the run):
// - an NV12 1280x720 frame letterboxed into a 256x256 RGBA network picture and normalised into
//   floats, beside libyuv scaling and converting the same frame into the same picture and a
//   scalar normalisation loop;
// - a 256x256 segmentation run (preparation, network, mask) beside OpenCV DNN running the same
//   network on the same normalised input, two threads each.
#include "OpenCvPeerTrunk.h"
#include "SegmentContext.h"
#include "SegmentModelWriter.h"
#include "SegmentWorkspace.h"
#include "VxBenchOpenCvCap.h"
#include "VxBenchPeerDifference.h"
#include "VxPixelFormat.h"
#include "VxcNormalize.h"
#include "VxcSegmentFacade.h"

#include <benchmark/benchmark.h>
#include <libyuv/convert_argb.h>
#include <libyuv/scale.h>
#include <opencv2/core.hpp>

#include <cstring>
#include <vector>

namespace {

constexpr int kPrepareThreads = 2;
constexpr int kPrepareSide = 256;
// Together with the scale, which is about 1 / 127.5, this maps 0 to about -1 and 255 to about 1.
constexpr float kPrepareMean[3] = { 127.5f, 127.5f, 127.5f };
constexpr float kPrepareScale[3] = { 0.007843138f, 0.007843138f, 0.007843138f };

// An NV12 frame of gradients, with 64-byte lines.
struct SPrepareFrame {
    int width;
    int height;
    // Backs the pointers in planes. A copied frame would still have planes pointing into the
    // buffer of the frame it was copied from.
    std::vector<std::uint8_t> bytes;
    SVxImagePlanes planes;

    SPrepareFrame(int frameWidth, int frameHeight, int format)
        : width(frameWidth)
        , height(frameHeight)
        , bytes(VxImageBufferSize(format, frameWidth, frameHeight, 64))
    {
        VxFillImagePlanes(&planes, bytes.data(), format, width, height, 64);
        // The product wraps every 256 bytes and the shifted term changes every 512, so successive
        // stretches differ: byte 0 is 0, while byte 512 is 0 ^ 1 = 1.
        for (std::size_t index = 0; index < bytes.size(); ++index)
            bytes[index] = static_cast<std::uint8_t>((index * 7) ^ (index >> 9));
    }
};

// Reads four bytes per pixel and writes three floats, leaving alpha out. out moves on through 256
// x 256 x 3 = 196,608 values and must have room for them.
void scalarNormalise(const std::uint8_t* pixels, int lineSize, float* out)
{
    for (int y = 0; y < kPrepareSide; ++y)
        for (int x = 0; x < kPrepareSide; ++x)
            for (int channel = 0; channel < 3; ++channel)
                *out++
                    = (float(pixels[y * lineSize + x * 4 + channel]) - kPrepareMean[channel]) * kPrepareScale[channel];
}

void DetectionPrepareOurs(benchmark::State& state)
{
    const SPrepareFrame frame(1280, 720, VxPixelFormatNV12);
    SegmentWorkspace workspace;
    // The workspace is created once and reused, so the loop times the letterboxing and the
    // normalisation but not this setup.
    workspace.create(kPrepareSide, kPrepareSide, 0);
    std::vector<float> input(kPrepareSide * kPrepareSide * 3);
    for (auto _ : state) {
        // This has to come before networkPicture() is read, because it fills the picture that the
        // normalisation takes as input.
        workspace.prepareLetterbox(frame.planes, frame.width, frame.height, VxPixelFormatNV12, 0);
        const ResizeBuffer& picture = workspace.networkPicture();
        VxcNormalizeRgba(picture.planes.data[0], picture.planes.lineSize[0], kPrepareSide, kPrepareSide, input.data(),
            kPrepareMean, kPrepareScale);
        benchmark::DoNotOptimize(input.data());
    }
}

void DetectionPrepareLibyuv(benchmark::State& state)
{
    const SPrepareFrame frame(1280, 720, VxPixelFormatNV12);
    // The height that keeps the frame's shape at 256 wide: 720 x 256 / 1280 = 144. It is written
    // out for this frame size and must change with it.
    const int scaledHeight = 144;
    // (256 - 144) / 2 = 56 empty lines above the picture, which leaves 56 below it as well.
    const int top = (kPrepareSide - scaledHeight) / 2;
    std::vector<std::uint8_t> scaled(VxImageBufferSize(VxPixelFormatNV12, kPrepareSide, scaledHeight, 64));
    SVxImagePlanes scaledPlanes;
    VxFillImagePlanes(&scaledPlanes, scaled.data(), VxPixelFormatNV12, kPrepareSide, scaledHeight, 64);
    const int lineSize = kPrepareSide * 4;
    std::vector<std::uint8_t> picture(static_cast<std::size_t>(lineSize) * kPrepareSide);
    std::vector<float> input(kPrepareSide * kPrepareSide * 3);
    for (auto _ : state) {
        // Scaling comes before the colour conversion, so that 256 x 144 = 36,864 pixels are
        // converted instead of 1280 x 720 = 921,600.
        libyuv::NV12Scale(frame.planes.data[0], frame.planes.lineSize[0], frame.planes.data[1],
            frame.planes.lineSize[1], frame.width, frame.height, scaledPlanes.data[0], scaledPlanes.lineSize[0],
            scaledPlanes.data[1], scaledPlanes.lineSize[1], kPrepareSide, scaledHeight, libyuv::kFilterBilinear);
        // The bars are filled on every pass, so their cost counts as part of the letterboxing. 127
        // normalises to about -0.004, close to zero. It also lands in the alpha bytes, which the
        // normalisation skips.
        std::memset(picture.data(), 127, static_cast<std::size_t>(top) * lineSize);
        // What libyuv calls ABGR lies in memory as R, G, B, A, the order scalarNormalise reads.
        // The offset places the picture below the upper bar.
        libyuv::NV12ToABGR(scaledPlanes.data[0], scaledPlanes.lineSize[0], scaledPlanes.data[1],
            scaledPlanes.lineSize[1], picture.data() + top * lineSize, lineSize, kPrepareSide, scaledHeight);
        std::memset(picture.data() + (top + scaledHeight) * lineSize, 127,
            static_cast<std::size_t>(kPrepareSide - top - scaledHeight) * lineSize);
        scalarNormalise(picture.data(), lineSize, input.data());
        benchmark::DoNotOptimize(input.data());
    }
}

// A small segmentation trunk: two 3x3 convolutions of 16 channels and a 1x1 convolution to the two
// mask channels.
STrunk segmentationTrunk()
{
    // The trunk carries the layers for our engine and for the OpenCV peer together, so the two
    // runs use the same network. The last layer must be called out, the name under which the
    // output is requested.
    STrunk trunk({ 1, 3, kPrepareSide, kPrepareSide });
    trunk.convolution(3, 1, 16, false, 1, true);
    trunk.convolution(3, 1, 16, false, 1, true);
    trunk.convolution(1, 1, 2, false, 1, false, "out");
    return trunk;
}

void DetectionSegmentOurs(benchmark::State& state)
{
    STrunk trunk = segmentationTrunk();
    SSegmentNetworkFile file;
    // Kept in file after the model has been written, because the comparison with the peer at the
    // end needs the bare network again.
    file.net = trunk.engine.outputs({ "out" }).finish();
    file.maskMode = 1;
    const std::vector<std::uint8_t> model = writeSegmentNetwork(file);
    SegmentContext* slot = nullptr;
    // Zero means success. The slot is handed to VxcSegmentDestroy on the failure path as well as
    // after the loop.
    if (VxcSegmentCreate(&slot, model.data(), model.size(), kPrepareThreads) != 0) {
        state.SkipWithError("the segmentation model did not load");
        VxcSegmentDestroy(&slot);
        return;
    }
    // The frame already has the network's size and is RGBA, so neither the picture's size nor its
    // shape has to change on the way in.
    const SPrepareFrame frame(kPrepareSide, kPrepareSide, VxPixelFormatRGBA);
    SVxcSegmentResult result;
    for (auto _ : state)
        benchmark::DoNotOptimize(VxcSegmentRun(&slot, &frame.planes, kPrepareSide, kPrepareSide, VxPixelFormatRGBA, 0,
            &result, false, false, false, false));
    VxcSegmentDestroy(&slot);
    // Done after the loop, so that comparing our network with the peer adds nothing to the
    // measured time.
    benchReportPeerDifference(state,
        { benchPeerDifference(trunk, file.net, { 1, 3, kPrepareSide, kPrepareSide }, "out", "", kPrepareThreads) });
}

void DetectionSegmentOpenCv(benchmark::State& state)
{
    benchReportOpenCvCap(state);
    cv::setNumThreads(kPrepareThreads);
    STrunk trunk = segmentationTrunk();
    const SPrepareFrame frame(kPrepareSide, kPrepareSide, VxPixelFormatRGBA);
    std::vector<float> input(3 * kPrepareSide * kPrepareSide);
    const int dims[] = { 1, 3, kPrepareSide, kPrepareSide };
    // A first run outside the loop, on a zero-filled input of the right shape. OpenCV sets up its
    // layers and buffers on the first forward, which would otherwise be charged to the first
    // iteration.
    trunk.peer.setInput(cv::Mat(4, dims, CV_32F, input.data()));
    trunk.peer.forward();
    for (auto _ : state) {
        // The same normalisation into the planes OpenCV reads.
        float* out = input.data();
        // OpenCV wants whole planes one after the other, not interleaved channels. Channel 2 of
        // the pixel at x = 1, y = 0 goes to 2 x 65,536 + 1 = 131,073.
        const std::size_t plane = static_cast<std::size_t>(kPrepareSide) * kPrepareSide;
        for (int y = 0; y < kPrepareSide; ++y)
            for (int x = 0; x < kPrepareSide; ++x)
                for (int channel = 0; channel < 3; ++channel)
                    out[channel * plane + y * kPrepareSide + x]
                        = (float(frame.planes.data[0][y * frame.planes.lineSize[0] + x * 4 + channel])
                              - kPrepareMean[channel])
                        * kPrepareScale[channel];
        trunk.peer.setInput(cv::Mat(4, dims, CV_32F, input.data()));
        // The row ends with the network's raw output. No mask is built from it here.
        benchmark::DoNotOptimize(trunk.peer.forward());
    }
}

} // namespace

BENCHMARK(DetectionPrepareOurs)->Name("DetectionPrepare/Ours")->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(DetectionPrepareLibyuv)->Name("DetectionPrepare/libyuv")->Unit(benchmark::kMicrosecond)->UseRealTime();
// Real time is used because the work is spread over two threads, and the CPU time of the calling
// thread would miss the share of the other.
BENCHMARK(DetectionSegmentOurs)->Name("DetectionSegment/Ours")->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(DetectionSegmentOpenCv)->Name("DetectionSegment/OpenCV")->Unit(benchmark::kMicrosecond)->UseRealTime();
