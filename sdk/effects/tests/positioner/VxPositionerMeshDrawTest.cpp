// The positioner's transform draw on llvmpipe against CPU models: the picture keeps its place 1:1,
// fits with a colour around it, moves, turns, fades over the colour and is cut by a crop.
#include "PositionerTestFixtures.h"
#include "VxPositionerGeometry_p.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Red steps by 28 per column and green by 30 per row, so each pixel differs from its neighbours
// and a wrong turn or flip shows. The values stay within a byte for the sizes used here: at 8x6
// red ends at 216, green at 170 and blue falls to 60. A larger picture needs smaller steps.
SCpuImage MeshSource(int width, int height)
{
    return SCpuImage::Generate(width, height, [](int x, int y) {
        return RgbaF { float(20 + x * 28) / 255.0f, float(20 + y * 30) / 255.0f, float(200 - x * y * 4) / 255.0f, 1 };
    });
}

// Source-over blending for premultiplied colours: opacity scales the top's colour and alpha alike,
// and the bottom keeps what the top's alpha leaves. The loop includes alpha, so an opaque bottom
// stays opaque.
RgbaF Over(const RgbaF& top, float opacity, const RgbaF& bottom)
{
    RgbaF result {};
    for (std::size_t c = 0; c < 4; ++c)
        result[c] = top[c] * opacity + bottom[c] * (1 - top[3] * opacity);
    return result;
}

} // namespace

class VxPositionerMeshDrawTest : public PositionerDrawTest { };

TEST_F(VxPositionerMeshDrawTest, AnUntransformedClipLandsOneToOne)
{
    const SCpuImage picture = MeshSource(8, 6);
    // Both row orders have to give the same upright picture.
    for (const ETestRows rows : { ETestRows::Uploaded, ETestRows::Rendered }) {
        const CVxComPtr<IVxVideoFrame> source = FrameOf(picture, rows);
        const CVxComPtr<IVxVideoFrame> output = NewFrame(false, { 8, 6, 0, 0 });
        EXPECT_TRUE(ImagesNear(Drawn({}, source.get(), output.get()), picture, 1.0f / 255));
    }
}

TEST_F(VxPositionerMeshDrawTest, AFittedClipSitsInTheColourOfTheBackground)
{
    const SCpuImage picture = MeshSource(4, 2);
    const CVxComPtr<IVxVideoFrame> source = FrameOf(picture);
    const CVxComPtr<IVxVideoFrame> output = NewFrame(false, { 8, 8, 0, 0 });
    // The rectangles are centred on the origin with y upwards. The fit is min(8/4, 8/2) = 2 with
    // no shift, so copying the two scales is enough.
    const SVxPositionerImageScale fit
        = VxPositionerFillScale({ -2, 1, 2, -1 }, false, { -4, 4, 4, -4 }, SVxPositionerFill { 1, 0, 0 });
    SVxPositionerDraw draw;
    draw.image.scaleX = fit.scaleX;
    draw.image.scaleY = fit.scaleY;
    draw.fillWithColor = true;
    draw.color = { 0.2f, 0.4f, 1.0f, 0.5f };
    // The draw's colour multiplied by its alpha of 0.5.
    const RgbaF background { 0.1f, 0.2f, 0.5f, 0.5f };
    const SCpuImage expected = SCpuImage::Generate(8, 8, [&](int x, int y) {
        if (y < 2 || y >= 6)
            return background;
        // The clip is opaque, so at opacity 1 nothing of the background shows through it.
        return Over(picture.Bilinear((float(x) + 0.5f) / 8, (float(y - 2) + 0.5f) / 4), 1, background);
    });
    EXPECT_TRUE(ImagesNear(Drawn(draw, source.get(), output.get()), expected, 2.0f / 255));
}

TEST_F(VxPositionerMeshDrawTest, TheClipTransformMovesTurnsFadesAndCrops)
{
    // A square picture still fills the square output after a quarter turn, so no colour is
    // expected in that case.
    const SCpuImage picture = MeshSource(6, 6);
    const RgbaF green { 0, 1, 0, 1 };
    const struct {
        const char* what;
        SVxPositionerTransform clip;
        // The picture's pixel at an output pixel, or none.
        bool (*from)(int x, int y, int* sx, int* sy);
    } cases[] = {
        { "moved right by 2",
            [] {
                SVxPositionerTransform t;
                t.translateX = 2;
                return t;
            }(),
            [](int x, int y, int* sx, int* sy) {
                *sx = x - 2;
                *sy = y;
                // For the first two columns sx is negative, and returning false keeps it from
                // being used.
                return x >= 2;
            } },
        { "turned a quarter",
            [] {
                SVxPositionerTransform t;
                t.rotation = 90;
                return t;
            }(),
            // Counter-clockwise in the picture's y-up coordinates: output (X, Y) shows (Y, -X).
            [](int x, int y, int* sx, int* sy) {
                *sx = 5 - y;
                *sy = x;
                // Output (0, 0) takes picture (5, 0): the top right corner has moved to the top
                // left.
                return true;
            } },
        { "left half kept",
            [] {
                SVxPositionerTransform t;
                // Left, top, right and bottom run from -1 to 1 across the output, so a right edge
                // of 0 cuts at column 3 of 6.
                t.crop = { -1, 1, 0, -1 };
                return t;
            }(),
            [](int x, int y, int* sx, int* sy) {
                *sx = x;
                *sy = y;
                return x < 3;
            } },
        // The crop's top and bottom count upwards: the lower two thirds are kept.
        { "lower part kept",
            [] {
                SVxPositionerTransform t;
                // The top edge lies (1 - 0.34) / 2 * 6 = 1.98 rows down, just short of row 2, so
                // rows 0 and 1 show the colour.
                t.crop = { -1, 0.34f, 1, -1 };
                return t;
            }(),
            [](int x, int y, int* sx, int* sy) {
                *sx = x;
                *sy = y;
                return y >= 2;
            } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const CVxComPtr<IVxVideoFrame> source = FrameOf(picture, ETestRows::Rendered);
        const CVxComPtr<IVxVideoFrame> output = NewFrame(false, { 6, 6, 0, 0 });
        SVxPositionerDraw draw;
        draw.clip = c.clip;
        draw.fillWithColor = true;
        draw.color = green;
        const SCpuImage expected = SCpuImage::Generate(6, 6, [&](int x, int y) {
            int sx = 0;
            int sy = 0;
            // from has to run first: it fills sx and sy, and its result guards the lookup in the
            // picture.
            return c.from(x, y, &sx, &sy) ? picture.at(sx, sy) : green;
        });
        EXPECT_TRUE(ImagesNear(Drawn(draw, source.get(), output.get()), expected, 2.0f / 255));
    }

    // Half opacity over the colour.
    const CVxComPtr<IVxVideoFrame> source = FrameOf(picture);
    const CVxComPtr<IVxVideoFrame> output = NewFrame(false, { 6, 6, 0, 0 });
    SVxPositionerDraw faded;
    faded.clip.opacity = 0.5f;
    faded.fillWithColor = true;
    faded.color = green;
    // At pixel (0, 0) the picture's green of 20/255 gives 0.039 + 0.5 = 0.539, and alpha comes to
    // 0.5 + 0.5 = 1.
    const SCpuImage expected
        = SCpuImage::Generate(6, 6, [&](int x, int y) { return Over(picture.at(x, y), 0.5f, green); });
    EXPECT_TRUE(ImagesNear(Drawn(faded, source.get(), output.get()), expected, 2.0f / 255));
}
