// A storyboard text track drawn on llvmpipe as the storyboard effect draws it: its background
// panel against a CPU rendering of the rounded rectangle, its glyph background images, and its body
// and shadow with outline, karaoke and image fill through a host that stands in for the effect.
#include "CTestTextureFrame.h"
#include "CVxStoryboardTextDesc.h"
#include "CVxTextTrackDrawResources.h"
#include "GlyphUpdateTest.h"
#include "TextRenderPass.h"
#include "TextTrackDrawingHost.h"
#include "TextTrackTesting.h"
#include "VxCharAnimationAnimators.h"
#include "VxGlyphBackgroundImages.h"
#include "VxTextBackground.h"
#include "VxTextComponents.h"
#include "VxTextTrackPositioner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

namespace {

// With the projection set up below, one scene unit is one frame pixel, so sizes in scene units can
// be read as pixel counts.
constexpr int kTrackFrameWidth = 320;
constexpr int kTrackFrameHeight = 180;
const SVxColor kTrackClear { 0, 0, 0, 0 };

// The signed distance of a point from the rounded rectangle's edge, negative inside.
float RoundedRectDistance(float x, float y, const SVxRectF& rect, float radius)
{
    const float cx = (rect.left + rect.right) / 2;
    const float cy = (rect.top + rect.bottom) / 2;
    const float hx = (rect.right - rect.left) / 2 - radius;
    const float hy = (rect.top - rect.bottom) / 2 - radius;
    const float qx = std::fabs(x - cx) - hx;
    const float qy = std::fabs(y - cy) - hy;
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    // Outside the rectangle shrunk by the radius, the first term is the distance to it; inside,
    // the second is the negative distance to its nearest side. For x from -50 to 50, y from -20 to
    // 20 and radius 10, the point (50, 0) gives 10 + 0 - 10 = 0, the corner (50, 20) gives 14.14 -
    // 10 = 4.14 and the centre gives 0 - 10 - 10 = -20.
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

} // namespace

// The tests here call the background, glyph image and component functions one by one, without
// PrepareTextTrack. LayOut therefore gives the track its description and makes the positioner that
// those functions need.
class TextTrackDrawingTest : public GlyphUpdateTest {
protected:
    void SetUp() override
    {
        GlyphUpdateTest::SetUp();
        resources = CVxTextTrackDrawResources::Create(manager.get(), 2048);
        ASSERT_TRUE(resources);
        ASSERT_TRUE(resources->PrecompilePipelines());
        params.targetPosition = { kTrackFrameWidth, kTrackFrameHeight, 0, 0 };
        params.sceneProjection.ortho(-kTrackFrameWidth / 2.0f, kTrackFrameWidth / 2.0f, -kTrackFrameHeight / 2.0f,
            kTrackFrameHeight / 2.0f, -1, 1);
        params.captionDuration = 2000;
    }
    void TearDown() override
    {
        textContext = SVxTextTrackContext();
        host.images.clear();
        resources.reset();
        GlyphUpdateTest::TearDown();
    }

    void Draw(CQelTexture* frame, const std::function<void(CQelCommandBuffer*)>& draws)
    {
        DrawIntoPass(*context, frame, &kTrackClear, 1, resources->uniformBuffers(), resources->vertexBuffers(),
            [&](const SVxTextRenderTarget& target, const CVxMatrix4x4&) { draws(target.commandBuffer); });
        // DrawIntoPass is handed the uniform and vertex buffers but not the mesh buffers, so those
        // are recycled here, after the pass has returned.
        resources->meshBuffers().Recycle();
    }

    CVxRefPtr<CQelTexture> Solid(int red, int green, int blue)
    {
        return Uploaded(8, 16, [=](int, int) { return Pixel { red, green, blue, 255 }; });
    }

