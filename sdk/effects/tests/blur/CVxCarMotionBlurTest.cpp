// "car motion blur" on llvmpipe: the still centre stays sharp and the surroundings take the zoom
// blur, a scene cut blurs the centre until the history holds only the new shot, and the history
// survives resets, size changes and failed allocations without a stale frame or a leak; the mask,
// spread at half size and softened at a quarter, mixes as the one softened at full size does.
#include "CFailingAllocator.h"
#include "GpuEffectTest.h"
#include "VxSaveTestPicture.h"
#include "IVxEffectContext.h"
#include "IVxVideoFrame.h"
#include "IVxVideoFrameAllocator.h"
#include "VxBuiltinEffects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kDriveWidth = 640;
constexpr int kDriveHeight = 360;

// A road scene of fine detail; shot differs in phase, so that every pixel changes at a cut.
SCpuImage DrivePicture(int width, int height, int shot)
{
    return SCpuImage::Generate(width, height, [=](int x, int y) {
        const float stripes = ((x / 3 + y / 4 + shot * 5) % 2) ? 230.0f / 255 : 25.0f / 255;
        return RgbaF { stripes, shot % 2 ? 230.0f / 255 : 25.0f / 255, float((x + y) % 200) / 255, 1 };
    });
}

class CVxCarMotionBlurTest : public GpuEffectTest {
protected:
    void SetUp() override
    {
        GpuEffectTest::SetUp();
        effect = CreateEffect("car motion blur");
        ASSERT_NE(effect.get(), nullptr);
        settings = CreateSettings(effect.get());
        IVxEffectContext* made = nullptr;
        ASSERT_EQ(effect->CreateEffectContext(false, &made), VxResultSuccess);
        state.reset(made);
        zoom = CreateEffect("zoom blur");
    }
    void TearDown() override
    {
        state.reset();
        settings.reset();
        effect.reset();
        zoom.reset();
        GpuEffectTest::TearDown();
    }

    SCpuImage Render(const SCpuImage& picture, VxResult expected = VxResultSuccess)
    {
        const CVxComPtr<IVxVideoFrame> input = FrameOf(picture);
        const CVxComPtr<IVxVideoFrame> output
            = NewFrame(false, { unsigned(picture.width), unsigned(picture.height), 0, 0 });
        IVxVideoFrame* inputs[] = { input.get() };
        EXPECT_EQ(effect->Render(inputs, 1, output.get(), settings.get(), state.get(), 0), expected);
        return Read(output.get());
    }
    // What the zoom blur alone makes of the picture.
    SCpuImage Zoomed(const SCpuImage& picture)
    {
        const CVxComPtr<IVxEffectSettings> zoomSettings = CreateSettings(zoom.get());
        zoomSettings->SetFloatParam(100, 40.0);
        const CVxComPtr<IVxVideoFrame> input = FrameOf(picture);
        const CVxComPtr<IVxVideoFrame> output
            = NewFrame(false, { unsigned(picture.width), unsigned(picture.height), 0, 0 });
        IVxVideoFrame* inputs[] = { input.get() };
        EXPECT_EQ(zoom->Render(inputs, 1, output.get(), zoomSettings.get(), nullptr, 0), VxResultSuccess);
        return Read(output.get());
    }

    CVxComPtr<IVxVideoEffect> effect;
    CVxComPtr<IVxEffectSettings> settings;
    CVxComPtr<IVxEffectContext> state;
    CVxComPtr<IVxVideoEffect> zoom;
};

// How far from the sharp picture a block may be under the soft mask's rest; the streak moves it
// further (checked).
constexpr float kSharp = 0.1f;

// The largest difference over a 9 x 9 block around (x, y).
float BlockDifference(const SCpuImage& a, const SCpuImage& b, int x, int y)
{
    float worst = 0;
    for (int dy = -4; dy <= 4; ++dy) {
        for (int dx = -4; dx <= 4; ++dx) {
            for (std::size_t c = 0; c < 3; ++c)
                worst = std::max(worst, std::fabs(a.at(x + dx, y + dy)[c] - b.at(x + dx, y + dy)[c]));
        }
    }
    return worst;
}

} // namespace

TEST_F(CVxCarMotionBlurTest, TheStillCentreStaysSharpUntilACutAndAfterAReset)
{
    const SCpuImage road = DrivePicture(kDriveWidth, kDriveHeight, 0);
    const SCpuImage cut = DrivePicture(kDriveWidth, kDriveHeight, 1);
    // Inside the central ellipse, where the zoom streak is some pixels long, and in a corner.
    const int innerX = kDriveWidth / 2 + kDriveWidth / 10;
    const int innerY = kDriveHeight / 2;
    const int cornerX = kDriveWidth / 12;
    const int cornerY = kDriveHeight / 12;
    const SCpuImage zoomedRoad = Zoomed(road);
    ASSERT_GT(BlockDifference(zoomedRoad, road, innerX, innerY), 3 * kSharp) << "the streak shows there";

    for (int frame = 0; frame < 3; ++frame) {
        const SCpuImage out = Render(road);
        EXPECT_LT(BlockDifference(out, road, innerX, innerY), kSharp) << frame;
        EXPECT_LT(BlockDifference(out, zoomedRoad, cornerX, cornerY), 2.0f / 255) << frame;
    }
    // Every pixel of the new shot changed: blurred for seven frames, sharp from the eighth.
    const SCpuImage zoomedCut = Zoomed(cut);
    for (int frame = 0; frame < 8; ++frame) {
        const SCpuImage out = Render(cut);
        if (frame < 7)
            EXPECT_LT(BlockDifference(out, zoomedCut, innerX, innerY), kSharp) << frame;
        else
            EXPECT_LT(BlockDifference(out, cut, innerX, innerY), kSharp) << frame;
    }
    // After a reset the first frame is the clip's first again.
    Render(road);
    state->Reset(nullptr, nullptr, nullptr);
    EXPECT_LT(BlockDifference(Render(cut), cut, innerX, innerY), kSharp);
}

