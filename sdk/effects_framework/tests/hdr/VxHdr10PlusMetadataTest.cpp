/*
 * Feeds small synthetic 10-bit pictures to the HDR10+ metadata and max-RGB statistics functions
 * and checks the numbers that come back. A sample function fills a frame's buffers once, the frame
 * hands out plane pointers and strides, and the fixture's helper passes them on. Results land in
 * fixture members that later calls in the same test reuse, so a value needed after another call
 * has to be copied first. Scene changes depend on a detector that the test keeps across calls. The
 * closing tests check histogram correlation and the mastering luminance defaults without a
 * picture.
 */
#include "VxHdr10PlusMetadata.h"
#include "CVxHdr10PlusSceneDetector.h"
#include "LoggerTest.h"
#include "VxMaxRgbBins_p.h"
#include "VxPixelFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace {

// A 10-bit 4:2:0 picture whose samples a function gives, laid out as YUV420P10LE or P010LE in
// buffers of exactly the picture's size, so that a read past an edge is caught.
class CTenBitFrame {
public:
    using Sample = std::function<std::uint16_t(int plane, int x, int y)>;

    // The sample function is called only during construction. A format other than P010LE is laid
    // out as three separate planes, so the frame itself doesn't reject unsupported formats.
    CTenBitFrame(int width, int height, int pixelFormat, const Sample& sample)
        : m_p010(pixelFormat == VxPixelFormatP010LE)
    {
        // Chroma rounds up so that an odd last column or row still has a sample: a 5 x 3 picture
        // gets 3 x 2 chroma.
        const int chromaWidth = (width + 1) / 2;
        const int chromaHeight = (height + 1) / 2;
        // P010 keeps its ten bits at the top of the 16-bit word, so code 64 is stored as 4096 and
        // 1023 as 65472, which still fits.
        const int shift = m_p010 ? 6 : 0;
        m_luma.resize(std::size_t(width) * height);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x)
                m_luma[std::size_t(y) * width + x] = std::uint16_t(sample(0, x, y) << shift);
        }
        if (m_p010) {
            // Both chroma components share one plane, the first at even and the second at odd
            // positions. Buffers are sized in 16-bit samples but strides in bytes: 3 chroma
            // columns make 6 samples, a stride of 12.
            m_chroma[0].resize(std::size_t(chromaWidth) * 2 * chromaHeight);
            for (int y = 0; y < chromaHeight; ++y) {
                for (int x = 0; x < chromaWidth; ++x) {
                    m_chroma[0][std::size_t(y) * chromaWidth * 2 + 2 * x] = std::uint16_t(sample(1, x, y) << shift);
                    m_chroma[0][std::size_t(y) * chromaWidth * 2 + 2 * x + 1] = std::uint16_t(sample(2, x, y) << shift);
                }
            }
            m_planes.strides[1] = chromaWidth * 4;
        } else {
            for (int p = 0; p < 2; ++p) {
                m_chroma[p].resize(std::size_t(chromaWidth) * chromaHeight);
                for (int y = 0; y < chromaHeight; ++y) {
                    for (int x = 0; x < chromaWidth; ++x)
                        m_chroma[p][std::size_t(y) * chromaWidth + x] = sample(p + 1, x, y);
                }
            }
            m_planes.strides[1] = chromaWidth * 2;
            m_planes.strides[2] = chromaWidth * 2;
            m_planes.planes[2] = reinterpret_cast<const std::uint8_t*>(m_chroma[1].data());
        }
        // Plane pointers are taken after the buffers have their final size, because resizing can
        // move the storage. They point into this object's own vectors, so a copied frame would
        // still refer to the buffers of the one it was copied from.
        m_planes.planes[0] = reinterpret_cast<const std::uint8_t*>(m_luma.data());
        m_planes.strides[0] = width * 2;
        m_planes.planes[1] = reinterpret_cast<const std::uint8_t*>(m_chroma[0].data());
    }

    const SVxHdr10PlusPlanes* planes() const { return &m_planes; }

