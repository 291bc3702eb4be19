// The positioner's tiling on llvmpipe against a CPU model: the clip transform places one copy of the
// picture in output pixels, and the copies repeat, mirrored or not, over the whole output; a device
// without wrapping stretches the picture's edges instead.
#include "PositionerTestFixtures.h"
#include "VxPositionerTiling_p.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Red and green grow across and down while blue alternates, so a mirrored copy differs from a
// repeated one and an error of one texel is visible. The integer division keeps the gradients
// below 230 whatever the size.
SCpuImage TileSource(int width, int height)
{
    return SCpuImage::Generate(width, height, [&](int x, int y) {
        return RgbaF { float(30 + x * 200 / width) / 255.0f, float(30 + y * 200 / height) / 255.0f,
            float((x + y) % 2 ? 200 : 60) / 255.0f, 1 };
    });
}

// A texel index of a picture n texels across as the wrap mode finds it.
int WrapTexel(int i, int n, EVxPositionerTiling tiling, bool wraps)
{
    // Without wrapping the tiling mode has no influence: indices outside the picture take its edge
    // texel.
    if (!wraps)
        return std::clamp(i, 0, n - 1);
    // C++ remainders of negative numbers are not positive, so a full period of 2n is added before
    // the second remainder. With n = 8, index -1 becomes 15, which is texel 7 when repeated and
    // texel 0 when mirrored.
    const int k = ((i % (2 * n)) + 2 * n) % (2 * n);
    if (tiling == VxPositionerRepeatedTiling)
        return k % n;
    // The second half of the period runs backwards, so the edge texel appears twice in a row: with
    // n = 8, indices 7 and 8 both give 7.
    return k < n ? k : 2 * n - 1 - k;
}

// The tiled output: each output pixel centre taken back through the clip transform (output pixels,
// y up, origin at the centre) into the picture, which has the output's size.
SCpuImage TiledReference(const SCpuImage& picture, const SVxPositionerTransform& clip, EVxPositionerTiling tiling,
    bool wraps, const RgbaF& under)
{
    const float w = float(picture.width);
    const float h = float(picture.height);
    const float radians = clip.rotation * float(M_PI) / 180;
    return SCpuImage::Generate(picture.width, picture.height, [&](int x, int y) {
        // Undoes the transform in reverse order: translation and anchor come off, the turn is
        // reversed, the scale is divided out, and the anchor is added back. Scale and rotation
        // therefore act about the anchor, which itself stays put apart from the translation.
        const float px = float(x) + 0.5f - w / 2 - clip.anchorX - clip.translateX;
        const float py = h / 2 - float(y) - 0.5f - clip.anchorY - clip.translateY;
        const float rx = std::cos(radians) * px + std::sin(radians) * py;
        const float ry = -std::sin(radians) * px + std::cos(radians) * py;
        const float qx = rx / clip.scaleX + clip.anchorX;
        const float qy = ry / clip.scaleY + clip.anchorY;
        // Converts back to fractions of the picture with rows running down. Wrapping is applied to
        // each texel the filter reads, so a sample on a seam blends texels from both neighbouring
        // copies.
        const RgbaF sample = picture.Bilinear((qx + w / 2) / w, (h / 2 - qy) / h, [&](int tx, int ty) -> const RgbaF& {
            return picture.at(
                WrapTexel(tx, picture.width, tiling, wraps), WrapTexel(ty, picture.height, tiling, wraps));
        });
        RgbaF result {};
        for (std::size_t c = 0; c < 4; ++c)
            result[c] = sample[c] * clip.opacity + under[c] * (1 - sample[3] * clip.opacity);
        return result;
    });
}

// Sets one scale for both axes and leaves anchor and opacity at their defaults; tests that need
// others change the result.
SVxPositionerTransform TileTransform(float scale, float translateX, float translateY, float rotation)
{
    SVxPositionerTransform clip;
    clip.scaleX = clip.scaleY = scale;
    clip.translateX = translateX;
    clip.translateY = translateY;
    clip.rotation = rotation;
    return clip;
}

} // namespace