    // The track's layout at the storyboard's layout size, in a text context of its own look.
    void LayOut(const CVxStoryboardTextDesc& text, const char* source)
    {
        layout = makeTestLayout({ source, kLatinFamily, 256 });
        CVxRefPtr<CVxTextLayerDesc> layers(new CVxTextLayerDesc(text.complexRender->derivedFromStyle ? 1 : 0));
        text.complexRender->fillTextLayerDesc(layers.get());
        // One scene unit is one pixel here, so no extra pixel factor is needed: a font size of 64
        // gives 64 / 256 = 0.25.
        textContext.textCache = CVxTextCache::Create(layout.get(), 256, 1, float(text.fontSize) / 256, layers.get());
        ASSERT_TRUE(textContext.textCache);
        textContext.textBox = layout->boundingRect();
        host.textContext = &textContext;
        track.textDesc = &text;
        positioner = CreateTextTrackPositioner(text, 256, textContext.textBox, 1);
    }

    std::unique_ptr<CVxTextTrackDrawResources> resources;
    CTestDrawingHost host;
    SVxStoryboardRenderParams params;
    SVxTextTrackState track;
    SVxTextTrackContext textContext;
    CVxRefPtr<CVxQtTextLayout> layout;
    CVxRefPtr<CVxZelvanTextLayoutPositioner> positioner;
};

TEST(VxTextBackgroundTest, TheRoundedRectangleMeshFansOverItsRimAndRingsItsEdge)
{
    const int n = RoundedRectRimPointCount();
    EXPECT_EQ(n, 84);
    // A hub vertex plus two rims of 84 makes 1 + 168 = 169. The fan takes 84 triangles and the
    // ring two for each of 84 steps: 3 x 84 + 6 x 84 = 756 indices.
    EXPECT_EQ(RoundedRectVertexCount(n), 169);
    EXPECT_EQ(RoundedRectIndexCount(n), 756);
    const std::vector<std::uint16_t> indices = BuildRoundedRectIndices(n);
    ASSERT_EQ(indices.size(), 756u);
    EXPECT_EQ(*std::max_element(indices.begin(), indices.end()), 2 * n);
    // The fan's last triangle closes on the first rim point.
    EXPECT_EQ(indices[3 * (n - 1) + 2], 1);
    const SVxRectF rect { -50, 20, 50, -20 };
    const std::vector<float> rounded = BuildRoundedRectMesh(rect, 10);
    ASSERT_EQ(rounded.size(), 169u * 4);
    for (int k = 0; k < n; ++k) {
        // Each vertex has four floats, a position and then an offset. Vertex 0 is the fan's hub, 1
        // to 84 are the inner rim and 85 to 168 the outer. The inner rim lies on the rounded edge
        // with no sideways offset, while the outer rim's offset is as long as the radius.
        const float* inner = &rounded[std::size_t(1 + k) * 4];
        const float* outer = &rounded[std::size_t(1 + n + k) * 4];
        EXPECT_EQ(inner[0], outer[0]);
        EXPECT_EQ(inner[2], 0);
        EXPECT_NEAR(std::hypot(outer[2], outer[3]), 10, 1e-4);
        EXPECT_NEAR(RoundedRectDistance(inner[0], inner[1], rect, 10), 0, 1e-3);
    }
    // Without a radius the ring does not move: the panel has hard edges.
    const std::vector<float> square = BuildRoundedRectMesh(rect, 0);
    for (int k = 0; k < n; ++k)
        EXPECT_EQ(square[std::size_t(1 + n + k) * 4 + 2], 0);
}

TEST_F(TextTrackDrawingTest, ThePanelMatchesARoundedRectangleDrawnOnTheCpu)
{
    const SVxRectF rect { -100, 40, 100, -40 };
    const SVxColor color { 0.2f, 0.4f, 0.8f, 0.75f };
    const auto frame = Target(kTrackFrameWidth, kTrackFrameHeight);
    Draw(frame.get(), [&](CQelCommandBuffer* commands) {
        DrawTextBackgroundShape(*resources, rect, color, 25, kTrackFrameWidth, kTrackFrameHeight,
            params.sceneProjection, 1, 1, 1, 0, commands);
    });
    const SPathPicture picture = Picture(frame.get());
    SavePathPicture(picture, "track-panel");
    int compared = 0;
    for (int y = 0; y < kTrackFrameHeight; ++y) {
        for (int x = 0; x < kTrackFrameWidth; ++x) {
            // Pixel centres are turned into scene coordinates with y upwards: pixel (0, 0) is at
            // (-159.5, 89.5).
            const float d = RoundedRectDistance(
                x + 0.5f - kTrackFrameWidth / 2.0f, kTrackFrameHeight / 2.0f - (y + 0.5f), rect, 25);
            if (d > -1 && d < 1.5f)
                continue; // the soft edge
            const float a = d < 0 ? color.alpha : 0;
            // Expected values are premultiplied by alpha: inside the panel blue is 0.8 x 0.75 x
            // 255 = 153 and alpha is 191; outside, all four are 0.
            const Pixel want { int(std::lround(color.red * a * 255)), int(std::lround(color.green * a * 255)),
                int(std::lround(color.blue * a * 255)), int(std::lround(a * 255)) };
            const auto& got = picture.at(x, y);
            for (int c = 0; c < 4; ++c)
                ASSERT_NEAR(int(got[std::size_t(c)]), want[std::size_t(c)], 2) << "pixel " << x << ", " << y;
            ++compared;
        }
    }
    // Guards the skip above: if the edge band took up more than a tenth of the 57600 pixels, the
    // comparison would say little about the panel.
    EXPECT_GT(compared, kTrackFrameWidth * kTrackFrameHeight * 9 / 10);

    // A radius beyond half the shorter side is that half; a colour of all zeros draws no panel.
    const SVxRectF small { -50, 20, 50, -20 };
    const auto limited = Target(kTrackFrameWidth, kTrackFrameHeight);
    const auto half = Target(kTrackFrameWidth, kTrackFrameHeight);
    Draw(limited.get(), [&](CQelCommandBuffer* commands) {
        // The shorter side is 40, so the radius of 30 is held to 20, the radius drawn into the
        // other picture.
        DrawTextBackgroundShape(*resources, small, color, 30, kTrackFrameWidth, kTrackFrameHeight,
            params.sceneProjection, 1, 1, 1, 0, commands);
        DrawTextBackgroundShape(*resources, rect, { 0, 0, 0, 0 }, 10, kTrackFrameWidth, kTrackFrameHeight,
            params.sceneProjection, 1, 1, 1, 0, commands);
    });
    Draw(half.get(), [&](CQelCommandBuffer* commands) {
        DrawTextBackgroundShape(*resources, small, color, 20, kTrackFrameWidth, kTrackFrameHeight,
            params.sceneProjection, 1, 1, 1, 0, commands);
    });
    EXPECT_TRUE(PicturesMatch(Picture(limited.get()), Picture(half.get()), { 0, 0, 0 }));
}

TEST_F(TextTrackDrawingTest, GlyphImagesCycleOverTheGlyphsCountingBlanks)
{
    // The third name climbs out of the package folder and is refused, but it keeps its place in
    // the cycle: the glyph at index 3 wraps to 3 mod 3 = 0, the red image.
    const CTestTextTrack text("height=\"64\" glyphBGImages=\"red.png,green.png,..\\escape.png\"");
    ASSERT_TRUE(text.text());
    LayOut(*text.text(), "ab c");
    CVxImageTextureCache& images = resources->textResources().glyphLayerRenderer().imageCache();
    const auto red = Solid(255, 0, 0);
    const auto green = Solid(0, 255, 0);
    images.Insert(CVxString("/package/red.png"), red, 0, false);
    images.Insert(CVxString("/package/green.png"), green, 0, false);
    // Has to run before placement: it stores the ink height in the track, and the quads take their
    // size from there.
    GlyphImageHeight(track, *layout, *positioner);
    EXPECT_GT(track.glyphImageHeight[0], 30);
    const std::vector<SVxGlyphImageQuad> quads
        = PlaceGlyphImages(host, *resources, track, *layout, *positioner, nullptr);
    // "a" and "b" take the first two; the blank takes none but uses up the refused third; "c" the first.
    ASSERT_EQ(quads.size(), 3u);
    EXPECT_EQ(quads[0].texture.get(), red.get());
    EXPECT_EQ(quads[1].texture.get(), green.get());
    EXPECT_EQ(quads[2].texture.get(), red.get());
    // As high as the text's ink, half as wide as high like the images.
    EXPECT_NEAR(quads[0].rect.top - quads[0].rect.bottom, track.glyphImageHeight[0], 1e-3);
    EXPECT_NEAR(quads[0].rect.right - quads[0].rect.left, track.glyphImageHeight[0] / 2, 1e-3);

    const auto frame = Target(kTrackFrameWidth, kTrackFrameHeight);
    Draw(frame.get(), [&](CQelCommandBuffer* commands) {
        DrawGlyphImagesDirect(host, *resources, params, track, *layout, *positioner, nullptr, commands);
    });
    const SPathPicture picture = Picture(frame.get());
    SavePathPicture(picture, "track-glyph-images");
    // Maps the middle of a quad from scene units with y upwards to a frame pixel; a quad centred
    // on the origin is sampled at (160, 90).
    const auto pixelAt = [&](const SVxRectF& rect) {
        const int x = int((rect.left + rect.right) / 2 + kTrackFrameWidth / 2.0f);
        const int y = int(kTrackFrameHeight / 2.0f - (rect.top + rect.bottom) / 2);
        return picture.at(x, y);
    };
    EXPECT_EQ(pixelAt(quads[0].rect)[0], 255);
    EXPECT_EQ(pixelAt(quads[1].rect)[1], 255);
    EXPECT_EQ(pixelAt(quads[2].rect)[0], 255);
}

TEST_F(TextTrackDrawingTest, ACaptionTrackIsDrawnOverItsPanelAndImagesWithShadowOutlineAndKaraoke)
{
    const CTestTextTrack text("height=\"64\" color=\"1,0.8,0.2,1\" drawOutline=\"1\" outlineWidth=\"3\" "
                              "outlineColor=\"0.3,0,0,1\" drawShadow=\"1\" shadowOffsetX=\"4\" shadowOffsetY=\"-4\" "
                              "shadowFeather=\"12\" shadowColor=\"0,0,0,0.6\" hasKaraoke=\"1\" "
                              "secondaryColor=\"0.2,0.6,1,1\" backgroundColor=\"0.1,0.1,0.3,0.8\" "
                              "backgroundRadius=\"12\" glyphBGImages=\"dot.png\" glyphBGImageScale=\"1.2\"");
    ASSERT_TRUE(text.text());
    LayOut(*text.text(), "Karaoke");
    resources->textResources().glyphLayerRenderer().imageCache().Insert(
        CVxString("/package/dot.png"), Solid(90, 40, 140), 0, false);
    const auto frame = Target(kTrackFrameWidth, kTrackFrameHeight);
    for (const double time : { 0.0, 1000.0, 2000.0 }) {
        track.time = time;
        SVxTextFillStyle style;
        FillTextFillStyle(host, track, params, textContext, CVxString(), style);
        ASSERT_TRUE(style.karaoke);
        // Half the caption's duration gives about half the progress. At the full 2000 the progress
        // is expected at 0 again, not at 1, which matters for the colour counted in the last
        // picture.
        EXPECT_NEAR(style.karaokeProgress, time == 1000 ? 0.5 : 0, 0.08) << time;
        SVxTextCamera camera;
        camera.left = -kTrackFrameWidth / 2.0f;
        camera.right = kTrackFrameWidth / 2.0f;
        camera.bottom = -kTrackFrameHeight / 2.0f;
        camera.top = kTrackFrameHeight / 2.0f;
        camera.area = params.targetPosition;
        const auto renderer = CVxTextRenderer::Create(layout.get(), positioner.get(), nullptr, CVxMatrix4x4(), camera);
        ASSERT_TRUE(renderer);
        Draw(frame.get(), [&](CQelCommandBuffer* commands) {
            // The mapped box is used as left, top, right, bottom with y upwards, so the padding is
            // subtracted at the left and bottom and added at the top and right.
            const std::array<float, 4> box = positioner->mapRect(layout->boundingRect());
            const float pad = 64 * text.text()->paddingFontSizeRatio;
            DrawTextBackgroundShape(*resources, { box[0] - pad, box[1] + pad, box[2] + pad, box[3] - pad },
                text.text()->backgroundColor, text.text()->backgroundRadius, kTrackFrameWidth, kTrackFrameHeight,
                params.sceneProjection, 1, 1, 1, 0, commands);
            // The order of the draws is the stacking order: panel, glyph images, then the text
            // components over both. The height is measured first because the images are sized by
            // it.
            GlyphImageHeight(track, *layout, *positioner);
            DrawGlyphImagesDirect(host, *resources, params, track, *layout, *positioner, renderer.get(), commands);
            DrawTextComponentsDirect(host, *resources, params, track, 3, *renderer, commands);
        });
        SavePathPicture(Picture(frame.get()), "track-caption-" + std::to_string(int(time)) + "ms");
    }
    const SPathPicture picture = Picture(frame.get());
    // Every pixel inside the panel is covered; the body is there in its own colour.
    EXPECT_EQ(picture.at(kTrackFrameWidth / 2, 10)[3], 0);
    // The frame now holds the picture at 2000. The body colour is about (255, 204, 51) in bytes,
    // while the karaoke colour, about (51, 153, 255), and the dark red outline fail the test on
    // red.
    int body = 0;
    for (const auto& p : picture.pixels)
        body += p[0] > 200 && p[1] > 160 && p[2] < 90 ? 1 : 0;
    EXPECT_GT(body, 500);
}

TEST_F(TextTrackDrawingTest, AnImageFillWithoutItsTextureKeepsItsDefaultsAndNoKaraoke)
{
    const CTestTextTrack text("height=\"64\" hasKaraoke=\"1\"");
    ASSERT_TRUE(text.text());
    LayOut(*text.text(), "Fill");
    CVxStoryboardParamRegistry registry(false);
    CVxStoryboardParamSet fill(&registry);
    track.imageFill = &fill;
    SVxTextFillStyle style;
    // No texture exists under this path, so the style has no image, and karaoke is left off even
    // though the caption asks for it.
    FillTextFillStyle(host, track, params, textContext, CVxString("/package/missing.png"), style);
    EXPECT_TRUE(style.imageFill);
    EXPECT_FALSE(style.image);
    EXPECT_FALSE(style.karaoke);
    EXPECT_EQ(style.scaleX, 1);
    // The track's input video fetches nothing and still reads the fill.
    FillTextFillStyle(host, track, params, textContext, CVxString(":1"), style);
    // The same caption now gets karaoke, so it was the failed image, not the fill itself, that
    // held it back above.
    EXPECT_TRUE(style.imageFill);
    EXPECT_TRUE(style.karaoke);
}

TEST_F(TextTrackDrawingTest, GlyphImageNamesResolveThroughTheHostAndUnknownAnimationsShowTheirFirstFrame)
{
    // The doubled backslashes stand for single ones. The layer lists two names written with them,
    // the first climbing two folders up and the second lying in a subfolder.
    const CTestTextTrack text("height=\"64\"",
        "<complexRender><layer fillMode=\"image\" images=\"..\\..\\secret.png,a\\b.CAF\"/></complexRender>");
    ASSERT_TRUE(text.text());
    track.textDesc = text.text();
    CVxCafTextureCache& animations = resources->textResources().glyphLayerRenderer().cafCache();
    // An animation the cache does not know falls back to frame 0, even at a time well past the
    // start.
    EXPECT_EQ(CafFrameForGlyphImage(animations, CVxString("/package/none.caf"), 5, 0, 1234), 0);
    const VxGlyphImageResolver resolver = MakeTextTrackImageResolver(host, track, animations);
    CVxString path;
    // Starts at -1 so that the 0 expected below can only have been written by the resolver.
    std::int32_t frame = -1;
    resolver(-1, 0, 0, path, frame);
    EXPECT_TRUE(path.isEmpty()) << "a name leaving the package folder is refused";
    EXPECT_EQ(frame, 0);
    // The third argument picks the name from the layer's list. Here the backslash becomes a slash,
    // the package folder is put in front and the extension keeps its capitals.
    resolver(-1, 0, 1, path, frame);
    EXPECT_EQ(path.toStdString(), "/package/a/b.CAF");
    EXPECT_EQ(frame, 0);
}
