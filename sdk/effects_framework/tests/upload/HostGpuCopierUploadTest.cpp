// "host_gpu_copier" uploading host frames of every pixel format into GPU frames on llvmpipe,
// checked against the CPU conversion of the same pictures, both by its draws and, as on a renderer
// that draws on the processor, by the conversion kernels.
#include "CVxQelTextureVideoFrameWrapper.h"
#include "HostGpuCopierTest.h"
#include "IVxEffectSettings.h"
#include "IVxVideoEffect.h"
#include "QelSoftwareRenderer.h"
#include "VxFrameColorProperties.h"
#include "VxFrameTesting.h"
#include "VxHalfFloat.h"
#include "VxPixelFormat.h"
#include "VxQelTextureOrientation.h"
#include "VxUploadHostVideoFrame.h"
#include "VxcColorCoefficients.h"
#include "VxcConvertImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>

namespace {

// A sample value that changes from pixel to pixel and plane to plane without a pattern the
// conversion could hide.
std::uint8_t sampleAt(int x, int y, int plane)
{
    // Gives 16 to 239, so the cast loses nothing. At (1, 1) in plane 1 the sum is 37 + 23 + 71 + 1
    // = 132 and the sample is 148.
    return std::uint8_t(16 + (x * 37 + y * 23 + plane * 71 + (x * y) % 13) % 224);
}

// RGBA, top row first.
using UploadImage = std::vector<Pixel>;

// The parameter: whether the copier takes the renderer for one that draws on the processor.
class HostGpuCopierUploadTest : public HostGpuCopierTest, public testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        // The override is set before the base class sets up, so that whatever is created there
        // already sees the parameter's answer.
        QelOverrideRendererIsSoftware(GetParam());
        HostGpuCopierTest::SetUp();
    }
    void TearDown() override
    {
        // Reverses the order of SetUp: the base class is torn down under the same answer it was
        // set up with, and then the override is withdrawn so that it does not reach other tests.
        HostGpuCopierTest::TearDown();
        QelOverrideRendererIsSoftware(std::nullopt);
    }

    // A host frame of the format whose planes hold sampleAt, with chroma rows repeated in pairs so
    // that 4:2:2 pictures survive the CPU's way through 4:2:0 unchanged.
    CVxComPtr<IVxVideoFrame> MakeHostFrame(int format, int width, int height)
    {
        auto frame = allocateFrame(allocator.get(), format, unsigned(width), unsigned(height));
        SVxImagePlanes planes;
        EXPECT_EQ(frame->GetHostPlanes(&planes), VxResultSuccess);
        // The layouts listed here have one chroma row per picture row, whereas 4:2:0 has one for
        // two rows. Equal pairs average to themselves, so the CPU result stays comparable with the
        // upload.
        const bool pairedRows
            = format == VxPixelFormatYUV422P || format == VxPixelFormatYUYV422 || format == VxPixelFormatYUV422P10LE;
        for (int plane = 0; plane < VxPlaneCountOfPixelFormat(format); ++plane) {
            const int rows = VxPlaneHeightOfPixelFormat(format, height, plane);
            // 10-bit planes get 8-bit samples in their first half first, widened below.
            const int bytes = isTenBitFormat(format) ? planes.lineSize[plane] / 2 : planes.lineSize[plane];
            // YUYV has a single plane, so its luma bytes are paired along with the chroma here and
            // are given their own values again by keepLumaOfYuyv.
            const bool chroma = plane > 0 || format == VxPixelFormatYUYV422;
            for (int y = 0; y < rows; ++y) {
                // With pairing, rows 2 and 3 both take the samples of row 1.
                const int sourceRow = pairedRows && chroma ? y / 2 : y;
                std::uint8_t* row = planes.data[plane] + std::ptrdiff_t(y) * planes.lineSize[plane];
                // Fills the whole line, including any padding after the picture, so a read beyond
                // the right edge picks up sample values and not blank bytes.
                for (int i = 0; i < bytes; ++i)
                    row[i] = sampleAt(i, sourceRow, plane);
            }
        }
        if (format == VxPixelFormatYUYV422)
            keepLumaOfYuyv(planes, width, height);
        // Must come last, because it reads the 8-bit samples the loop above left in the first half
        // of each line.
        if (isTenBitFormat(format))
            widenToTenBits(planes, format, height);
        return frame;
    }

    // The GPU frame's picture after the copier uploaded the host frame into it.
    UploadImage Upload(IVxVideoFrame* host, IVxEffectSettings* settings = nullptr)
    {
        SVxImagePosition position {};
        host->GetImagePosition(&position);
        // The target has exactly the host picture's size, so the image read back matches the CPU's
        // pixel for pixel.
        CVxRefPtr<CQelTexture> texture = MakeTarget({ int(position.width), int(position.height) });
        CVxComPtr<CVxQelTextureVideoFrameWrapper> gpu(
            new CVxQelTextureVideoFrameWrapper(texture.get(), VxPixelFormatTextureRGBA8, { 1, 1 }, { 1, 1 }, 0));
        IVxVideoFrame* const inputs[] = { host };
        EXPECT_EQ(copier->Render(inputs, 1, gpu.get(), settings, nullptr, 0), VxResultSuccess);
        // Rows of an uploaded picture are stored top-down, so the read-back needs no turning over.
        EXPECT_TRUE(QelTextureIsUpsideDown(texture.get()));
        return Download(texture.get());
    }

    // What the CPU conversion makes of the frame, as RGBA.
    UploadImage ConvertOnCpu(IVxVideoFrame* host, int cpuFormat)
    {
        SVxImagePosition position {};
        host->GetImagePosition(&position);
        const int width = int(position.width);
        const int height = int(position.height);
        SVxImagePlanes source;
        host->GetHostPlanes(&source);
        int matrix = 0;
        int fullRange = 0;
        // Matrix and range come from the frame's own properties, so a test has to set them before
        // it calls this.
        VxGetYuvColorSpace(host, &matrix, &fullRange);
        std::vector<std::uint8_t> rgba(std::size_t(width * height * 4));
        SVxImagePlanes target;
        target.data[0] = rgba.data();
        // The rows are packed without padding, which lets the loop below walk the buffer four
        // bytes at a time.
        target.lineSize[0] = width * 4;
        VxcConvertContext convert;
        // A range value of 1 means full range; any other value is converted as video range.
        EXPECT_TRUE(VxcConvertImage(&convert, &source, cpuFormat, width, height, &target, VxPixelFormatRGBA, matrix,
            fullRange == 1 ? VxcColorRangeFull : VxcColorRangeVideo));
        UploadImage pixels;
        for (std::size_t i = 0; i < rgba.size(); i += 4)
            pixels.push_back({ rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3] });
        return pixels;
    }

    static void ExpectNear(const UploadImage& actual, const UploadImage& expected, int width, int tolerance)
    {
        // Guards the indexing below. A failed ASSERT leaves this helper only, and the calling test
        // goes on.
        ASSERT_EQ(actual.size(), expected.size());
        int reported = 0;
        for (std::size_t i = 0; i < actual.size() && reported < 5; ++i) {
            // Alpha is compared as well, so expected images must carry 255 where the source is
            // opaque.
            for (std::size_t c = 0; c < 4; ++c) {
                if (std::abs(actual[i][c] - expected[i][c]) <= tolerance)
                    continue;
                ADD_FAILURE() << "pixel " << int(i) % width << "," << int(i) / width << " channel " << c << ": "
                              << actual[i][c] << " against " << expected[i][c];
                ++reported;
                // One report per pixel is enough, and the count of five limits the pixels
                // reported.
                break;
            }
        }
    }

