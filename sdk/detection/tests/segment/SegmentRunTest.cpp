#include "AllocationCounter.h"
#include "DetectionFrames.h"
#include "SegmentContext.h"
#include "SegmentTestNetworks.h"
#include "VxPixelFormat.h"
#include "VxcSegmentFacade.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

// One output of a mix: weights of red, green and blue in [0, 1], then the bias.
using SMixRow = std::vector<double>;

struct SReferenceMask {
    int width = 0;
    int height = 0;
    std::vector<int> bytes;

    int at(int x, int y) const { return bytes[static_cast<std::size_t>(y) * width + x]; }
};

int referenceByte(double value)
{
    const double scaled = value * 255.0 + 0.5;
    if (!(scaled >= 0.0))
        return 0;
    return scaled >= 255.0 ? 255 : static_cast<int>(scaled);
}

// The mix's outputs at every pixel of the network picture, computed in double precision; red,
// green and blue at the given byte offsets of each 4-byte pixel.
std::vector<std::vector<double>> referenceOutputs(
    const ResizeBuffer& picture, const std::vector<SMixRow>& mix, std::array<int, 3> order = { 0, 1, 2 })
{
    std::vector<std::vector<double>> outputs(mix.size());
    for (int y = 0; y < picture.height; ++y) {
        const std::uint8_t* row = picture.planes.data[0] + y * picture.planes.lineSize[0];
        for (int x = 0; x < picture.width; ++x) {
            for (std::size_t k = 0; k < mix.size(); ++k) {
                double value = mix[k][3];
                for (int channel = 0; channel < 3; ++channel)
                    value += mix[k][channel] * (row[x * 4 + order[channel]] / 255.0);
                outputs[k].push_back(value);
            }
        }
    }
    return outputs;
}

template <typename Value> SReferenceMask referenceMask(int width, int height, Value value)
{
    SReferenceMask mask { width, height, {} };
    for (int pixel = 0; pixel < width * height; ++pixel)
        mask.bytes.push_back(value(pixel));
    return mask;
}

// Turned back clockwise by 360 - degrees, as the masks are.
SReferenceMask turnedBack(const SReferenceMask& mask, int degrees)
{
    if (degrees == 0)
        return mask;
    const bool quarter = degrees != 180;
    SReferenceMask turned { quarter ? mask.height : mask.width, quarter ? mask.width : mask.height, {} };
    for (int y = 0; y < turned.height; ++y) {
        for (int x = 0; x < turned.width; ++x) {
            if (degrees == 90)
                turned.bytes.push_back(mask.at(mask.width - 1 - y, x));
            else if (degrees == 270)
                turned.bytes.push_back(mask.at(y, mask.height - 1 - x));
            else
                turned.bytes.push_back(mask.at(mask.width - 1 - x, mask.height - 1 - y));
        }
    }
    return turned;
}

int largestDifference(const SVxImagePlanes& planes, int width, int height, const SReferenceMask& reference)
{
    EXPECT_EQ(width, reference.width);
    EXPECT_EQ(height, reference.height);
    if (width != reference.width || height != reference.height)
        return 256;
    int largest = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            largest = std::max(largest, std::abs(planes.data[0][y * planes.lineSize[0] + x] - reference.at(x, y)));
    return largest;
}

std::vector<float> flatWeights(const std::vector<SMixRow>& mix)
{
    std::vector<float> weights;
    for (const SMixRow& row : mix)
        weights.insert(weights.end(), row.begin(), row.begin() + 3);
    return weights;
}

std::vector<float> biases(const std::vector<SMixRow>& mix)
{
    std::vector<float> bias;
    for (const SMixRow& row : mix)
        bias.push_back(static_cast<float>(row[3]));
    return bias;
}

std::vector<std::uint8_t> mixFile(int width, int height, const std::vector<SMixRow>& mix, int maskMode)
{
    const MnNet::MnNetDataFormat format = maskMode == 10 ? MnNet::MnNetDataFormat::NCHW : MnNet::MnNetDataFormat::NHWC;
    return writeSegmentNetwork(segmentFile(
        writeChannelMixNet(width, height, static_cast<int>(mix.size()), flatWeights(mix), biases(mix), format),
        maskMode));
}