private:
    bool m_p010;
    std::vector<std::uint16_t> m_luma;
    std::vector<std::uint16_t> m_chroma[2];
    SVxHdr10PlusPlanes m_planes;
};

// Code 64 is black in limited-range 10-bit luma, and 512 is neutral chroma.
std::uint16_t black(int plane, int, int)
{
    return plane == 0 ? 64 : 512;
}

// Luma rising left to right with neutral chroma.
std::uint16_t ramp(int plane, int x, int)
{
    // The product is taken before the remainder, so codes stay within 64 to 939. The ramp first
    // wraps at x = 126 (882 % 876 = 6); at the width of 64 used here it climbs steadily to 505.
    return plane == 0 ? std::uint16_t(64 + x * 7 % 876) : 512;
}

// Bright in the left half, dark in the right.
std::uint16_t split(int plane, int x, int)
{
    // The edge at 32 is the middle of a picture 64 wide, so callers need that width for equal
    // halves.
    return plane == 0 ? (x < 32 ? 900 : 100) : 512;
}

class VxHdr10PlusMetadataTest : public LoggerTest {
protected:
    // Size and format are passed apart from the frame, which lets a test describe the frame
    // wrongly on purpose. For a call that should succeed they must match the frame, whose buffers
    // have no padding.
    bool compute(const CTenBitFrame& frame, int width, int height, int format, CVxHdr10PlusSceneDetector* detector)
    {
        return VxComputeHdr10PlusMetadata(
            frame.planes(), width, height, format, detector, &metadata, &newScene, &histogram);
    }

    AVDynamicHDRPlus metadata = {};
    bool newScene = false;
    CVxByteArray histogram;
};

TEST_F(VxHdr10PlusMetadataTest, AnAllBlackFrameGivesZerosAndNoKnee)
{
    const CTenBitFrame frame(64, 32, VxPixelFormatYUV420P10LE, black);
    CVxHdr10PlusSceneDetector detector(0.8f);
    ASSERT_TRUE(compute(frame, 64, 32, VxPixelFormatYUV420P10LE, &detector));
    // A detector that has seen no frame yet reports the first one as a new scene.
    EXPECT_TRUE(newScene);
    EXPECT_EQ(metadata.itu_t_t35_country_code, 0xB5);
    EXPECT_EQ(metadata.num_windows, 1);
    EXPECT_EQ(metadata.targeted_system_display_maximum_luminance.num, 400);
    const AVHDRPlusColorTransformParams& window = metadata.params[0];
    for (const AVRational& maximum : window.maxscl) {
        EXPECT_EQ(maximum.num, 0);
        EXPECT_EQ(maximum.den, 100000);
    }
    // Asserted rather than expected, as the checks below index up to entry 8.
    ASSERT_EQ(window.num_distribution_maxrgb_percentiles, 9);
    EXPECT_EQ(window.distribution_maxrgb[8].percentage, 99);
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(window.distribution_maxrgb[i].percentile.num, 0);
    // The flag is 1 with a detector even for a black picture. The layout test below passes no
    // detector and expects 0.
    EXPECT_EQ(window.tone_mapping_flag, 1);
    EXPECT_EQ(window.knee_point_x.num, 0);
    EXPECT_EQ(window.knee_point_y.num, 0);
    ASSERT_EQ(window.num_bezier_curve_anchors, 9);
    EXPECT_EQ(window.bezier_curve_anchors[0].num, 135);
    EXPECT_EQ(window.bezier_curve_anchors[8].den, 1023);
    EXPECT_EQ(histogram.size(), 32768);
}