private:
    static bool isTenBitFormat(int format)
    {
        return format == VxPixelFormatYUV420P10LE || format == VxPixelFormatYUV422P10LE
            || format == VxPixelFormatP010LE;
    }
    // YUYV's even bytes are luma: give them luma values, keeping the paired chroma bytes.
    static void keepLumaOfYuyv(const SVxImagePlanes& planes, int width, int height)
    {
        // Rewrites bytes 0, 2, 4 and so on up to the picture width. The odd bytes keep the paired
        // U and V values, so luma changes from row to row while chroma repeats in pairs.
        for (int y = 0; y < height; ++y) {
            std::uint8_t* row = planes.data[0] + std::ptrdiff_t(y) * planes.lineSize[0];
            for (int x = 0; x < width; ++x)
                row[2 * x] = sampleAt(x, y, 0);
        }
    }
    // The 8-bit samples written so far become 10-bit ones of the same value (in the high bits for
    // P010), filling each row from its end so that no byte is read after it was overwritten.
    static void widenToTenBits(const SVxImagePlanes& planes, int format, int height)
    {
        for (int plane = 0; plane < VxPlaneCountOfPixelFormat(format); ++plane) {
            const int rows = VxPlaneHeightOfPixelFormat(format, height, plane);
            // The same count that MakeHostFrame filled as bytes, half the line size, since each
            // sample grows from one byte to two.
            const int samples = planes.lineSize[plane] / 2;
            for (int y = 0; y < rows; ++y) {
                std::uint8_t* row = planes.data[plane] + std::ptrdiff_t(y) * planes.lineSize[plane];
                // Sample i is read from byte i and written to bytes 2i and 2i + 1. Going upwards,
                // writing sample 0 would destroy sample 1 before it was read.
                for (int i = samples - 1; i >= 0; --i) {
                    const std::uint16_t value = std::uint16_t(row[i] * 4);
                    // The byte 100 becomes 400, and in P010 400 << 6 = 25600.
                    const std::uint16_t stored = format == VxPixelFormatP010LE ? std::uint16_t(value << 6) : value;
                    std::memcpy(row + 2 * i, &stored, 2);
                }
            }
        }
    }
};

} // namespace