// The reference masks of a mode from the outputs, one per plane (three for mode 10).
std::vector<SReferenceMask> modeReference(
    int maskMode, int width, int height, const std::vector<std::vector<double>>& v, bool complement)
{
    switch (maskMode) {
    case 1:
        return { referenceMask(width, height, [&](int p) {
            const double ex = std::exp(v[0][p]);
            const double ey = std::exp(v[1][p]);
            return referenceByte((complement ? ey : ex) / (ex + ey));
        }) };
    case 2:
        return { referenceMask(width, height, [&](int p) { return referenceByte(v[complement ? 1 : 0][p]); }) };
    default: {
        std::vector<SReferenceMask> planes;
        for (int plane = 0; plane < 3; ++plane)
            planes.push_back(referenceMask(width, height, [&](int p) {
                double value = v[plane][p];
                if (complement && value > 0.5)
                    value = 1.0;
                if (!complement && value < 0.5)
                    value = 0.0;
                return referenceByte(value);
            }));
        return planes;
    }
    }
}

struct SSegmentSlot {
    SegmentContext* context = nullptr;
    ~SSegmentSlot() { VxcSegmentDestroy(&context); }
};

TEST(SegmentRunTest, BundleGivesTheChosenSubModelsMaskForATurnedFrame)
{
    SDetectionFrame frame;
    fillDetectionFrame(&frame, drawDetectionPicture(1280, 720), VxPixelFormatNV12);
    struct SModeCase {
        int mode;
        std::vector<SMixRow> mixes[3];
    };
    const SModeCase cases[] = {
        { 1,
            { { { 4, 0, 0, -2 }, { 0, 4, 0, -2 } }, { { 0, 0, 4, -2 }, { 0, 4, 0, -2 } },
                { { 2, 0, 0, -1 }, { 0, 2, 0, -1 } } } },
        { 2,
            { { { 1, 0, 0, 0 }, { 0, 0, 1, 0 } }, { { 0, 1, 0, 0 }, { 1, 0, 0, 0 } },
                { { 0.5, 0, 0, 0 }, { 0, 0.5, 0, 0 } } } },
        { 10,
            { { { 1, 0, 0, 0 }, { 0, 1, 0, 0 }, { 0, 0, 1, 0 } }, { { 0, 0, 1, 0 }, { 1, 0, 0, 0 }, { 0, 1, 0, 0 } },
                { { 0.5, 0, 0, 0.2 }, { 0, 0.5, 0, 0.2 }, { 0, 0, 0.5, 0.2 } } } },
    };
    for (const SModeCase& modeCase : cases) {
        const std::vector<std::uint8_t> bundle = writeSegmentBundle("multi_seg",
            mixFile(256, 256, modeCase.mixes[0], modeCase.mode), mixFile(256, 256, modeCase.mixes[1], modeCase.mode),
            mixFile(256, 256, modeCase.mixes[2], modeCase.mode));
        SSegmentSlot slot;
        ASSERT_EQ(VxcSegmentCreate(&slot.context, bundle.data(), bundle.size(), 2), 0);
        for (int subModel : { 0, 1 }) {
            for (bool complement : { false, true }) {
                SVxcSegmentResult result;
                ASSERT_EQ(VxcSegmentRun(&slot.context, &frame.planes, 1280, 720, VxPixelFormatNV12, 1, &result, false,
                              complement, true, subModel == 1),
                    0);
                const ResizeBuffer& picture = slot.context->models()[subModel]->workspace()->networkPicture();
                // The frame was turned clockwise: its white top-left square is at the top right.
                const std::uint8_t* topRight = picture.planes.data[0] + 50 * picture.planes.lineSize[0] + 200 * 4;
                EXPECT_GT(topRight[1], 230);
                const std::vector<SReferenceMask> references = modeReference(
                    modeCase.mode, 256, 256, referenceOutputs(picture, modeCase.mixes[subModel]), complement);
                const SVxImagePlanes* planes[3] = { &result.planes, &result.secondPlanes, &result.thirdPlanes };
                for (std::size_t plane = 0; plane < 3; ++plane) {
                    if (plane >= references.size()) {
                        EXPECT_EQ(planes[plane]->data[0], nullptr);
                        continue;
                    }
                    EXPECT_LE(largestDifference(
                                  *planes[plane], result.width, result.height, turnedBack(references[plane], 90)),
                        1)
                        << "mode " << modeCase.mode << " sub-model " << subModel << " plane " << plane << " complement "
                        << complement;
                }
                EXPECT_EQ(result.pixelFormat, VxPixelFormatGRAY8);
            }
        }
        // At frame size the mask is the frame's 1280 x 720.
        SVxcSegmentResult framed;
        ASSERT_EQ(VxcSegmentRun(
                      &slot.context, &frame.planes, 1280, 720, VxPixelFormatNV12, 1, &framed, true, false, true, false),
            0);
        EXPECT_EQ(framed.width, 1280);
        EXPECT_EQ(framed.height, 720);
    }
}

