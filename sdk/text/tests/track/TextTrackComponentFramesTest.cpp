// Storyboard text tracks prepared and drawn in order on llvmpipe at real frame sizes: captions read
// by the description reader, drawn directly, and drawn through off-screen component frames with a
// track effect stage that stands in for the storyboard filters, compared with the direct drawing
// (and its CPU transform) and kept as track-frames-*.png.
#include "CTestTextureFrame.h"
#include "CVxStoryboardGroupItem.h"
#include "CVxStoryboardParamSet.h"
#include "CVxStoryboardPassRecorder.h"
#include "CVxStoryboardTextDesc.h"
#include "CVxStoryboardTrackItem.h"
#include "CVxTextTrackDrawResources.h"
#include "GlyphUpdateTest.h"
#include "IVxTextTrackEffectStage.h"
#include "TextTrackDrawingHost.h"
#include "TextTrackTesting.h"
#include "VxTextComponentFrames.h"
#include "VxTextTrackDrawing.h"
#include "VxTextTrackPositioner.h"
#include "VxTextTrackPreparation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// A 1280 x 720 scene on a 1920 x 1080 frame: 1.5 pixels a unit.
constexpr int kFrameWidth = 1920;
constexpr int kFrameHeight = 1080;
constexpr float kSceneWidth = 1280;
constexpr float kSceneHeight = 720;

// The storyboard filters as the drawing sees them: each run reads the frame back and, when asked,
// swaps its red and blue channels on the CPU in place; or it gives no frame at all.
class CTestEffectStage final : public IVxTextTrackEffectStage {
public:
    enum EMode { PassThrough, SwapRedAndBlue, GiveNothing };

    explicit CTestEffectStage(CQelContext& context)
        : m_context(context)
    {
    }
    // The frame handed out is the input itself, so a swap made in its texture is what the caller
    // goes on to composite.
    void RunTrackEffects(const std::vector<CVxStoryboardParamSet*>&, IVxEffectContext*, double, float, float,
        const SVxStoryboardResourceFolder&, int maxTextureSize, IVxVideoFrame* input,
        CVxComPtr<IVxVideoFrame>* out) override
    {
        // Counted ahead of the mode check, so a run that gives nothing counts as well. The tests
        // read this to learn how many component frames went through the stage.
        ++runs;
        EXPECT_EQ(maxTextureSize, 8192);
        if (mode == GiveNothing)
            return;
        if (mode == SwapRedAndBlue)
            swap(*input->GetTexture());
        input->AddRef();
        *out = CVxComPtr<IVxVideoFrame>(input);
    }

    EMode mode = PassThrough;
    int runs = 0;

private:
    // Reads the whole texture, builds a copy with bytes 0 and 2 of every pixel exchanged, and
    // uploads that over the same texture. Green and alpha keep their places, so (30, 200, 90, 255)
    // becomes (90, 200, 30, 255).
    void swap(CQelTexture& texture)
    {
        const SPathPicture picture = ReadPathPicture(m_context, &texture);
        std::vector<std::uint8_t> bytes;
        for (int y = 0; y < picture.height; ++y) {
            for (int x = 0; x < picture.width; ++x) {
                const auto& p = picture.at(x, y);
                bytes.insert(bytes.end(), { p[2], p[1], p[0], p[3] });
            }
        }
        EXPECT_TRUE(m_context.UploadTextureImage(&texture, bytes.data(), picture.width * 4, 0, 0,
            std::uint32_t(picture.width), std::uint32_t(picture.height), 0, 0));
    }

    CQelContext& m_context;
};

// Taking the picture by value leaves the caller's direct drawing unswapped for later comparisons.
// Blending treats the three colour channels alike, so swapping the finished picture equals
// swapping each frame before compositing, provided any tint applied afterwards has equal red and
// blue.
SPathPicture swappedRedAndBlue(SPathPicture picture)
{
    for (auto& p : picture.pixels)
        std::swap(p[0], p[2]);
    return picture;
}

// Direct and composited drawings part only where an edge falls between frame pixels.
constexpr SPictureTolerance kFrameTolerance { 3, 0.05, 0.0005 };

} // namespace