// Runs each test of the suite twice; the suffix of the test name tells whether the kernels or the
// draws were used.
INSTANTIATE_TEST_SUITE_P(Ways, HostGpuCopierUploadTest, testing::Bool(),
    [](const testing::TestParamInfo<bool>& info) { return info.param ? "Kernels" : "Draws"; });

TEST_P(HostGpuCopierUploadTest, YuvFormatsMatchTheCpuConversionAtOddSizes)
{
    struct SCase {
        int format;
        // The CPU conversion's source: the format itself or its 8-bit equal.
        int cpuFormat;
        int width, height;
        int matrix, fullRange;
    };
    // Most sizes are odd so that the last chroma column or row covers less than a full block: 7 x
    // 5 has 4 x 3 chroma samples. The rows also vary matrix and range, because each pair has its
    // own coefficients.
    const SCase cases[] = {
        { VxPixelFormatYUV420P, VxPixelFormatYUV420P, 7, 5, VxYuvMatrixBt709, 0 },
        { VxPixelFormatYUV420P, VxPixelFormatYUV420P, 129, 65, VxYuvMatrixBt601, 0 },
        { VxPixelFormatYUV420P, VxPixelFormatYUV420P, 33, 18, VxYuvMatrixBt2020, 0 },
        { VxPixelFormatYUV420P, VxPixelFormatYUV420P, 9, 9, VxYuvMatrixBt601, 1 },
        { VxPixelFormatYUV420P, VxPixelFormatYUV420P, 9, 9, VxYuvMatrixBt709, 1 },
        { VxPixelFormatYUV420P, VxPixelFormatYUV420P, 9, 9, VxYuvMatrixBt2020, 1 },
        { VxPixelFormatYUV422P, VxPixelFormatYUV422P, 11, 7, VxYuvMatrixBt709, 0 },
        { VxPixelFormatYUYV422, VxPixelFormatYUYV422, 11, 7, VxYuvMatrixBt709, 0 },
        { VxPixelFormatNV12, VxPixelFormatNV12, 13, 9, VxYuvMatrixBt601, 0 },
        { VxPixelFormatNV21, VxPixelFormatNV21, 13, 9, VxYuvMatrixBt709, 1 },
        { VxPixelFormatYUVA420P, VxPixelFormatYUVA420P, 15, 3, VxYuvMatrixBt709, 0 },
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "format " << c.format << " " << c.width << "x" << c.height << " matrix "
                                        << c.matrix << " full " << c.fullRange);
        const auto host = MakeHostFrame(c.format, c.width, c.height);
        // Set before the comparison, as both the upload and the CPU conversion work from this one
        // frame and its properties.
        VxSetYuvColorSpace(host.get(), c.matrix, c.fullRange);
        ExpectNear(Upload(host.get()), ConvertOnCpu(host.get(), c.cpuFormat), c.width, 2);
    }
}