TEST(SegmentRunTest, LetterboxedMaskComesBackAtThePicturesPlace)
{
    const std::vector<SMixRow> mix { { 1, 0, 0, 0 }, { 0, 1, 0, 0 } };
    const std::vector<std::uint8_t> file = mixFile(64, 64, mix, 0);
    SSegmentSlot slot;
    ASSERT_EQ(VxcSegmentCreate(&slot.context, file.data(), file.size(), 1), 0);
    SegmentWorkspace& workspace = *slot.context->models()[0]->workspace();
    struct SLetterboxCase {
        int width;
        int height;
        int rotationCode;
        int maskWidth;
        int maskHeight;
    };
    for (const SLetterboxCase& letterbox : { SLetterboxCase { 320, 180, 0, 64, 36 },
             SLetterboxCase { 180, 320, 1, 36, 64 }, SLetterboxCase { 320, 180, 2, 64, 36 } }) {
        SDetectionFrame frame;
        fillDetectionFrame(&frame, drawDetectionPicture(letterbox.width, letterbox.height), VxPixelFormatRGBA);
        SVxcSegmentResult result;
        ASSERT_EQ(VxcSegmentRun(&slot.context, &frame.planes, letterbox.width, letterbox.height, VxPixelFormatRGBA,
                      letterbox.rotationCode, &result, false, false, false, false),
            0);
        const SSegmentFrameGeometry& geometry = workspace.geometry();
        EXPECT_EQ(geometry.padTop, 14);
        EXPECT_EQ(geometry.padBottom, 14);
        EXPECT_EQ(geometry.padLeft + geometry.padRight, 0);
        const ResizeBuffer& picture = workspace.networkPicture();
        EXPECT_EQ(picture.planes.data[0][5 * picture.planes.lineSize[0] + 7], 127);
        // The shaped red channel of the picture's part of the letterbox, turned back.
        const std::vector<std::vector<double>> outputs = referenceOutputs(picture, mix);
        const SReferenceMask network = referenceMask(64, 64, [&](int p) {
            const double x = std::min(std::max(outputs[0][p], 0.3), 0.7);
            const double t = (x - 0.3) / 0.4;
            return referenceByte(3 * t * t - 2 * t * t * t);
        });
        SReferenceMask region { 64, 36, {} };
        for (int y = 0; y < 36; ++y)
            for (int x = 0; x < 64; ++x)
                region.bytes.push_back(network.at(x, y + 14));
        EXPECT_LE(largestDifference(
                      result.planes, result.width, result.height, turnedBack(region, letterbox.rotationCode * 90)),
            1)
            << letterbox.rotationCode;
        EXPECT_EQ(result.width, letterbox.maskWidth);
        EXPECT_EQ(result.height, letterbox.maskHeight);

        ASSERT_EQ(VxcSegmentRun(&slot.context, &frame.planes, letterbox.width, letterbox.height, VxPixelFormatRGBA,
                      letterbox.rotationCode, &result, true, false, false, false),
            0);
        EXPECT_EQ(result.width, letterbox.width);
        EXPECT_EQ(result.height, letterbox.height);
    }
}

TEST(SegmentRunTest, Mode3MaskKeepsTheNetworkOrientationUnlessTheFrameIsAskedFor)
{
    const std::vector<std::uint8_t> file = mixFile(64, 32, { { 1, 1, 0, 0 } }, 3);
    SSegmentSlot slot;
    ASSERT_EQ(VxcSegmentCreate(&slot.context, file.data(), file.size(), 1), 0);
    SDetectionFrame frame;
    fillDetectionFrame(&frame, drawDetectionPicture(120, 200), VxPixelFormatBGRA);
    SVxcSegmentResult result;
    ASSERT_EQ(VxcSegmentRun(
                  &slot.context, &frame.planes, 120, 200, VxPixelFormatBGRA, 1, &result, false, false, false, false),
        0);
    EXPECT_EQ(result.width, 64);
    EXPECT_EQ(result.height, 32);
    // Red plus green of the BGRA picture, min-max normalised, shaped and cut at 0.5.
    const ResizeBuffer& picture = slot.context->models()[0]->workspace()->networkPicture();
    const std::vector<double> sums = referenceOutputs(picture, { { 1, 1, 0, 0 } }, { 2, 1, 0 })[0];
    const double smallest = *std::min_element(sums.begin(), sums.end());
    const double range = *std::max_element(sums.begin(), sums.end()) - smallest;
    const SReferenceMask network = referenceMask(64, 32, [&](int p) {
        const double t = (sums[p] - smallest) / range;
        const double shaped = 3 * t * t - 2 * t * t * t;
        const int byte = referenceByte(shaped);
        return shaped >= 0.5 ? 255 : byte < 5 ? 0 : byte > 250 ? 255 : byte;
    });
    EXPECT_LE(largestDifference(result.planes, result.width, result.height, network), 1);
    ASSERT_EQ(
        VxcSegmentRun(&slot.context, &frame.planes, 120, 200, VxPixelFormatBGRA, 1, &result, false, false, true, false),
        0);
    EXPECT_EQ(result.width, 32);
    EXPECT_EQ(result.height, 64);
    ASSERT_EQ(
        VxcSegmentRun(&slot.context, &frame.planes, 120, 200, VxPixelFormatBGRA, 1, &result, true, false, false, false),
        0);
    EXPECT_EQ(result.width, 200);
    EXPECT_EQ(result.height, 120);
}

