// "motion tile" on llvmpipe against a CPU model of its tiling: the identity at its defaults, a centre
// moved in pixels from the picture's middle, repeated and mirrored tiles, the phase of every other
// column or row, and the canvas sizes.
#include "WarpReference.h"

#include "IVxVideoFrame.h"

#include <gtest/gtest.h>

namespace {

using CVxMotionTileTest = GpuEffectTest;

// The centre is in pixels from the picture's middle, the tile sizes are percentages of the picture
// and the phase is in degrees, 360 being one whole tile. With horizontal set, alternate rows of
// tiles slide sideways; otherwise alternate columns slide up or down.
struct STileCase {
    float centreX, centreY;
    float tileWidth, tileHeight;
    float phase;
    bool mirror;
    bool horizontal;
};

} // namespace

TEST_F(CVxMotionTileTest, TheDefaultsLeaveThePictureAndAMovedCentreShiftsItByThosePixels)
{
    const CVxComPtr<IVxVideoEffect> tile = CreateEffect("motion tile");
    const SCpuImage picture = WarpPicture();
    // Whole pixels right and down: the tiles repeat, so the picture wraps round.
    const struct {
        int right, down;
    } cases[] = { { 0, 0 }, { 12, 0 }, { 0, 8 }, { -6, 4 } };
    for (const auto& c : cases) {
        // New settings for each case, so that the first one really runs on the effect's defaults;
        // reused settings would carry over the centre of an earlier case.
        const CVxComPtr<IVxEffectSettings> settings = CreateSettings(tile.get());
        // The zero case skips the setters on purpose: it tests the untouched defaults, not
        // explicit zeros.
        if (c.right != 0 || c.down != 0) {
            settings->SetFloatParam(100, c.right);
            settings->SetFloatParam(200, c.down);
        }
        // Moving the picture right means reading further left. For a shift of 12 in a picture 48
        // wide, output column 12 shows column 0, and column 0 asks for -12, which wraps to 36.
        const SCpuImage expected = SCpuImage::Generate(picture.width, picture.height, [&](int x, int y) {
            return picture.at(WrappedIndex(x - c.right, picture.width, EWrap::Repeat),
                WrappedIndex(y - c.down, picture.height, EWrap::Repeat));
        });
        for (ETestRows rows : { ETestRows::Uploaded, ETestRows::Rendered }) {
            SCOPED_TRACE(::testing::Message() << "right " << c.right << " down " << c.down << " rows " << int(rows));
            const CVxComPtr<IVxVideoFrame> input = FrameOf(picture, rows);
            VxResult result = VxResultFailure;
            const CVxComPtr<IVxVideoFrame> output = RenderNew(tile.get(), { input.get() }, settings.get(), &result);
            ASSERT_EQ(result, VxResultSuccess);
            EXPECT_EQ(PixelsApart(Read(output.get()), expected, 0.02f), 0);
        }
    }
}

