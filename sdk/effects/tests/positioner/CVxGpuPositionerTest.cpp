// "gpu_positioner" on llvmpipe: a clip of the output's geometry lands 1:1, a smaller one is fitted
// into a colour, a near-aspect one covers the output unless the exact fit is kept, and the blurred
// background fills what the fitted clip leaves free.
#include "PositionerTestFixtures.h"

#include <gtest/gtest.h>

namespace {

// Red climbs with x and green with y, so a shifted, mirrored or transposed picture shows. The
// division is done in integers: a width of 10 gives reds of 20, 40 up to 200 out of 255. Neither
// channel drops below 20, which the blur test's brightness check relies on.
SCpuImage PositionerSource(int width, int height)
{
    return SCpuImage::Generate(width, height, [&](int x, int y) {
        return RgbaF { float(20 + x * 200 / width) / 255.0f, float(20 + y * 200 / height) / 255.0f, 0.5f, 1 };
    });
}

// Wraps each pixel in a 1x1 image so that ImagesNear applies its tolerance per pixel, and counts
// those within 2/255 of the colour.
int CountPixels(const SCpuImage& image, const RgbaF& color)
{
    int count = 0;
    for (const RgbaF& pixel : image.pixels)
        count += ImagesNear(SCpuImage(1, 1, pixel), SCpuImage(1, 1, color), 2.0f / 255) ? 1 : 0;
    return count;
}

} // namespace

class CVxGpuPositionerTest : public GpuPositionerTest { };

TEST_F(CVxGpuPositionerTest, AClipOfTheOutputsGeometryLandsOneToOne)
{
    const SCpuImage picture = PositionerSource(10, 6);
    const CVxComPtr<IVxVideoFrame> input = FrameOf(picture, ETestRows::Rendered);
    const CVxComPtr<IVxVideoFrame> output = NewFrame(false, { 10, 6, 0, 0 });
    EXPECT_TRUE(ImagesNear(Position(input.get(), output.get()), picture, 1.0f / 255));
}

TEST_F(CVxGpuPositionerTest, ASmallerClipIsFittedIntoTheBackgroundColour)
{
    const SCpuImage picture = PositionerSource(4, 2);
    const float color[4] = { 0.2f, 0.4f, 1.0f, 0.5f };
    // The colour is set with straight alpha, while the expected background below is premultiplied:
    // 0.2, 0.4, 1.0 at alpha 0.5 become 0.1, 0.2, 0.5.
    settings->SetColorParam(1400, color);
    const CVxComPtr<IVxVideoFrame> input = FrameOf(picture);
    const CVxComPtr<IVxVideoFrame> output = NewFrame(false, { 8, 8, 0, 0 });
    const RgbaF background { 0.1f, 0.2f, 0.5f, 0.5f };
    const SCpuImage expected = SCpuImage::Generate(8, 8, [&](int x, int y) {
        // The 4x2 clip doubles to 8x4, which centred in 8 rows takes rows 2 to 5.
        if (y < 2 || y >= 6)
            return background;
        return picture.Bilinear((float(x) + 0.5f) / 8, (float(y - 2) + 0.5f) / 4);
    });
    EXPECT_TRUE(ImagesNear(Position(input.get(), output.get()), expected, 2.0f / 255));
}

TEST_F(CVxGpuPositionerTest, ANearAspectClipCoversTheOutputUnlessTheExactFitIsKept)
{
    const RgbaF red { 1, 0, 0, 1 };
    settings->SetColorParam(1400, red.data());
    // 32x18 fits 160x92 at scale 5 as 160x90, leaving two rows of red. Covering needs 92/18, about
    // 5.11, and overhangs the sides instead. The source's blue of 0.5 keeps its own pixels from
    // being counted as red.
    const CVxComPtr<IVxVideoFrame> input = FrameOf(PositionerSource(32, 18));
    for (const bool keep : { false, true }) {
        settings->SetBooleanParam(4200, keep);
        const CVxComPtr<IVxVideoFrame> output = NewFrame(false, { 160, 92, 0, 0 });
        const int uncovered = CountPixels(Position(input.get(), output.get()), red);
        if (keep)
            EXPECT_GT(uncovered, 0);
        else
            EXPECT_EQ(uncovered, 0);
    }
}

TEST_F(CVxGpuPositionerTest, TheBlurredBackgroundFillsWhatTheFittedClipLeavesFree)
{
    const SCpuImage picture = PositionerSource(8, 4);
    const CVxComPtr<IVxVideoFrame> input = FrameOf(picture, ETestRows::Rendered);
    settings->SetMenuParam(1300, 1);
    // The radii lie on either side of 1, where the checks below switch from a blur to an empty
    // background.
    for (const double radius : { 8.0, 0.5 }) {
        SCOPED_TRACE(radius);
        settings->SetFloatParam(1500, radius);
        const CVxComPtr<IVxVideoFrame> output = NewFrame(false, { 16, 16, 0, 0 });
        const SCpuImage drawn = Position(input.get(), output.get());
        // The clip itself, fitted to rows 4 to 11, lies over the background.
        SCpuImage middle(16, 8);
        SCpuImage expectedMiddle = SCpuImage::Generate(
            16, 8, [&](int x, int y) { return picture.Bilinear((float(x) + 0.5f) / 16, (float(y) + 0.5f) / 8); });
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 16; ++x)
                middle.at(x, y) = drawn.at(x, y + 4);
        }
        EXPECT_TRUE(ImagesNear(middle, expectedMiddle, 2.0f / 255));
        // Above and below: an opaque blur of the clip, or nothing below the blur's least radius.
        for (const int y : { 0, 15 }) {
            // Rows 0 and 15 are the outermost ones, clear of the fitted clip.
            for (int x = 0; x < 16; ++x) {
                const RgbaF& pixel = drawn.at(x, y);
                if (radius >= 1) {
                    EXPECT_NEAR(pixel[3], 1.0f, 2.0f / 255) << x << "," << y;
                    // Opaque black would pass the alpha check alone. A blur of this clip keeps red
                    // plus green at 40/255 or more, about 0.157, so 0.1 leaves some room.
                    EXPECT_GT(pixel[0] + pixel[1], 0.1f) << x << "," << y;
                } else {
                    // The tolerance is 0: the pixel has to be exactly transparent black.
                    EXPECT_TRUE(ImagesNear(SCpuImage(1, 1, pixel), SCpuImage(1, 1, { 0, 0, 0, 0 }), 0))
                        << x << "," << y;
                }
            }
        }
    }
}
