// "xy derivative" on llvmpipe against a CPU reference of its Sobel structure tensor.
#include "GpuEffectTest.h"
#include "IVxVideoFrame.h"
#include "SVxImagePosition.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using CVxXYDerivativeTest = GpuEffectTest;

// The tensor of an 8-bit output: the two products that may be negative or above 1 clamped.
SCpuImage Tensor(const SCpuImage& picture)
{
    return SCpuImage::Generate(picture.width, picture.height, [&](int x, int y) {
        const auto at = [&](int dx, int dy) { return picture.clamped(x + dx, y + dy); };
        float e = 0;
        float f = 0;
        float g = 0;
        for (std::size_t c = 0; c < 3; ++c) {
            // Rows from the top: "up" is y - 1.
            const float gx = (at(1, -1)[c] - at(-1, -1)[c]) + 2 * (at(1, 0)[c] - at(-1, 0)[c])
                + (at(1, 1)[c] - at(-1, 1)[c]);
            const float gy = (at(-1, -1)[c] - at(-1, 1)[c]) + 2 * (at(0, -1)[c] - at(0, 1)[c])
                + (at(1, -1)[c] - at(1, 1)[c]);
            e += gx * gx;
            f += gx * gy;
            g += gy * gy;
        }
        return RgbaF { std::clamp(e, 0.0f, 1.0f), std::clamp(f, 0.0f, 1.0f), std::clamp((g + 1) / 2, 0.0f, 1.0f), 1.0f };
    });
}

} // namespace

TEST_F(CVxXYDerivativeTest, GradientProductsFollowThePictureInEitherRowOrder)
{
    const SCpuImage flat(12, 8, { 0.4f, 0.4f, 0.4f, 1.0f });
    const SCpuImage ramp = SCpuImage::Generate(12, 8, [](int x, int) {
        const float v = float(x * 8) / 255.0f;
        return RgbaF { v, v, v, 1.0f };
    });
    // Gradients in both directions with a positive product above the diagonal, a negative one below.
    const SCpuImage diagonal = SCpuImage::Generate(12, 8, [](int x, int y) {
        const float v = float(std::clamp(x * 9 - y * 6 + 60, 0, 255)) / 255.0f;
        const float w = float(std::clamp(x * 4 + y * 7, 0, 255)) / 255.0f;
        return RgbaF { v, w, 0.5f, 1.0f };
    });
    const CVxComPtr<IVxVideoEffect> effect = CreateEffect("xy derivative");
    for (const SCpuImage* picture : { &flat, &ramp, &diagonal }) {
        const SCpuImage expected = Tensor(*picture);
        for (const ETestRows rows : { ETestRows::Uploaded, ETestRows::Rendered }) {
            SCOPED_TRACE(::testing::Message() << "picture " << (picture - &flat) << " rows " << int(rows));
            const CVxComPtr<IVxVideoFrame> input = FrameOf(*picture, rows);
            VxResult result = VxResultFailure;
            const CVxComPtr<IVxVideoFrame> output = RenderNew(effect.get(), { input.get() }, nullptr, &result);
            ASSERT_EQ(result, VxResultSuccess);
            EXPECT_TRUE(ImagesNear(Read(output.get()), expected, 1.5f / 255));
        }
    }
    EXPECT_TRUE(ImagesNear(Tensor(flat), SCpuImage(12, 8, { 0.0f, 0.0f, 0.5f, 1.0f }), 0));
}

TEST_F(CVxXYDerivativeTest, AnInputSmallerThanTheOutputIsReadBetweenTexels)
{
    // A step 2 texels wide read into an output twice its size: the linear sampler spreads it, so
    // the horizontal product is non-zero over more than the nearest read's two columns.
    const SCpuImage step = SCpuImage::Generate(8, 4, [](int x, int) {
        const float v = x < 4 ? 0.0f : 1.0f;
        return RgbaF { v, v, v, 1.0f };
    });
    const CVxComPtr<IVxVideoEffect> effect = CreateEffect("xy derivative");
    const CVxComPtr<IVxVideoFrame> input = FrameOf(step);
    const CVxComPtr<IVxVideoFrame> output = NewFrame(false, SVxImagePosition { 16, 8, 0, 0 });
    IVxVideoFrame* inputs[] = { input.get() };
    ASSERT_EQ(effect->Render(inputs, 1, output.get(), nullptr, nullptr, 0), VxResultSuccess);
    const SCpuImage picture = Read(output.get());
    int edgeColumns = 0;
    for (int x = 0; x < 16; ++x)
        edgeColumns += picture.at(x, 4)[0] > 0.01f ? 1 : 0;
    EXPECT_GT(edgeColumns, 2);
    for (int x = 0; x < 16; ++x)
        EXPECT_NEAR(picture.at(x, 4)[2], 0.5f, 1.0f / 255) << x;
}
