/*
 * Checks the CMnKernels layout, scaling and divisor helpers against index formulas written out in
 * the tests. In the C4 layout, channels are grouped in fours: each plane holds one 4-float unit
 * per pixel, and unused lanes of the last plane are zero. Layout conversions are checked element
 * by element and then reversed, so an error that cancels itself in the round trip still shows in
 * the forward check.
 */
#include "CMnKernels.h"
#include "SeededValues.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

TEST(CMnLayoutKernelsTest, InterleavedPixelsPackIntoLanes)
{
    const float rgb[6] = { 1, 2, 3, 4, 5, 6 };
    float packed[8];
    CMnKernels::packNhwcToC4(packed, rgb, 2, 3);
    EXPECT_EQ(std::vector<float>(packed, packed + 8), (std::vector<float> { 1, 2, 3, 0, 4, 5, 6, 0 }));
    // The counts lie below, on and above multiples of 4, so the last plane is partly filled for 1,
    // 3, 5 and 10 channels; 10 channels take 12 lanes.
    for (std::size_t channels : { 1, 3, 4, 5, 8, 10 }) {
        const std::size_t plane = 4;
        const std::vector<float> nhwc = seededFloats(plane * channels, static_cast<unsigned>(channels));
        // The -1 fill shows a padding lane that the packer leaves unwritten, since 0 is expected
        // there.
        std::vector<float> c4((channels + 3) / 4 * 4 * plane, -1.0f);
        CMnKernels::packNhwcToC4(c4.data(), nhwc.data(), plane, channels);
        for (std::size_t j = 0; j < plane; ++j) {
            for (std::size_t c = 0; c < (channels + 3) / 4 * 4; ++c)
                EXPECT_EQ(c4[((c / 4) * plane + j) * 4 + c % 4], c < channels ? nhwc[j * channels + c] : 0.0f);
        }
        std::vector<float> back(nhwc.size(), -1.0f);
        CMnKernels::unpackC4ToNhwc(back.data(), c4.data(), plane, channels);
        EXPECT_EQ(back, nhwc) << channels;
    }
}

TEST(CMnLayoutKernelsTest, PlanarAndInterleavedTransposeEachBatch)
{
    const std::size_t batch = 2;
    const std::size_t channels = 3;
    const std::size_t plane = 5;
    const std::vector<float> nchw = seededFloats(batch * channels * plane, 21);
    std::vector<float> nhwc(nchw.size());
    // The source comes first here, while packNhwcToC4 and unpackC4ToNhwc take the destination
    // first.
    CMnKernels::nchwToNhwc(nchw.data(), nhwc.data(), batch, channels, plane);
    for (std::size_t b = 0; b < batch; ++b) {
        for (std::size_t c = 0; c < channels; ++c) {
            for (std::size_t j = 0; j < plane; ++j)
                EXPECT_EQ(nhwc[(b * plane + j) * channels + c], nchw[(b * channels + c) * plane + j]);
        }
    }
    std::vector<float> back(nchw.size());
    CMnKernels::nhwcToNchw(nhwc.data(), back.data(), batch, channels, plane);
    EXPECT_EQ(back, nchw);
}

TEST(CMnLayoutKernelsTest, ScalingAndBiasKernelsUseOneUnitPerPlane)
{
    const std::size_t plane = 3;
    const std::size_t planes = 2;
    const std::vector<float> src = seededFloats(plane * planes * 4, 22, -10.0f, 10.0f);
    const std::vector<float> bias = seededFloats(planes * 4, 23);
    const std::vector<float> scale = seededFloats(planes * 4, 24);
    // Finds the table entry for float i: with plane 3, float 17 is in plane 1, lane 1, so it uses
    // entry 5.
    auto unitOf = [&](const std::vector<float>& table, std::size_t i) { return table[(i / (plane * 4)) * 4 + i % 4]; };

    std::vector<float> out(src.size());
    CMnKernels::scaleAndBiasC4(out.data(), src.data(), bias.data(), scale.data(), plane, planes);
    for (std::size_t i = 0; i < src.size(); ++i)
        EXPECT_EQ(out[i], src[i] * unitOf(scale, i) + unitOf(bias, i));

    // The expected value uses post[1] as the factor on the bias and post[2] and post[3] as the
    // clamp bounds.
    const float post[4] = { 1.0f, 0.5f, -3.0f, 4.0f };
    // Strides count floats: each plane writes 12 and leaves a gap of 8, which must keep its 77.
    const std::size_t dstStride = plane * 4 + 8;
    std::vector<float> strided(planes * dstStride, 77.0f);
    CMnKernels::addBiasWithPost(strided.data(), src.data(), bias.data(), plane, dstStride, plane * 4, planes, post);
    for (std::size_t p = 0; p < planes; ++p) {
        for (std::size_t j = 0; j < plane * 4; ++j) {
            const std::size_t i = p * plane * 4 + j;
            EXPECT_EQ(strided[p * dstStride + j], std::clamp(src[i] + unitOf(bias, i) * 0.5f, -3.0f, 4.0f));
        }
        EXPECT_EQ(strided[p * dstStride + plane * 4], 77.0f) << "between planes";
    }

    // The addend precedes the factor, and the size counts floats, not units.
    CMnKernels::scaleAndAdd(out.data(), src.data(), 1.5f, -2.0f, src.size());
    for (std::size_t i = 0; i < src.size(); ++i)
        EXPECT_EQ(out[i], src[i] * -2.0f + 1.5f);
}

TEST(CMnLayoutKernelsTest, UnitDivisors)
{
    // Each expected value is the smallest k for which 4 * k is a multiple of the input: 6 gives 3,
    // because 12 is the first multiple of 4 that 6 divides.
    const int cases[][2] = { { 8, 2 }, { 6, 3 }, { 7, 7 }, { 5, 5 }, { 4, 1 }, { 2, 1 }, { 1, 1 }, { 12, 3 } };
    for (const auto& c : cases)
        EXPECT_EQ(CMnKernels::unitDivisor(c[0]), c[1]) << c[0];
}

} // namespace