TEST_P(HostGpuCopierUploadTest, TenBitFormatsMatchTheCpuConversionOfTheirEightBitTwins)
{
    struct SCase {
        int format;
        int twin;
        int width, height;
    };
    const SCase cases[] = {
        { VxPixelFormatYUV420P10LE, VxPixelFormatYUV420P, 9, 7 },
        { VxPixelFormatYUV422P10LE, VxPixelFormatYUV422P, 10, 5 },
        { VxPixelFormatP010LE, VxPixelFormatNV12, 11, 3 },
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.format);
        const auto host = MakeHostFrame(c.format, c.width, c.height);
        // The twin is built from the same sampleAt bytes, so where it holds 100 the 10-bit frame
        // holds 400. This gives an expected picture without a CPU conversion of the 10-bit layout.
        const auto twin = MakeHostFrame(c.twin, c.width, c.height);
        VxSetYuvColorSpace(host.get(), VxYuvMatrixBt601, 0);
        // Both frames need the same matrix and range, since the upload works from one and the CPU
        // conversion from the other.
        VxSetYuvColorSpace(twin.get(), VxYuvMatrixBt601, 0);
        // 10-bit samples four times the 8-bit ones sit a quarter step off them.
        ExpectNear(Upload(host.get()), ConvertOnCpu(twin.get(), c.twin), c.width, 3);
    }
}

TEST_P(HostGpuCopierUploadTest, RgbFormatsArriveAsPremultipliedRgba)
{
    struct SCase {
        int format;
        bool nonPremultiplied;
        // Byte offsets of R, G, B and A in a source pixel; -1: alpha is opaque.
        int r, g, b, a;
        int pixelBytes;
    };
    // Formats with alpha appear both ways, premultiplied and not. BGR24 is marked as
    // non-premultiplied although it has no alpha; with alpha taken as 255 its colours must come
    // through unchanged.
    const SCase cases[] = {
        { VxPixelFormatRGBA, false, 0, 1, 2, 3, 4 },
        { VxPixelFormatRGBA, true, 0, 1, 2, 3, 4 },
        { VxPixelFormatBGRA, false, 2, 1, 0, 3, 4 },
        { VxPixelFormatBGRA, true, 2, 1, 0, 3, 4 },
        { VxPixelFormatARGB, false, 1, 2, 3, 0, 4 },
        { VxPixelFormatARGB, true, 1, 2, 3, 0, 4 },
        { VxPixelFormatRGB24, false, 0, 1, 2, -1, 3 },
        { VxPixelFormatBGR24, true, 2, 1, 0, -1, 3 },
    };
    const int width = 7;
    const int height = 3;
    for (const SCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "format " << c.format << " non-premultiplied " << c.nonPremultiplied);
        const auto host = MakeHostFrame(c.format, width, height);
        host->SetProperty(kVxNonPremultipliedKey, CVxVariant(c.nonPremultiplied));
        SVxImagePlanes planes;
        host->GetHostPlanes(&planes);
        UploadImage expected;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                // Reads the source bytes through the line size, as lines may be longer than 7
                // pixels.
                const std::uint8_t* p = planes.data[0] + y * planes.lineSize[0] + x * c.pixelBytes;
                const int alpha = c.a < 0 ? 255 : p[c.a];
                // Multiplies only when the frame is marked: a colour of 200 with alpha 128 gives
                // 200 * 128 / 255, rounded to 100. Alpha itself is never scaled.
                const auto scaled
                    = [&](int value) { return c.nonPremultiplied ? int(std::lround(value * alpha / 255.0)) : value; };
                expected.push_back({ scaled(p[c.r]), scaled(p[c.g]), scaled(p[c.b]), alpha });
            }
        }
        // The tolerance of 1 leaves room for a different rounding of the premultiplication.
        ExpectNear(Upload(host.get()), expected, width, 1);
    }
}

TEST_P(HostGpuCopierUploadTest, GrayIsSpreadOverTheColourChannels)
{
    const auto host = MakeHostFrame(VxPixelFormatGRAY8, 6, 5);
    SVxImagePlanes planes;
    host->GetHostPlanes(&planes);
    UploadImage expected;
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 6; ++x) {
            const int gray = planes.data[0][y * planes.lineSize[0] + x];
            expected.push_back({ gray, gray, gray, 255 });
        }
    }
    // Gray needs no matrix and no scaling, so the values must match exactly.
    ExpectNear(Upload(host.get()), expected, 6, 0);
}