TEST_F(VxHdr10PlusMetadataTest, BothLayoutsOfOnePictureMeasureAlike)
{
    const CTenBitFrame planar(64, 16, VxPixelFormatYUV420P10LE, ramp);
    const CTenBitFrame p010(64, 16, VxPixelFormatP010LE, ramp);
    ASSERT_TRUE(compute(planar, 64, 16, VxPixelFormatYUV420P10LE, nullptr));
    // A copy, because the second call overwrites the metadata member.
    const AVHDRPlusColorTransformParams first = metadata.params[0];
    EXPECT_GT(first.maxscl[1].num, 0);
    EXPECT_EQ(first.tone_mapping_flag, 0);
    // Code 505, the brightest luma here, reads as 32320 / 65535 = 0.4932 instead of 505 / 1023 =
    // 0.4936. The comparison below allows 3 percent on the final values.
    ASSERT_TRUE(compute(p010, 64, 16, VxPixelFormatP010LE, nullptr));
    // P010 codes are read over 65535 rather than 64 x 1023, so its values come out a little lower.
    for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(metadata.params[0].maxscl[c].num, first.maxscl[c].num, first.maxscl[c].num * 0.03) << c;
    for (int i = 1; i < 9; ++i)
        EXPECT_GE(first.distribution_maxrgb[i].percentile.num, first.distribution_maxrgb[i - 1].percentile.num);
}

TEST_F(VxHdr10PlusMetadataTest, OddSizesReadOnlyThePictureAndCountEveryPixelOnce)
{
    // With 5 x 3 pixels the last column and row have no partner in their 2 x 2 chroma block.
    // Counting whole blocks only would give 8 pixels and counting padded blocks 24, so 15 proves
    // the edges are handled.
    for (const int format : { VxPixelFormatYUV420P10LE, VxPixelFormatP010LE }) {
        const CTenBitFrame frame(5, 3, format, ramp);
        float maxima[3];
        float percentiles[9];
        float knee[2] = { -1, -1 };
        // The statistics function takes the bins as raw bytes with a size in bytes, hence the cast
        // and the multiplication in the call.
        std::vector<SVxMaxRgbBin> bins(VxMaxRgbBinCount);
        ASSERT_TRUE(VxComputeMaxRgbStatistics(*frame.planes(), 5, 3, format, maxima, percentiles, knee,
            reinterpret_cast<std::uint8_t*>(bins.data()), int(bins.size() * sizeof(SVxMaxRgbBin))));
        std::uint32_t counted = 0;
        for (const SVxMaxRgbBin& bin : bins)
            counted += bin.count;
        EXPECT_EQ(counted, 15u) << format;
    }
}

TEST_F(VxHdr10PlusMetadataTest, ChromaBeyondTheCurvesDomainGivesNoNaN)
{
    // Luma above limited-range white together with chroma far from the neutral 512 pushes
    // converted colours outside 0 to 1, where a fractional power of a negative number would give
    // NaN.
    const CTenBitFrame frame(8, 8, VxPixelFormatYUV420P10LE, [](int, int, int) { return std::uint16_t(1023); });
    float maxima[3];
    float percentiles[9];
    float knee[2] = {};
    std::vector<SVxMaxRgbBin> bins(VxMaxRgbBinCount);
    ASSERT_TRUE(VxComputeMaxRgbStatistics(*frame.planes(), 8, 8, VxPixelFormatYUV420P10LE, maxima, percentiles, knee,
        reinterpret_cast<std::uint8_t*>(bins.data()), int(bins.size() * sizeof(SVxMaxRgbBin))));
    for (const float maximum : maxima) {
        EXPECT_FALSE(std::isnan(maximum));
        EXPECT_LE(maximum, 1.0f);
    }
    // The value must saturate at the top; replacing a NaN with zero would pass the loop above but
    // fail here.
    EXPECT_FLOAT_EQ(maxima[2], 1.0f);
    EXPECT_FALSE(std::isnan(knee[0]) || std::isnan(knee[1]));
}

