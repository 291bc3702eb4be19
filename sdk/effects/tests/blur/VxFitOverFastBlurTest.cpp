// A clip frame of another shape fitted into the timeline's geometry over a blurred, filled copy of
// itself: the framework's resizer and compositor with the fast blur.
#include "GpuEffectTest.h"
#include "VxFrameFitting.h"
#include "VxPixelFormat.h"

#include <gtest/gtest.h>

namespace {

using VxFitOverFastBlurTest = GpuEffectTest;

} // namespace

TEST_F(VxFitOverFastBlurTest, AFourByThreeClipLiesOverItsBlurredFilledCopyBehindADarkMargin)
{
    for (const bool halfFloat : { false, true }) {
        SCOPED_TRACE(halfFloat ? "half-float" : "8-bit");
        // One colour, so that its blurred copy is the same colour.
        const RgbaF colour = { 0.8f, 0.4f, 0.2f, 1.0f };
        const auto source = FrameOf(SCpuImage(12, 9, colour), ETestRows::Uploaded, halfFloat);
        SVxTargetGeometry target;
        target.width = 16;
        target.height = 9;
        target.halfFloat = halfFloat ? 1 : 0;
        SVxFitOptions options;
        options.backgroundMode = 1;
        IVxVideoFrame* made = nullptr;
        ASSERT_EQ(
            FitVideoFrameToGeometry(source.get(), target, manager.get(), allocator.get(), false, options, &made, false),
            VxResultSuccess);
        const CVxComPtr<IVxVideoFrame> fitted(made);
        EXPECT_EQ(fitted->GetPixelFormat(), halfFloat ? VxPixelFormatTextureRGBA16F : VxPixelFormatTextureRGBA8);
        const SCpuImage picture = Read(fitted.get());
        ASSERT_EQ(picture.width, 16);
        ASSERT_EQ(picture.height, 9);
        for (int y = 0; y < 9; ++y) {
            // The bars: the copy under the fitted frame's 20 % black margin.
            for (const int x : { 0, 1, 14, 15 }) {
                for (std::size_t c = 0; c < 3; ++c)
                    EXPECT_NEAR(picture.at(x, y)[c], colour[c] * 0.8f, 3.0f / 255) << x << "," << y;
                EXPECT_NEAR(picture.at(x, y)[3], 1.0f, 1.0f / 255) << x << "," << y;
            }
            for (int x = 3; x < 13; ++x) {
                for (std::size_t c = 0; c < 4; ++c)
                    EXPECT_NEAR(picture.at(x, y)[c], colour[c], 2.0f / 255) << x << "," << y;
            }
        }
    }
}