TEST_P(HostGpuCopierUploadTest, ASmallerFrameAfterALargerOneReadsOnlyItsOwnPlanes)
{
    // The plane textures stay at the larger size; the coordinates must stop at the smaller image.
    for (const int size : { 300, 130, 7 }) {
        SCOPED_TRACE(size);
        for (const int format : { VxPixelFormatYUV420P, VxPixelFormatNV12, VxPixelFormatYUYV422 }) {
            // The heights are 151, 66 and 4. The sizes must go downwards and through the same
            // copier, or its textures would not be larger than the picture.
            const auto host = MakeHostFrame(format, size, size / 2 + 1);
            ExpectNear(Upload(host.get()), ConvertOnCpu(host.get(), format), size, 2);
        }
    }
}

TEST_P(HostGpuCopierUploadTest, TheSettingsGainScalesTheColours)
{
    IVxEffectSettings* made = nullptr;
    ASSERT_EQ(copier->CreateEffectSettings(&made), VxResultSuccess);
    CVxComPtr<IVxEffectSettings> settings(made);
    settings->SetSdrToHdrRgbGain(0.5f);
    const auto host = MakeHostFrame(VxPixelFormatBGRA, 5, 2);
    // The first upload passes no settings and is the reference; the second differs from it only by
    // the gain of 0.5.
    const UploadImage full = Upload(host.get());
    const UploadImage half = Upload(host.get(), settings.get());
    for (std::size_t i = 0; i < full.size(); ++i) {
        // Allows one step for rounding to 8 bits, as an odd value such as 201 halves to 100.5.
        // Alpha must not change, so it is compared exactly below.
        for (std::size_t c = 0; c < 3; ++c)
            EXPECT_NEAR(half[i][c], full[i][c] / 2.0, 1.0) << i;
        EXPECT_EQ(half[i][3], full[i][3]);
    }
}

TEST_P(HostGpuCopierUploadTest, FramesInTheSameMemoryOrOfUnknownFormatsAreRefused)
{
    const auto host = MakeHostFrame(VxPixelFormatYUV420P, 4, 4);
    const auto otherHost = MakeHostFrame(VxPixelFormatRGBA, 4, 4);
    IVxVideoFrame* const inputs[] = { host.get() };
    // The call runs inside debugOutputOf so that its log text can be checked together with the
    // result code.
    const std::string output = debugOutputOf(
        [&] { EXPECT_EQ(copier->Render(inputs, 1, otherHost.get(), nullptr, nullptr, 0), VxResultInvalidArgument); });
    EXPECT_NE(output.find("Both input and output frames are host frame!"), std::string::npos) << output;

    CVxRefPtr<CQelTexture> texture = MakeTarget({ 4, 4 });
    CVxComPtr<CVxQelTextureVideoFrameWrapper> gpu(
        new CVxQelTextureVideoFrameWrapper(texture.get(), VxPixelFormatTextureRGBA8, { 1, 1 }, { 1, 1 }, 0));
    const auto uyvy = MakeHostFrame(VxPixelFormatUYVY422, 4, 4);
    IVxVideoFrame* const uyvyInputs[] = { uyvy.get() };
    // Any negative result will do here: the check is that the format is refused, not which code is
    // returned.
    EXPECT_LT(copier->Render(uyvyInputs, 1, gpu.get(), nullptr, nullptr, 0), 0);
}

TEST_P(HostGpuCopierUploadTest, AHostFrameUploadsIntoANewTextureOfTheAskedDepth)
{
    const auto host = MakeHostFrame(VxPixelFormatNV12, 9, 5);
    // No target is passed in: the function makes the texture itself, with its size taken from the
    // host frame and RGBA8 as the depth when the frame asks for nothing else.
    const CVxRefPtr<CQelTexture> eightBit = UploadHostVideoFrameToTexture(host.get(), manager.get());
    ASSERT_NE(eightBit.get(), nullptr);
    EXPECT_EQ(eightBit->GetFormat(), QelFormatRGBA8);
    EXPECT_EQ(eightBit->GetSize().width, 9);
    ExpectNear(Download(eightBit.get()), ConvertOnCpu(host.get(), VxPixelFormatNV12), 9, 2);

    // The property on the host frame alone switches the new texture to half floats; the picture
    // stays the same, so the CPU image still serves as the expectation.
    host->SetProperty(kVxUploadToGpuHalfFloatKey, CVxVariant(true));
    const CVxRefPtr<CQelTexture> halfFloat = UploadHostVideoFrameToTexture(host.get(), manager.get());
    ASSERT_NE(halfFloat.get(), nullptr);
    EXPECT_EQ(halfFloat->GetFormat(), QelFormatRGBA16F);
    std::vector<std::uint16_t> halves(9 * 5 * 4);
    // Four half floats make 8 bytes a pixel, so a row of 9 pixels takes 72 bytes.
    ASSERT_TRUE(context->DownloadTextureImage(halfFloat.get(), halves.data(), 9 * 8, 0, 0, 9, 5, 0, 0));
    const UploadImage expected = ConvertOnCpu(host.get(), VxPixelFormatNV12);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        for (std::size_t c = 0; c < 4; ++c) {
            // The value is scaled to 0 to 255 but not rounded, so the tolerance is 2.5 here
            // against 2 for the 8-bit texture.
            const float value = VxHalfToFloat(halves[i * 4 + c]);
            // Half-float targets keep what falls outside 0..1; the CPU clamps.
            EXPECT_NEAR(std::clamp(value, 0.0f, 1.0f) * 255.0f, expected[i][c], 2.5f) << i << " channel " << c;
        }
    }
}