// Coordinates outside 0 to 1 are what the wrap mode turns into further copies. Halving takes the
// left edge to (0 - 0.5) / 0.5 + 0.5 = -0.5 and the right one to 1.5, so two pictures' width fits
// across the output.
TEST(VxPositionerTileCoordinatesTest, TheOutputCornersAreTakenBackIntoThePicture)
{
    const SVxPositionerTransform anchoredHalf = [] {
        SVxPositionerTransform clip = TileTransform(0.5f, 0, 0, 0);
        // The right edge of a 2:1 output.
        clip.anchorX = 8;
        return clip;
    }();
    const struct {
        const char* what;
        SVxPositionerTransform clip;
        float aspect;
        // Chooses which way the second coordinate runs: the output's top edge maps to 1 for
        // bottom-up rows and to 0 otherwise.
        bool bottomUp;
        // Top-left, bottom-left, top-right, bottom-right.
        std::array<CVxPointF, 4> expected;
    } cases[] = {
        { "untransformed", {}, 1, true, { { { 0, 1 }, { 0, 0 }, { 1, 1 }, { 1, 0 } } } },
        { "rows from the top", {}, 1, false, { { { 0, 0 }, { 0, 1 }, { 1, 0 }, { 1, 1 } } } },
        { "halved", TileTransform(0.5f, 0, 0, 0), 1, true,
            { { { -0.5f, 1.5f }, { -0.5f, -0.5f }, { 1.5f, 1.5f }, { 1.5f, -0.5f } } } },
        // A quarter of the output to the right shows the picture's left quarter at the centre.
        { "moved right", TileTransform(1, 4, 0, 0), 1, true,
            { { { -0.25f, 1 }, { -0.25f, 0 }, { 0.75f, 1 }, { 0.75f, 0 } } } },
        { "turned a quarter", TileTransform(1, 0, 0, 90), 1, true, { { { 1, 1 }, { 0, 1 }, { 1, 0 }, { 0, 0 } } } },
        // Scaled about the right edge of a 2:1 output, the picture keeps that edge.
        { "halved about the right edge", anchoredHalf, 2, true,
            { { { -1, 1.5f }, { -1, -0.5f }, { 1, 1.5f }, { 1, -0.5f } } } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The anchored case traced on the 16 pixel width: the left edge at -8 goes to (-8 - 8) /
        // 0.5 + 8 = -24, which is (-24 + 8) / 16 = -1 as a fraction, while the right edge at 8
        // stays at 1.
        const std::array<CVxPointF, 4> corners = VxPositionerTileCoordinates(c.clip, c.aspect, 16, 8, c.bottomUp);
        for (std::size_t i = 0; i < corners.size(); ++i) {
            EXPECT_NEAR(corners[i].x, c.expected[i].x, 1e-5) << i;
            EXPECT_NEAR(corners[i].y, c.expected[i].y, 1e-5) << i;
        }
    }
}

class VxPositionerTilingTest : public PositionerDrawTest {
protected:
    // Takes the draw by value, so filling in the frames leaves the caller's copy unchanged and its
    // clip can still be passed to the model.
    SCpuImage Tiled(
        SVxPositionerDraw draw, IVxVideoFrame* source, IVxVideoFrame* destination, EVxPositionerTiling tiling)
    {
        draw.source = source;
        draw.destination = destination;
        EXPECT_EQ(VxDrawTiledClip(gpu, manager.get(), draw, tiling), VxResultSuccess);
        return Read(destination);
    }
};

TEST_F(VxPositionerTilingTest, CopiesOfThePlacedPictureCoverTheOutput)
{
    // Half of 16 and half of 8: the anchor is the output's top-right corner, since the origin is
    // at the centre and y is up.
    const SVxPositionerTransform anchored = [] {
        SVxPositionerTransform clip = TileTransform(0.5f, 0, 0, 0);
        clip.anchorX = 8;
        clip.anchorY = 4;
        return clip;
    }();
    const struct {
        const char* what;
        EVxPositionerTiling tiling;
        SVxPositionerTransform clip;
    } cases[] = {
        { "repeated halves", VxPositionerRepeatedTiling, TileTransform(0.5f, 0, 0, 0) },
        { "mirrored halves", VxPositionerMirroredTiling, TileTransform(0.5f, 0, 0, 0) },
        { "repeated, moved by a fraction", VxPositionerRepeatedTiling, TileTransform(0.5f, 3.5f, -1.25f, 0) },
        { "mirrored, turned and moved", VxPositionerMirroredTiling, TileTransform(0.6f, 2, 1, 30) },
        { "mirrored about the top-right corner", VxPositionerMirroredTiling, anchored },
    };
    const SCpuImage picture = TileSource(16, 8);
    for (const auto& c : cases) {
        // The same picture is stored in both row orders and must give the same output, so a missed
        // or doubled flip fails one of the two.
        for (const ETestRows rows : { ETestRows::Uploaded, ETestRows::Rendered }) {
            SCOPED_TRACE(testing::Message() << c.what << (rows == ETestRows::Rendered ? ", bottom-up" : ""));
            const CVxComPtr<IVxVideoFrame> source = FrameOf(picture, rows);
            const CVxComPtr<IVxVideoFrame> output = NewFrame(false, { 16, 8, 0, 0 });
            SVxPositionerDraw draw;
            draw.clip = c.clip;
            EXPECT_TRUE(ImagesNear(Tiled(draw, source.get(), output.get(), c.tiling),
                TiledReference(picture, c.clip, c.tiling, true, { 0, 0, 0, 0 }), 3.0f / 255));
        }
    }
}

TEST_F(VxPositionerTilingTest, ATranslucentTileLiesOverTheBackgroundColour)
{
    // Premultiplied, with the right half at alpha 0.4, so each copy has an opaque part that hides
    // the background and a part that lets it through.
    const SCpuImage picture = SCpuImage::Generate(8, 8, [](int x, int y) {
        const float a = x < 4 ? 1.0f : 0.4f;
        return RgbaF { a * float(40 + 20 * y) / 255.0f, a * 0.5f, a * float(200 - 20 * x) / 255.0f, a };
    });
    const CVxComPtr<IVxVideoFrame> source = FrameOf(picture, ETestRows::Rendered, true);
    const CVxComPtr<IVxVideoFrame> output = NewFrame(true, { 8, 8, 0, 0 });
    SVxPositionerDraw draw;
    draw.clip = TileTransform(0.5f, 0, 0, 0);
    // In the translucent half the tile's alpha becomes 0.4 * 0.75 = 0.3, and 0.7 of the background
    // remains: the output alpha is 0.3 + 0.5 * 0.7 = 0.65.
    draw.clip.opacity = 0.75f;
    draw.fillWithColor = true;
    draw.color = { 0.2f, 0.6f, 1.0f, 0.5f };
    // The fill colour multiplied by its alpha of 0.5. The draw takes the straight colour, the
    // model the premultiplied one.
    const RgbaF under { 0.1f, 0.3f, 0.5f, 0.5f };
    EXPECT_TRUE(ImagesNear(Tiled(draw, source.get(), output.get(), VxPositionerRepeatedTiling),
        TiledReference(picture, draw.clip, VxPositionerRepeatedTiling, true, under), 3.0f / 255));
}

TEST_F(VxPositionerTilingTest, WithoutWrappingTheEdgesOfThePictureStretchOutwards)
{
    // Makes sure that the flag cleared below is really a change, so that the clamped result comes
    // from it.
    ASSERT_TRUE(device.tilingWrap);
    SVxPositionerDevice clamping = device;
    clamping.tilingWrap = false;
    ASSERT_TRUE(gpu.Init(*context, clamping));
    const SCpuImage picture = TileSource(8, 6);
    // Both modes are expected to give the same image here, as the model ignores the mode when it
    // does not wrap.
    for (const EVxPositionerTiling tiling : { VxPositionerMirroredTiling, VxPositionerRepeatedTiling }) {
        SCOPED_TRACE(tiling);
        const CVxComPtr<IVxVideoFrame> source = FrameOf(picture);
        const CVxComPtr<IVxVideoFrame> output = NewFrame(false, { 8, 6, 0, 0 });
        SVxPositionerDraw draw;
        // The picture shrinks to 4 x 3 pixels, covering x from 3 to 7 in the 8 pixel wide output;
        // the rest has to be filled from its edge texels.
        draw.clip = TileTransform(0.5f, 1, 0, 0);
        EXPECT_TRUE(ImagesNear(Tiled(draw, source.get(), output.get(), tiling),
            TiledReference(picture, draw.clip, tiling, false, { 0, 0, 0, 0 }), 3.0f / 255));
    }
}

class VxPositionerTilingEffectTest : public GpuPositionerTest { };

// The transform's values differ from one another, so two parameters read in the wrong order would
// place the tiles elsewhere and fail the comparison.
TEST_F(VxPositionerTilingEffectTest, TheClipsTransformPlacesTheTilesOverTheBackgroundColour)
{
    const SCpuImage picture = SCpuImage::Generate(16, 8, [](int x, int y) {
        const float a = y < 4 ? 1.0f : 0.5f;
        return RgbaF { a * float(40 + 10 * x) / 255.0f, a * float(200 - 20 * y) / 255.0f, a * 0.25f, a };
    });
    const float color[4] = { 0.2f, 0.6f, 1.0f, 0.5f };
    settings->SetColorParam(1400, color);
    settings->SetFloatParam(130, 0.5);
    settings->SetFloatParam(200, 0.25);
    settings->SetFloatParam(300, 10);
    settings->SetFloatParam(400, 2);
    settings->SetFloatParam(500, -1);
    settings->SetFloatParam(600, 3);
    settings->SetFloatParam(700, 1);
    settings->SetFloatParam(800, 0.8);
    // The placement entered through the settings above, written out for the model: scales 0.5 and
    // 0.25, 10 degrees, anchor (2, -1), translation (3, 1) and opacity 0.8. The two have to be
    // changed together.
    SVxPositionerTransform clip = TileTransform(0.5f, 3, 1, 10);
    clip.scaleY = 0.25f;
    clip.anchorX = 2;
    clip.anchorY = -1;
    clip.opacity = 0.8f;
    for (const EVxPositionerTiling tiling : { VxPositionerMirroredTiling, VxPositionerRepeatedTiling }) {
        SCOPED_TRACE(tiling);
        settings->SetMenuParam(1600, tiling);
        const CVxComPtr<IVxVideoFrame> input = FrameOf(picture, ETestRows::Rendered);
        const CVxComPtr<IVxVideoFrame> output = NewFrame(false, { 16, 8, 0, 0 });
        EXPECT_TRUE(ImagesNear(Position(input.get(), output.get()),
            TiledReference(picture, clip, tiling, true, { 0.1f, 0.3f, 0.5f, 0.5f }), 3.0f / 255));
    }
}

TEST_F(VxPositionerTilingEffectTest, AClipOfAnotherShapeIsFittedIntoTheOutputBeforeItIsTiled)
{
    // A square clip fitted into a 2:1 output leaves transparent columns on both sides of each tile.
    const SCpuImage picture = SCpuImage::Generate(4, 4, [](int x, int y) {
        return RgbaF { float(50 + 40 * x) / 255.0f, float(50 + 40 * y) / 255.0f, 0.5f, 1 };
    });
    // The 4 x 4 clip already has the output's height, so fitting leaves its size alone and adds
    // two empty columns on each side.
    const SCpuImage fitted = SCpuImage::Generate(8, 4, [&](int x, int y) {
        return x >= 2 && x < 6 ? picture.at(x - 2, y) : RgbaF { 0, 0, 0, 0 };
    });
    // Opaque red appears through the empty columns, which makes them easy to tell from the
    // picture.
    const float red[4] = { 1, 0, 0, 1 };
    settings->SetColorParam(1400, red);
    settings->SetMenuParam(1600, VxPositionerRepeatedTiling);
    settings->SetFloatParam(130, 0.5);
    settings->SetFloatParam(200, 0.5);
    const CVxComPtr<IVxVideoFrame> input = FrameOf(picture);
    const CVxComPtr<IVxVideoFrame> output = NewFrame(false, { 8, 4, 0, 0 });
    // The model tiles the fitted 8 x 4 picture, not the square clip. At half size each tile is 4
    // pixels wide: one red column, two of picture and one more red. Tiling the clip before fitting
    // it would leave no red columns.
    EXPECT_TRUE(ImagesNear(Position(input.get(), output.get()),
        TiledReference(fitted, TileTransform(0.5f, 0, 0, 0), VxPositionerRepeatedTiling, true, { 1, 0, 0, 1 }),
        3.0f / 255));
}