TEST_F(VxHdr10PlusMetadataTest, OtherFormatsAndMissingArgumentsAreRefused)
{
    const CTenBitFrame frame(8, 8, VxPixelFormatYUV420P10LE, black);
    // The buffers hold 4:2:0 chroma, half the rows that 4:2:2 needs, so the format has to be
    // refused before the planes are read.
    const std::string log
        = debugOutputOf([&] { EXPECT_FALSE(compute(frame, 8, 8, VxPixelFormatYUV422P10LE, nullptr)); });
    EXPECT_NE(log.find("Calculate maxscl and distribution_maxrgb failed"), std::string::npos);
    EXPECT_FALSE(compute(frame, 8, 8, VxPixelFormatYUV420P, nullptr));
    EXPECT_FALSE(compute(frame, 0, 8, VxPixelFormatYUV420P10LE, nullptr));
    EXPECT_FALSE(
        VxComputeHdr10PlusMetadata(nullptr, 8, 8, VxPixelFormatYUV420P10LE, nullptr, &metadata, &newScene, &histogram));
    // Missing metadata is an error, whereas the null detector passed here is allowed, as the
    // layout test shows.
    EXPECT_FALSE(VxComputeHdr10PlusMetadata(
        frame.planes(), 8, 8, VxPixelFormatYUV420P10LE, nullptr, nullptr, &newScene, &histogram));
}

TEST_F(VxHdr10PlusMetadataTest, ScenesChangeWhenAQuadrantStopsCorrelating)
{
    const CTenBitFrame first(64, 32, VxPixelFormatYUV420P10LE, split);
    // Mirroring swaps the bright and dark halves but leaves 32 columns of each, so a histogram of
    // the whole picture would be unchanged. Only a comparison by region can notice this cut.
    const CTenBitFrame mirrored(
        64, 32, VxPixelFormatYUV420P10LE, [](int plane, int x, int y) { return split(plane, 63 - x, y); });
    CVxHdr10PlusSceneDetector detector(0.8f);
    ASSERT_TRUE(compute(first, 64, 32, VxPixelFormatYUV420P10LE, &detector));
    EXPECT_TRUE(newScene);
    ASSERT_TRUE(compute(first, 64, 32, VxPixelFormatYUV420P10LE, &detector));
    EXPECT_FALSE(newScene);
    // Cleared by hand so that the 1 expected below must have been written by the next call and not
    // left over from an earlier one.
    metadata.params[0].tone_mapping_flag = 0;
    ASSERT_TRUE(compute(mirrored, 64, 32, VxPixelFormatYUV420P10LE, &detector));
    EXPECT_TRUE(newScene);
    EXPECT_EQ(metadata.params[0].tone_mapping_flag, 1);
}

TEST(VxHistogramCorrelationTest, FlatHistogramsCorrelateAsOne)
{
    // A flat histogram has zero variance, which would make the usual correlation formula 0 / 0.
    // The function is expected to return 1 for it, even against a rising histogram.
    std::vector<std::uint32_t> flat(1024, 5);
    std::vector<std::uint32_t> rising(1024);
    std::vector<std::uint32_t> falling(1024);
    for (std::uint32_t i = 0; i < 1024; ++i) {
        rising[i] = i;
        falling[i] = 1023 - i;
    }
    EXPECT_DOUBLE_EQ(VxHistogramCorrelation(flat.data(), rising.data(), 1024), 1.0);
    EXPECT_DOUBLE_EQ(VxHistogramCorrelation(rising.data(), rising.data(), 1024), 1.0);
    // Falling is 1023 minus rising, an exact inverse, so only rounding separates the result from
    // -1.
    EXPECT_NEAR(VxHistogramCorrelation(rising.data(), falling.data(), 1024), -1.0, 1e-12);
}

TEST(VxMasteringLuminanceTest, DefaultsToAThousandNits)
{
    SVxMasteringLuminance luminance;
    VxInitMasteringLuminance(&luminance);
    EXPECT_EQ(luminance.maximum, 1000.0f);
    // The f suffix matters: 0.001 as a double isn't equal to the nearest float, and the exact
    // comparison would fail.
    EXPECT_EQ(luminance.minimum, 0.001f);
    EXPECT_EQ(luminance.third, 1000.0f);
}

} // namespace