TEST_F(CVxMotionTileTest, TilesFollowTheCentreSizesAndPhase)
{
    const CVxComPtr<IVxVideoEffect> tile = CreateEffect("motion tile");
    const CVxComPtr<IVxEffectSettings> settings = CreateSettings(tile.get());
    const SCpuImage picture = WarpPicture();
    // The first row is the identity. The second and third differ only in mirroring, and the last
    // two move the phase along different axes, so a failure points to one feature.
    const STileCase cases[] = {
        { 0, 0, 100, 100, 0, false, false },
        { -14, -11, 50, 25, 0, false, false },
        { -14, -11, 50, 25, 0, true, false },
        { 0, 0, 50, 50, 180, false, false },
        { 0, 0, 50, 50, 90, true, true },
    };
    // Each round sets all seven parameters, because the settings object is shared and any value
    // left out would come from the row before.
    for (const STileCase& c : cases) {
        settings->SetFloatParam(100, c.centreX);
        settings->SetFloatParam(200, c.centreY);
        settings->SetFloatParam(300, c.tileWidth);
        settings->SetFloatParam(400, c.tileHeight);
        settings->SetFloatParam(800, c.phase);
        settings->SetBooleanParam(700, c.mirror);
        settings->SetBooleanParam(900, c.horizontal);
        for (ETestRows rows : { ETestRows::Uploaded, ETestRows::Rendered }) {
            SCOPED_TRACE(::testing::Message()
                << "tile " << c.tileWidth << " phase " << c.phase << " mirror " << c.mirror << " rows " << int(rows));
            const bool rendered = rows == ETestRows::Rendered;
            const float down = 0.5f + c.centreY / 32.0f;
            // Pixels become uv: -14 of 48 gives about 0.208 across, -11 of 32 gives about 0.156
            // down. In rendered rows the vertical axis runs the other way, so the centre becomes 1
            // - 0.156 = 0.844.
            const float centre[2] = { 0.5f + c.centreX / 48.0f, rendered ? 1 - down : down };
            // Degrees become a share of a tile: 180 is 0.5 and 90 is 0.25. The sign turns positive
            // only for a vertical slide in rendered rows, where the axis it moves along is
            // flipped; a sideways slide does not depend on the row order.
            const float phase = (c.horizontal || !rendered ? -1.0f : 1.0f) * c.phase / 360.0f;
            const SCpuImage expected = LookupReference(
                picture, rows,
                [&](Uv uv) {
                    // Tile coordinates: 0.5 is the middle of the centre tile and each whole number
                    // is a seam. At 50 percent they run twice as fast, so a quarter of the picture
                    // right of the centre is already 1.0, the next tile.
                    Uv t { ((uv[0] - 0.5f) - (centre[0] - 0.5f)) / (c.tileWidth / 100) + 0.5f,
                        ((uv[1] - 0.5f) - (centre[1] - 0.5f)) / (c.tileHeight / 100) + 0.5f };
                    // fmod keeps the sign of its input, so 2 is added before the second fmod. For
                    // -0.5 this gives 1.5, which marks tile -1 as odd; without it all tiles left
                    // of or above tile 0 would count as even.
                    const auto odd = [](float value) { return std::fmod(std::fmod(value, 2.0f) + 2.0f, 2.0f) >= 1.0f; };
                    if (c.horizontal)
                        t[0] += odd(t[1]) ? phase : 0.0f;
                    else
                        t[1] += odd(t[0]) ? phase : 0.0f;
                    return t;
                },
                c.mirror ? EWrap::Mirror : EWrap::Repeat, c.mirror ? EWrap::Mirror : EWrap::Repeat);
            const CVxComPtr<IVxVideoFrame> input = FrameOf(picture, rows);
            VxResult result = VxResultFailure;
            const CVxComPtr<IVxVideoFrame> output = RenderNew(tile.get(), { input.get() }, settings.get(), &result);
            ASSERT_EQ(result, VxResultSuccess);
            // Tile seams fall between texels differently on the CPU and the GPU: compare the tiles' insides.
            const SCpuImage actual = Read(output.get());
            // Counts colour channels, not pixels, and leaves alpha out. The limit is one twentieth
            // of the pixel count: for 48 by 32 that is 76 of 4608 channels.
            int wrong = 0;
            for (std::size_t i = 0; i < actual.pixels.size(); ++i) {
                for (std::size_t ch = 0; ch < 3; ++ch)
                    wrong += std::fabs(actual.pixels[i][ch] - expected.pixels[i][ch]) > 0.03f ? 1 : 0;
            }
            EXPECT_LE(wrong, int(actual.pixels.size() / 20));
        }
    }
}

TEST_F(CVxMotionTileTest, TheCanvasIsAShareOfTheInputAboutItsCentre)
{
    const CVxComPtr<IVxVideoEffect> tile = CreateEffect("motion tile");
    const CVxComPtr<IVxEffectSettings> settings = CreateSettings(tile.get());
    // Sizes are percentages of the frame's own pixels: 200 percent of 40 is 80, 300 percent of 20
    // is 60. The last row repeats the second with a proxy of 1/2 and expects the same size, so the
    // proxy must not scale the canvas again.
    const struct {
        double width, height;
        SVxRational proxy;
        std::uint32_t expectedWidth, expectedHeight;
    } cases[] = {
        { 100, 100, { 1, 1 }, 40, 20 },
        { 200, 100, { 1, 1 }, 80, 20 },
        { 50, 300, { 1, 1 }, 20, 60 },
        { 200, 100, { 1, 2 }, 80, 20 },
    };
    for (const auto& c : cases) {
        settings->SetFloatParam(500, c.width);
        settings->SetFloatParam(600, c.height);
        const CVxComPtr<IVxVideoFrame> input = NewFrame(false, { 40, 20, 6, -4 }, c.proxy);
        const SVxImagePosition position = OutputPosition(tile.get(), settings.get(), input.get());
        EXPECT_EQ(position.width, c.expectedWidth) << c.width;
        EXPECT_EQ(position.height, c.expectedHeight) << c.height;
        // The canvas grows or shrinks evenly on both sides, so the input's off-zero centre has to
        // come back unchanged for every size.
        EXPECT_EQ(position.centerX, 6);
        EXPECT_EQ(position.centerY, -4);
    }
}