TEST_P(HostGpuCopierUploadTest, AGpuFrameSmallerThanItsTextureGetsThePictureInItsFirstRows)
{
    const auto host = MakeHostFrame(VxPixelFormatNV12, 7, 5);
    CVxRefPtr<CQelTexture> texture = MakeTarget({ 16, 12 });
    // The frame covers only the 7 x 5 rectangle at the origin of a 16 x 12 texture.
    CVxComPtr<CVxQelTextureVideoFrameWrapper> gpu(new CVxQelTextureVideoFrameWrapper(
        texture.get(), VxPixelFormatTextureRGBA8, { 7, 5, 0, 0 }, { 1, 1 }, { 1, 1 }, 0));
    IVxVideoFrame* const inputs[] = { host.get() };
    ASSERT_EQ(copier->Render(inputs, 1, gpu.get(), nullptr, nullptr, 0), VxResultSuccess);
    ASSERT_TRUE(QelTextureIsUpsideDown(texture.get()));
    std::vector<std::uint8_t> bytes(7 * 5 * 4);
    // Reads back just the frame's rectangle. A picture scaled to the whole texture, or placed at
    // its other end, would not match the CPU image.
    ASSERT_TRUE(context->DownloadTextureImage(texture.get(), bytes.data(), 7 * 4, 0, 0, 7, 5, 0, 0));
    UploadImage picture;
    for (std::size_t i = 0; i < bytes.size(); i += 4)
        picture.push_back({ bytes[i], bytes[i + 1], bytes[i + 2], bytes[i + 3] });
    ExpectNear(picture, ConvertOnCpu(host.get(), VxPixelFormatNV12), 7, 2);
}

TEST_P(HostGpuCopierUploadTest, P010MarkedAsLowBitGivesTheSamePicture)
{
    const auto host = MakeHostFrame(VxPixelFormatP010LE, 11, 3);
    const auto twin = MakeHostFrame(VxPixelFormatNV12, 11, 3);
    SVxImagePlanes planes;
    ASSERT_EQ(host->GetHostPlanes(&planes), VxResultSuccess);
    // Moves the samples from the high bits to the low ones in place, for example 25600 >> 6 = 400,
    // undoing the shift of widenToTenBits.
    for (int plane = 0; plane < 2; ++plane) {
        for (int y = 0; y < VxPlaneHeightOfPixelFormat(VxPixelFormatP010LE, 3, plane); ++y) {
            auto* words
                = reinterpret_cast<std::uint16_t*>(planes.data[plane] + std::ptrdiff_t(y) * planes.lineSize[plane]);
            for (int i = 0; i < planes.lineSize[plane] / 2; ++i)
                words[i] = std::uint16_t(words[i] >> 6);
        }
    }
    // Without this mark the samples would be read as if they were still in the high bits, 64 times
    // too small.
    host->SetProperty(kVxLowBitValidKey, CVxVariant(true));
    VxSetYuvColorSpace(host.get(), VxYuvMatrixBt601, 0);
    VxSetYuvColorSpace(twin.get(), VxYuvMatrixBt601, 0);
    // Size, matrix and tolerance equal those of the P010 case in the ten-bit test, so both layouts
    // are held to the same expected picture.
    ExpectNear(Upload(host.get()), ConvertOnCpu(twin.get(), VxPixelFormatNV12), 11, 3);
}