// Draw takes a track through one whole output frame and returns its pixels. A test calls LayOut
// first, and may then change the stage's mode or the allocator between draws, since params holds
// plain pointers to both.
class TextTrackComponentFramesTest : public GlyphUpdateTest {
protected:
    void SetUp() override
    {
        GlyphUpdateTest::SetUp();
        resources = CVxTextTrackDrawResources::Create(manager.get(), 2048);
        ASSERT_TRUE(resources);
        ASSERT_TRUE(resources->PrecompilePipelines());
        stage = std::make_unique<CTestEffectStage>(*context);
        output = Target(kFrameWidth, kFrameHeight);
        outputFrame = CTestTextureFrame::create(output.get(), kFrameWidth, kFrameHeight);
        params.targetPosition = { kFrameWidth, kFrameHeight, 0, 0 };
        // Left, top, right, bottom with y upwards: (-640, 360, 640, -360). The projection below
        // takes the same edges in the order left, right, bottom, top, and both have to describe
        // the same area.
        params.sceneRect = { -kSceneWidth / 2, kSceneHeight / 2, kSceneWidth / 2, -kSceneHeight / 2 };
        params.scenePixelScale = kFrameWidth / kSceneWidth;
        params.sceneProjection.ortho(-kSceneWidth / 2, kSceneWidth / 2, -kSceneHeight / 2, kSceneHeight / 2, -1, 1);
        params.captionDuration = 2000;
        params.frameAllocator = allocator.get();
        params.effectStage = stage.get();
    }
    void TearDown() override
    {
        textContext = SVxTextTrackContext();
        host.images.clear();
        outputFrame = nullptr;
        output = nullptr;
        stage.reset();
        resources.reset();
        GlyphUpdateTest::TearDown();
    }

    // The track's text context, as the storyboard's layout cache makes it.
    void LayOut(const CVxStoryboardTextDesc& text, const char* source)
    {
        const CVxRefPtr<CVxQtTextLayout> layout = makeTestLayout({ source, kLatinFamily, 256 });
        CVxRefPtr<CVxTextLayerDesc> layers(new CVxTextLayerDesc(text.complexRender->derivedFromStyle ? 1 : 0));
        text.complexRender->fillTextLayerDesc(layers.get());
        // The first scale takes the layout from its size of 256 to scene units, the second to
        // frame pixels. A font size of 96 gives 0.375 and, at 1.5 pixels a unit, 0.5625.
        textContext.textCache = CVxTextCache::Create(layout.get(), 256, float(text.fontSize) / 256,
            float(text.fontSize) / 256 * params.scenePixelScale, layers.get());
        ASSERT_TRUE(textContext.textCache);
        textContext.textBox = layout->boundingRect();
        host.textContext = &textContext;
    }

    // The track prepared and drawn onto a cleared frame, with or without storyboard effects.
    SPathPicture Draw(const CVxStoryboardTextDesc& text, bool withEffects, const std::string& name, float opacity = 1)
    {
        // A new state for each drawing, so that nothing prepared for the direct picture, such as
        // its positioner, carries over to the framed one.
        SVxTextTrackState track;
        track.textDesc = &text;
        track.opacity = opacity;
        // In scene units with y upwards: at 1.5 pixels a unit the text moves 60 pixels right and
        // 45 down from the middle of the frame.
        track.transform.translate(40, -30);
        // One entry is enough to send the components through frames, and its values do not matter
        // to the test stage. With the list empty the stage is not run at all.
        if (withEffects)
            track.effects = { &effect };
        const std::array<CVxBufferRecycler*, 3> text3 = resources->recyclers();
        const CVxStoryboardPassRecorder::Recyclers recyclers { text3[0], text3[1], text3[2], nullptr, nullptr };
        const float clear[4] = { 0, 0, 0, 0 };
        std::unique_ptr<CVxStoryboardPassRecorder> recorder
            = CVxStoryboardPassRecorder::Create(context.get(), outputFrame.get(), 2, clear, recyclers);
        params.passRecorder = recorder.get();
        EXPECT_TRUE(PrepareTextTrack(host, params, track));
        // The off-screen frames are made and filtered before BeginDrawing starts on the output.
        // DrawTextTrack then composites the finished frames, or draws a component directly where
        // it has none.
        PrepareTextTrackComponents(host, *resources, params, track);
        recorder->BeginDrawing(outputFrame.get(), 1, clear);
        DrawTextTrack(host, *resources, params, track, recorder->commandBuffer());
        recorder->Finish();
        // The recorder is destroyed when this function returns, so params must not keep its
        // address.
        params.passRecorder = nullptr;
        EXPECT_FALSE(track.backgroundFrame || track.shadowFrame || track.bodyFrame) << "frames live for one frame";
        const SPathPicture picture = Picture(output.get());
        SavePathPicture(picture, "track-frames-" + name);
        return picture;
    }