TEST(SegmentRunTest, PackedFramesOfEveryByteOrderGiveTheSameMask)
{
    const std::vector<std::uint8_t> file = mixFile(32, 32, { { 1, 0, 0, 0 }, { 0, 0, 1, 0 } }, 2);
    SSegmentSlot slot;
    ASSERT_EQ(VxcSegmentCreate(&slot.context, file.data(), file.size(), 1), 0);
    const QImage picture = drawDetectionPicture(64, 64);
    std::vector<std::vector<std::uint8_t>> masks;
    for (int format : { VxPixelFormatRGBA, VxPixelFormatBGRA, VxPixelFormatARGB }) {
        SDetectionFrame frame;
        fillDetectionFrame(&frame, picture, format);
        SVxcSegmentResult result;
        ASSERT_EQ(
            VxcSegmentRun(&slot.context, &frame.planes, 64, 64, format, 0, &result, false, false, true, false), 0);
        std::vector<std::uint8_t> mask;
        for (int y = 0; y < result.height; ++y)
            mask.insert(mask.end(), result.planes.data[0] + y * result.planes.lineSize[0],
                result.planes.data[0] + y * result.planes.lineSize[0] + result.width);
        masks.push_back(mask);
    }
    EXPECT_EQ(masks[0], masks[1]);
    EXPECT_EQ(masks[0], masks[2]);
    // Red grows to the right: the mask is dark on the left and bright on the right.
    EXPECT_LT(masks[0][16 * 32 + 1], 20);
    EXPECT_GT(masks[0][16 * 32 + 30], 230);
}

TEST(SegmentRunTest, ReuseIntervalHandsOutTheLastMaskBetweenRuns)
{
    const std::vector<std::uint8_t> file = mixFile(32, 32, { { 1, 0, 0, 0 }, { 0, 0, 1, 0 } }, 2);
    SSegmentSlot slot;
    ASSERT_EQ(VxcSegmentCreate(&slot.context, file.data(), file.size(), 1), 0);
    SDetectionFrame bright;
    SDetectionFrame dark;
    QImage picture(64, 64, QImage::Format_RGBA8888);
    picture.fill(Qt::white);
    fillDetectionFrame(&bright, picture, VxPixelFormatRGBA);
    picture.fill(Qt::black);
    fillDetectionFrame(&dark, picture, VxPixelFormatRGBA);
    VxcSegmentSetParam(&slot.context, 3);
    auto run = [&](SDetectionFrame& frame) {
        SVxcSegmentResult result;
        EXPECT_EQ(
            VxcSegmentRun(&slot.context, &frame.planes, 64, 64, frame.format, 0, &result, false, false, false, false),
            0);
        return result.planes.data[0][0];
    };
    // A failed run leaves the count where it was: the next call runs.
    SVxcSegmentResult untouched;
    untouched.width = 5;
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(VxcSegmentRun(&slot.context, &bright.planes, 64, 64, VxPixelFormatTextureRGBA8, 0, &untouched, false,
                  false, false, false),
        9);
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(untouched.width, 5);
    EXPECT_EQ(run(bright), 255);
    EXPECT_EQ(run(dark), 255);
    EXPECT_EQ(run(dark), 255);
    EXPECT_EQ(run(dark), 0);
    VxcSegmentSetParam(&slot.context, -5);
    EXPECT_EQ(run(bright), 255);
    EXPECT_EQ(run(dark), 0);
}