// The soft mask is spread at half size and softened at a quarter; the picture stays as the steps make it at full
// size. On the first frame all eight history frames are alike, so the still region is the central
// ellipse of the 30 % mask.
TEST_F(CVxCarMotionBlurTest, MixesAsTheMaskSoftenedAtFullSizeDoes)
{
    const SCpuImage road = DrivePicture(kDriveWidth, kDriveHeight, 0);
    const int w = int(float(kDriveWidth) * 0.3f);
    const int h = int(float(kDriveHeight) * 0.3f);
    const auto still = [&](float x, float y) {
        const float u = (std::clamp(x, 0.0f, float(w - 1)) + 0.5f) / float(w) - 0.5f;
        const float v = (std::clamp(y, 0.0f, float(h - 1)) + 0.5f) / float(h) - 0.5f;
        return u * u + v * v < 0.0625f ? 0.0f : 1.0f;
    };
    // Scaled up with linear filtering.
    const SCpuImage scaled = SCpuImage::Generate(kDriveWidth, kDriveHeight, [&](int x, int y) {
        const float sx = (float(x) + 0.5f) * float(w) / float(kDriveWidth) - 0.5f;
        const float sy = (float(y) + 0.5f) * float(h) / float(kDriveHeight) - 0.5f;
        const float x0 = std::floor(sx);
        const float y0 = std::floor(sy);
        const float fx = sx - x0;
        const float fy = sy - y0;
        const float m = (still(x0, y0) * (1 - fx) + still(x0 + 1, y0) * fx) * (1 - fy)
            + (still(x0, y0 + 1) * (1 - fx) + still(x0 + 1, y0 + 1) * fx) * fy;
        return RgbaF { m, m, m, m };
    });
    const CVxComPtr<IVxVideoFrame> scaledFrame = FrameOf(scaled);
    const CVxComPtr<IVxVideoFrame> spread
        = RenderStep("inflation", scaledFrame.get(), [](IVxEffectSettings* s) { s->SetFloatParam(100, 1.0); });
    const SCpuImage mask
        = Read(RenderStep("gaussian blur", spread.get(), [](IVxEffectSettings* s) { s->SetFloatParam(100, 100.0); }).get());
    const SCpuImage zoomed = Zoomed(road);
    const SCpuImage expected = SCpuImage::Generate(kDriveWidth, kDriveHeight, [&](int x, int y) {
        RgbaF c {};
        for (std::size_t i = 0; i < 4; ++i)
            c[i] = road.at(x, y)[i] + (zoomed.at(x, y)[i] - road.at(x, y)[i]) * mask.at(x, y)[0];
        return c;
    });
    const SCpuImage out = Render(road);
    VxSaveTestPicture(out, "first-frame");
    EXPECT_TRUE(ImagesNear(out, expected, 2.0f / 255));
}

TEST_F(CVxCarMotionBlurTest, AFrameOfAnotherSizeStartsANewHistory)
{
    for (int frame = 0; frame < 3; ++frame)
        Render(DrivePicture(kDriveWidth, kDriveHeight, 0));
    const SCpuImage smaller = DrivePicture(480, 270, 1);
    const SCpuImage afterLarger = Render(smaller);
    // As the very first frame of a clip renders it.
    state->Reset(nullptr, nullptr, nullptr);
    EXPECT_TRUE(ImagesNear(afterLarger, Render(smaller), 1.0f / 255));
}

TEST_F(CVxCarMotionBlurTest, AFailedAllocationFailsOverTheInputAndLeavesNoStaleFrame)
{
    const SFailingManager failingManager(hostAllocator.get(), allocator.get());
    CFailingAllocator* failing = failingManager.failing;
    effect = failingManager.CreateEffect("car motion blur");
    ASSERT_NE(effect.get(), nullptr);
    IVxEffectContext* madeState = nullptr;
    ASSERT_EQ(effect->CreateEffectContext(false, &madeState), VxResultSuccess);
    state.reset(madeState);

    const SCpuImage road = DrivePicture(kDriveWidth, kDriveHeight, 0);
    const SCpuImage cut = DrivePicture(kDriveWidth, kDriveHeight, 1);
    const int innerX = kDriveWidth / 2 + kDriveWidth / 10;
    const int innerY = kDriveHeight / 2;
    // Each allocation of a render in turn fails: input 0 shows and the render fails; the history
    // keeps only frames it could copy.
    for (int failAt = 0; failAt < 8; ++failAt) {
        SCOPED_TRACE(failAt);
        state->Reset(nullptr, nullptr, nullptr);
        failing->FailAfter(failAt);
        const SCpuImage failed = Render(cut, VxResultFailure);
        EXPECT_TRUE(ImagesNear(failed, cut, 0));
        failing->FailAfter(-1);
        // A copy of the cut frame may be in the history, never an older picture: still centre.
        EXPECT_LT(BlockDifference(Render(cut), cut, innerX, innerY), kSharp);
    }
    state.reset();
    effect.reset();
    failingManager.manager->Cleanup();
}