    CVxRefPtr<CQelTexture> Solid(int red, int green, int blue)
    {
        return Uploaded(8, 16, [=](int, int) { return Pixel { red, green, blue, 255 }; });
    }

    std::unique_ptr<CVxTextTrackDrawResources> resources;
    std::unique_ptr<CTestEffectStage> stage;
    CTestDrawingHost host;
    SVxStoryboardRenderParams params;
    SVxTextTrackContext textContext;
    CVxRefPtr<CQelTexture> output;
    CVxComPtr<IVxVideoFrame> outputFrame;
    CVxStoryboardParamRegistry registry { false };
    CVxStoryboardParamSet effect { &registry };
};

TEST_F(TextTrackComponentFramesTest, APlainCaptionLooksTheSameDrawnDirectlyAndThroughItsFrame)
{
    const CTestTextTrack text("height=\"96\" color=\"1,0.8,0.2,1\"");
    ASSERT_TRUE(text.text());
    LayOut(*text.text(), "Frames");
    const SPathPicture direct = Draw(*text.text(), false, "plain-direct");
    EXPECT_EQ(stage->runs, 0);
    // The caption colour is about (255, 204, 51) in bytes. Counting such pixels keeps the
    // comparison below from passing on two empty pictures.
    int body = 0;
    for (const auto& p : direct.pixels)
        body += p[0] > 240 && p[1] > 190 && p[2] < 70 ? 1 : 0;
    EXPECT_GT(body, 5000);
    const SPathPicture framed = Draw(*text.text(), true, "plain-framed");
    EXPECT_EQ(stage->runs, 1) << "only the body has a frame";
    EXPECT_TRUE(PicturesMatch(framed, direct, kFrameTolerance));
}

TEST_F(TextTrackComponentFramesTest, BackgroundShadowAndGlyphImagesRunThroughTheEffectsAsTheirCpuReference)
{
    // A grey shadow: its frame gives only coverage, which the swap leaves alone.
    const CTestTextTrack text(
        "height=\"80\" color=\"1,0.6,0.1,1\" drawOutline=\"1\" outlineWidth=\"4\" "
        "outlineColor=\"0.1,0.2,0.9,1\" drawShadow=\"1\" shadowOffsetX=\"6\" shadowOffsetY=\"-6\" "
        "shadowFeather=\"4\" shadowColor=\"0.4,0.4,0.4,0.7\" backgroundColor=\"0.8,0.1,0.3,0.6\" "
        "backgroundRadius=\"16\" glyphBGImages=\"dot.png\" glyphBGImageScale=\"1.2\"");
    ASSERT_TRUE(text.text());
    LayOut(*text.text(), "Shadow");
    host.images["/package/dot.png"] = Solid(30, 200, 90);
    resources->textResources().glyphLayerRenderer().imageCache().Insert(
        CVxString("/package/dot.png"), host.images["/package/dot.png"], 0, false);
    const SPathPicture direct = Draw(*text.text(), false, "styled-direct");
    // The panel shows beyond the text.
    const auto& panel = direct.at(kFrameWidth / 2 + 60, kFrameHeight / 2 + 45 - 55);
    // A panel alpha of 0.6 is about 153 in bytes. The sampled point is the frame's middle moved by
    // the track's 60 and 45 pixels, then 55 pixels up: (1020, 530).
    EXPECT_GT(int(panel[3]), 100);

    stage->mode = CTestEffectStage::SwapRedAndBlue;
    const SPathPicture framed = Draw(*text.text(), true, "styled-swapped");
    // The glyph images add no run of their own. Their red and blue differ (30 and 90), so images
    // that missed the stage would show up in the comparison below.
    EXPECT_EQ(stage->runs, 3) << "background, shadow and body";
    EXPECT_TRUE(PicturesMatch(framed, swappedRedAndBlue(direct), kFrameTolerance));

    // A stage that gives no frame leaves the drawn ones in use.
    stage->mode = CTestEffectStage::GiveNothing;
    EXPECT_TRUE(PicturesMatch(Draw(*text.text(), true, "styled-no-output"), direct, kFrameTolerance));
}