// The image scaler's row scratch and the session's run allocate on every call below this library;
// the library's own work images stay where the largest frame put them, and rotating allocates
// nothing.
TEST(SegmentRunTest, SteadyStateRunsKeepTheirWorkImages)
{
    const std::vector<std::uint8_t> file = mixFile(64, 64, { { 1, 0, 0, 0 }, { 0, 0, 1, 0 } }, 1);
    SSegmentSlot slot;
    ASSERT_EQ(VxcSegmentCreate(&slot.context, file.data(), file.size(), 1), 0);
    SDetectionFrame large;
    SDetectionFrame small;
    fillDetectionFrame(&large, drawDetectionPicture(640, 360), VxPixelFormatNV12);
    fillDetectionFrame(&small, drawDetectionPicture(320, 180), VxPixelFormatNV12);
    SVxcSegmentResult result;
    SVxcSegmentResult rotated;
    ASSERT_EQ(
        VxcSegmentRun(&slot.context, &large.planes, 640, 360, VxPixelFormatNV12, 1, &result, true, false, true, false),
        0);
    ASSERT_EQ(VxcSegmentRotate(&slot.context, &result, &rotated, 1, true, false), 0);
    const std::uint8_t* const frameMask = result.planes.data[0];
    const std::uint8_t* const rotatedMask = rotated.planes.data[0];
    for (SDetectionFrame* frame : { &small, &large, &small }) {
        ASSERT_EQ(VxcSegmentRun(&slot.context, &frame->planes, frame->width, frame->height, VxPixelFormatNV12, 1,
                      &result, true, false, true, false),
            0);
        EXPECT_EQ(result.planes.data[0], frameMask);
        const AllocationCounter counter;
        ASSERT_EQ(VxcSegmentRotate(&slot.context, &result, &rotated, 1, true, false), 0);
        if (AllocationCounter::available())
            EXPECT_EQ(counter.count(), 0u);
        EXPECT_EQ(rotated.planes.data[0], rotatedMask);
    }
}

TEST(SegmentRunTest, RotateTurnsAndMirrorsEveryPlaneOfAResult)
{
    const std::vector<std::uint8_t> file = mixFile(16, 16, { { 1, 0, 0, 0 }, { 0, 1, 0, 0 }, { 0, 0, 1, 0 } }, 10);
    SSegmentSlot slot;
    ASSERT_EQ(VxcSegmentCreate(&slot.context, file.data(), file.size(), 1), 0);
    std::vector<std::uint8_t> planes[3];
    SVxcSegmentResult source;
    source.width = 144;
    source.height = 256;
    source.pixelFormat = VxPixelFormatGRAY8;
    SVxImagePlanes* sourcePlanes[3] = { &source.planes, &source.secondPlanes, &source.thirdPlanes };
    for (int plane = 0; plane < 3; ++plane) {
        planes[plane].resize(144 * 256);
        for (std::size_t index = 0; index < planes[plane].size(); ++index)
            planes[plane][index] = static_cast<std::uint8_t>(index * 7 + plane * 50);
        sourcePlanes[plane]->data[0] = planes[plane].data();
        sourcePlanes[plane]->lineSize[0] = 144;
    }
    SVxcSegmentResult turned;
    ASSERT_EQ(VxcSegmentRotate(&slot.context, &source, &turned, 1, false, false), 0);
    EXPECT_EQ(turned.width, 256);
    EXPECT_EQ(turned.height, 144);
    const SVxImagePlanes* turnedPlanes[3] = { &turned.planes, &turned.secondPlanes, &turned.thirdPlanes };
    for (int plane = 0; plane < 3; ++plane)
        for (int y : { 0, 70, 143 })
            for (int x : { 0, 100, 255 })
                EXPECT_EQ(turnedPlanes[plane]->data[0][y * turnedPlanes[plane]->lineSize[0] + x],
                    planes[plane][(255 - x) * 144 + y])
                    << plane;

    source.secondPlanes = SVxImagePlanes {};
    source.thirdPlanes = SVxImagePlanes {};
    SVxcSegmentResult mirrored;
    ASSERT_EQ(VxcSegmentRotate(&slot.context, &source, &mirrored, 0, true, false), 0);
    EXPECT_EQ(mirrored.width, 144);
    EXPECT_EQ(mirrored.height, 256);
    EXPECT_EQ(mirrored.secondPlanes.data[0], nullptr);
    EXPECT_EQ(mirrored.planes.data[0][10 * mirrored.planes.lineSize[0] + 3], planes[0][10 * 144 + 140]);
}

} // namespace
