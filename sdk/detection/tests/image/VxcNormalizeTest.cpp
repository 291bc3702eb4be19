#include "VxcNormalize.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

TEST(VxcNormalizeTest, PackedKernelsGiveRedGreenBlueWhateverTheByteOrder)
{
    const float mean[3] = { 0.0f, 10.3f, 20.0f };
    const float scale[3] = { 1.0f, 0.5f, 0.0078431f };
    struct SKernelCase {
        void (*kernel)(const std::uint8_t*, int, int, int, float*, const float*, const float*, EVxcPixelFloats);
        int bytes[3];
    };
    const SKernelCase cases[] = {
        { VxcNormalizeBgra, { 2, 1, 0 } },
        { VxcNormalizeRgba, { 0, 1, 2 } },
        { VxcNormalizeArgb, { 1, 2, 3 } },
    };
    // Widths around the four-pixel vector step, two rows with padded lines.
    for (int width = 1; width <= 13; ++width) {
        const int lineSize = width * 4 + 8;
        std::vector<std::uint8_t> plane(static_cast<std::size_t>(lineSize) * 2);
        for (std::size_t index = 0; index < plane.size(); ++index)
            plane[index] = static_cast<std::uint8_t>(index * 29 + 3);
        for (const SKernelCase& kernelCase : cases) {
            for (const EVxcPixelFloats layout : { EVxcPixelFloats::Channels, EVxcPixelFloats::Quads }) {
                const int stride = layout == EVxcPixelFloats::Quads ? 4 : 3;
                std::vector<float> out(static_cast<std::size_t>(width) * 2 * stride + 1, -1.0f);
                kernelCase.kernel(plane.data(), lineSize, width, 2, out.data(), mean, scale, layout);
                for (int y = 0; y < 2; ++y)
                    for (int x = 0; x < width; ++x) {
                        const float* pixel = &out[(y * width + x) * stride];
                        for (int channel = 0; channel < 3; ++channel)
                            ASSERT_EQ(pixel[channel],
                                (float(plane[y * lineSize + x * 4 + kernelCase.bytes[channel]]) - mean[channel])
                                    * scale[channel])
                                << width << " " << x << " " << channel << " " << stride;
                        if (stride == 4)
                            ASSERT_EQ(pixel[3], 0.0f) << width << " " << x;
                    }
                EXPECT_EQ(out.back(), -1.0f) << width << " " << stride;
            }
        }
    }
    const std::uint8_t pixel[4] = { 10, 20, 30, 255 };
    std::vector<float> bgra(3);
    const float zero[3] = {};
    const float one[3] = { 1.0f, 1.0f, 1.0f };
    VxcNormalizeBgra(pixel, 4, 1, 1, bgra.data(), zero, one);
    EXPECT_EQ(bgra, (std::vector<float> { 30.0f, 20.0f, 10.0f }));
}

TEST(VxcNormalizeTest, GreyVectorStepsMatchTheScalarFormulaAtEveryWidth)
{
    const float mean = 127.3f;
    const float scale = 0.0078431f;
    for (int width = 1; width <= 37; ++width) {
        const int lineSize = width + 3;
        std::vector<std::uint8_t> plane(static_cast<std::size_t>(lineSize) * 2);
        for (std::size_t index = 0; index < plane.size(); ++index)
            plane[index] = static_cast<std::uint8_t>(index * 37 + 11);
        for (const EVxcPixelFloats layout : { EVxcPixelFloats::Channels, EVxcPixelFloats::Quads }) {
            const int stride = layout == EVxcPixelFloats::Quads ? 4 : 1;
            std::vector<float> out(static_cast<std::size_t>(width) * 2 * stride + 1, -7.0f);
            VxcNormalizeGrey(plane.data(), lineSize, width, 2, out.data(), mean, scale, layout);
            for (int y = 0; y < 2; ++y)
                for (int x = 0; x < width; ++x) {
                    const float* pixel = &out[(y * width + x) * stride];
                    ASSERT_EQ(pixel[0], (float(plane[y * lineSize + x]) - mean) * scale) << width << " " << x;
                    for (int lane = 1; lane < stride; ++lane)
                        ASSERT_EQ(pixel[lane], 0.0f) << width << " " << x << " " << lane;
                }
            EXPECT_EQ(out.back(), -7.0f) << width << " " << stride;
        }
    }
}

TEST(VxcNormalizeTest, GreyKernelWritesNothingForNoRows)
{
    const std::uint8_t pixel = 9;
    float out = -1.0f;
    VxcNormalizeGrey(&pixel, 1, 1, 0, &out, 0.0f, 1.0f);
    EXPECT_EQ(out, -1.0f);
}

} // namespace