TEST_F(TextTrackComponentFramesTest, AShadowFrameIsTintedByItsColourAtTheTracksOpacity)
{
    // The shadow falls well below the white text.
    const CTestTextTrack text("height=\"96\" color=\"1,1,1,1\" drawShadow=\"1\" shadowOffsetX=\"0\" "
                              "shadowOffsetY=\"-90\" shadowFeather=\"0\" shadowColor=\"1,0,0,0.5\"");
    ASSERT_TRUE(text.text());
    LayOut(*text.text(), "Red");
    // The track's opacity and the shadow colour's alpha are both 0.5 and have to multiply. Leaving
    // one out, or applying one twice, would change the peak alpha measured below.
    const SPathPicture framed = Draw(*text.text(), true, "shadow-tint", 0.5f);
    EXPECT_EQ(stage->runs, 2);
    int maxAlpha = 0;
    int shadow = 0;
    for (const auto& p : framed.pixels) {
        // White text has equal red, green and blue, so a covered text pixel has a green value and
        // is skipped. Pure red shadow pixels and empty ones remain.
        if (p[1] != 0 || p[2] != 0)
            continue; // the text, or nothing
        maxAlpha = std::max(maxAlpha, int(p[3]));
        shadow += p[3] > 0 ? 1 : 0;
        // Colours are premultiplied by alpha, so pure red must have red equal to alpha. An empty
        // pixel passes as 0 and 0.
        EXPECT_NEAR(int(p[0]), int(p[3]), 1);
    }
    EXPECT_GT(shadow, 3000);
    EXPECT_NEAR(maxAlpha, 64, 3) << "red at alpha 0.5 x 0.5 where the shadow covers all";
}

TEST_F(TextTrackComponentFramesTest, WithoutFramesEveryComponentIsDrawnDirectly)
{
    const CTestTextTrack text("height=\"80\" color=\"0.2,0.9,0.4,1\" drawShadow=\"1\" shadowColor=\"0,0,0,0.6\" "
                              "backgroundColor=\"0.1,0.1,0.5,0.7\"");
    ASSERT_TRUE(text.text());
    LayOut(*text.text(), "Direct");
    const SPathPicture direct = Draw(*text.text(), false, "fallback-direct");
    // Without an allocator no component frame can be made, although the track still lists an
    // effect. Each component then falls back to direct drawing.
    params.frameAllocator = nullptr;
    ::testing::internal::CaptureStderr();
    const SPathPicture fallback = Draw(*text.text(), true, "fallback-no-frames");
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(stage->runs, 0);
    EXPECT_NE(log.find("Failed to alloc video frame for text background!"), std::string::npos) << log;
    EXPECT_NE(log.find("Failed to alloc video frame for shadow component!"), std::string::npos) << log;
    // No tolerance at all: without frames both drawings take the same direct path, so no
    // resampling can separate them.
    EXPECT_TRUE(PicturesMatch(fallback, direct, { 0, 0, 0 }));
}

TEST_F(TextTrackComponentFramesTest, FramesAreBoundedByTheLargestTextureAndKeepAMargin)
{
    const CTestTextTrack text("height=\"96\"");
    ASSERT_TRUE(text.text());
    LayOut(*text.text(), "Size");
    SVxTextCamera camera;
    camera.left = params.sceneRect.left;
    camera.right = params.sceneRect.right;
    camera.bottom = params.sceneRect.bottom;
    camera.top = params.sceneRect.top;
    camera.area = params.targetPosition;
    const CVxRefPtr<CVxZelvanTextLayoutPositioner> positioner
        = CreateTextTrackPositioner(*text.text(), 256, textContext.textBox, 1);
    const auto renderer
        = CVxTextRenderer::Create(textContext.layout(), positioner.get(), nullptr, CVxMatrix4x4(), camera);
    ASSERT_TRUE(renderer);
    // Rects are left, top, right, bottom. 1000 x 500 units under a limit of 100 shrink to 100 x
    // 50, a proxy scale of 100 / 1000. With the margin, 4 pixels are kept back from the limit: 96
    // x 48 of content at 96 / 1000, then 100 x 52 in all. 0.2 x 0.2 still gets one pixel each way.
    // 40 x 20 units at 1.5 are 60 x 30, or 64 x 34 with the margin, centred at (30 x 1.5, 20 x
    // 1.5) = (45, 30).
    const struct {
        SVxRectF rect;
        float pixelScale;
        bool margin;
        int maxTextureSize;
        SVxImagePosition position;
        SVxRational proxy;
    } cases[] = {
        { { -500, 250, 500, -250 }, 1, false, 100, { 100, 50, 0, 0 }, { 100, 1000 } },
        { { -500, 250, 500, -250 }, 1, true, 100, { 100, 52, 0, 0 }, { 96, 1000 } },
        { { 0, 0.2f, 0.2f, 0 }, 1, false, 8192, { 1, 1, 0, 0 }, { 1, 1 } },
        { { 10, 30, 50, 10 }, 1.5f, true, 8192, { 64, 34, 45, 30 }, { 60, 60 } },
    };
    for (const auto& c : cases) {
        params.maxTextureSize = c.maxTextureSize;
        CVxComPtr<IVxVideoFrame> frame;
        SVxRectF frameRect {};
        ASSERT_TRUE(AllocateComponentFrame(params, *renderer, 13, c.rect, c.pixelScale, c.margin, &frame, &frameRect));
        SVxImagePosition position {};
        SVxRational proxy {};
        frame->GetImagePosition(&position);
        frame->GetProxyScale(&proxy);
        EXPECT_EQ(position.width, c.position.width);
        EXPECT_EQ(position.height, c.position.height);
        EXPECT_EQ(position.centerX, c.position.centerX);
        EXPECT_EQ(position.centerY, c.position.centerY);
        // Cross-multiplied, so that a reduced fraction passes too: 1 / 10 and 100 / 1000 agree.
        // The products are taken in 64 bits.
        EXPECT_EQ(std::int64_t(proxy.num) * c.proxy.den, std::int64_t(c.proxy.num) * proxy.den);
    }
    // The bounded allocation of the effect stage: 10000 x 5000 becomes 8192 x 4096 at a limit of 8192.
    params.maxTextureSize = 8192;
    CVxComPtr<IVxVideoFrame> small;
    // 100 x 50 at a limit of 40 is scaled by 0.4 both ways to 40 x 20, so the shape is kept. The
    // centre is carried over unscaled.
    ASSERT_TRUE(AllocateBoundedVideoFrame(allocator.get(), 40, 13, { 100, 50, 7, 8 }, &small));
    SVxImagePosition position {};
    small->GetImagePosition(&position);
    EXPECT_EQ(position.width, 40u);
    EXPECT_EQ(position.height, 20u);
    EXPECT_EQ(position.centerX, 7);
    CVxComPtr<IVxVideoFrame> none;
    EXPECT_FALSE(AllocateBoundedVideoFrame(nullptr, 40, 13, { 100, 50, 0, 0 }, &none));
    EXPECT_FALSE(none);
}

TEST(TextTrackPreparationTest, EmptyGroupsLeaveTheListAndTracksWithoutTextContextsStayUnprepared)
{
    CTestDrawingHost host;
    const CTestTextTrack text("height=\"64\"");
    ASSERT_TRUE(text.text());
    std::vector<SVxStoryboardItemEntry> items;
    auto emptyGroup = std::make_unique<CVxStoryboardGroupItem>();
    auto nested = std::make_unique<CVxStoryboardGroupItem>();
    // This group is not empty itself, only its child is. It has to go as well once the child is
    // removed, so pruning must reach the inner groups first.
    nested->children.emplace_back(std::make_unique<CVxStoryboardGroupItem>());
    auto track = std::make_unique<CVxStoryboardTrackItem>();
    track->textDesc = const_cast<CVxStoryboardTextDesc*>(text.text());
    track->source = CVxString("Hi");
    // The track sits between two groups that vanish, so it has to move from index 1 to 0 and
    // survive a removal on either side.
    items.emplace_back(std::move(emptyGroup));
    items.emplace_back(std::move(track));
    items.emplace_back(std::move(nested));
    SVxStoryboardRenderParams params;
    PrepareTextTracks(host, params, items);
    ASSERT_EQ(items.size(), 1u);
    ASSERT_FALSE(items[0].isGroup());
    EXPECT_FALSE(PreparedTextTrack(*items[0].track)) << "no text context, no preparation";
}

TEST(TextTrackPreparationTest, TheFirstAnimationWhoseCaptionRoleIsActiveIsUsed)
{
    const std::string move = "<charAnimation><effect name=\"transform\"><param name=\"transY\" value=\"10\"/>"
                             "</effect></charAnimation>";
    const auto desc = [&](const char* role) {
        return std::string("<charAnimationDesc captionRole=\"") + role + "\" phaseMode=\"leftToRight\">" + move
            + "</charAnimationDesc>";
    };
    const CTestTextTrack text("height=\"64\" charAnimation=\"1\"", desc("in") + desc("out") + desc("none"));
    ASSERT_TRUE(text.text());
    ASSERT_EQ(text.text()->animations.size(), 3u);
    SVxStoryboardRenderParams params;
    params.captionDuration = 3000;
    params.inDuration = 500;
    params.outDuration = 800;
    // Indices 0, 1 and 2 are the in, out and none entries. The in span is [0, 500) and the out
    // span starts at 3000 - 800 = 2200. Times on both sides of each border show who owns it: 499
    // takes entry 0, 500 takes entry 2, 2200 takes entry 1.
    const struct {
        double time;
        int chosen;
    } cases[] = { { 0, 0 }, { 499, 0 }, { 500, 2 }, { 2199, 2 }, { 2200, 1 }, { 3000, 1 } };
    for (const auto& c : cases) {
        params.time = c.time;
        const SVxStoryboardTextAnimationEntry* entry = nullptr;
        ASSERT_TRUE(FindActiveAnimationDesc(params, *text.text(), &entry)) << c.time;
        // Addresses are compared, not contents: the result points into the description's own list
        // and is valid only as long as that list is.
        EXPECT_EQ(entry, &text.text()->animations[std::size_t(c.chosen)]) << c.time;
    }
    const CTestTextTrack onlyIn("height=\"64\" charAnimation=\"1\"", desc("in"));
    ASSERT_TRUE(onlyIn.text());
    // 1000 lies after the in span of 500, and no other entry covers the middle of the caption, so
    // the search reports nothing.
    params.time = 1000;
    const SVxStoryboardTextAnimationEntry* entry = nullptr;
    EXPECT_FALSE(FindActiveAnimationDesc(params, *onlyIn.text(), &entry));
}

TEST(TextTrackPreparationTest, APreparedTrackGetsItsPositionerAndCamera)
{
    const CTestTextTrack text("height=\"64\" posX=\"100\" posY=\"-20\"");
    ASSERT_TRUE(text.text());
    const CVxRefPtr<CVxQtTextLayout> layout = makeTestLayout({ "Hi", kLatinFamily, 256 });
    SVxTextTrackContext textContext = MakeTextContext(layout.get());
    CTestDrawingHost host;
    host.textContext = &textContext;
    SVxStoryboardRenderParams params;
    params.sceneRect = { -640, 360, 640, -360 };
    params.targetPosition = { 1920, 1080, 0, 0 };
    SVxTextTrackState track;
    track.textDesc = text.text();
    ASSERT_TRUE(PrepareTextTrack(host, params, track));
    ASSERT_TRUE(track.positioner);
    const SVxRectF placed = MapRectThroughPositioner(*track.positioner, layout->boundingRect());
    EXPECT_NEAR((placed.left + placed.right) / 2, 100, 1e-3);
    EXPECT_EQ(track.camera.perspective, 0);
    EXPECT_EQ(track.camera.top, 360);
    EXPECT_EQ(track.camera.area.width, 1920u);
    // In perspective the camera sees the scene's height from 1000 units: 2 x atan(0.36).
    track.perspective = true;
    // Preparing the same state again replaces its orthographic camera. The scene's half height of
    // 360 over 1000 gives the 0.36, and the resulting angle is in degrees.
    ASSERT_TRUE(PrepareTextTrack(host, params, track));
    EXPECT_EQ(track.camera.perspective, 1);
    EXPECT_NEAR(track.camera.fovY, 39.60, 0.01);
    EXPECT_EQ(track.camera.eyeDistance, 1000);
}
