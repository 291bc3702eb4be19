// The application's 3D transitions "Swap", "Turning" and "Upper Left Into" as the transition node
// renders them: scene time stretched over the transition, outgoing clip on input 0, incoming on 1.
#include "GpuEffectTest.h"
#include "IVxEffectContext.h"

namespace {

constexpr int kClipWidth = 128;
constexpr int kClipHeight = 72;
// Passed as the last argument of Render, where the targets test passes 0.
constexpr std::int32_t kTransitionRender = 0x40000000;
// The three colours differ by a full 1 in red or green, so a pixel can match only one of them
// within the tolerance of Is.
const RgbaF kOutgoing { 1, 0, 0, 1 };
const RgbaF kIncoming { 0, 1, 0, 1 };
const RgbaF kBehind { 0, 0, 0, 1 };

// Keeps one effect and two plain-coloured clips per test; RenderAt draws a single frame from them,
// and Is and Count tell which clip shows where.
class Storyboard3DTransitionsTest : public GpuEffectTest {
protected:
    void SetUp() override
    {
        // The base goes first, because the effect and the frames are made with its helpers.
        GpuEffectTest::SetUp();
        effect = CreateEffect("storyboard3d");
        ASSERT_TRUE(effect);
        outgoing = FrameOf(SCpuImage::Generate(kClipWidth, kClipHeight, [](int, int) { return kOutgoing; }));
        incoming = FrameOf(SCpuImage::Generate(kClipWidth, kClipHeight, [](int, int) { return kIncoming; }));
    }
    void TearDown() override
    {
        outgoing.reset();
        incoming.reset();
        // TearDown also runs when SetUp stopped at its assertion, and effect is null then. The
        // renderer has to go before the base's TearDown.
        if (effect)
            effect->ReleaseRenderer();
        effect.reset();
        GpuEffectTest::TearDown();
    }

    // The frame at the share of the one-second transition.
    SCpuImage RenderAt(const char* scene, double share)
    {
        // Settings, context and output are new for each call, so frames can be asked for in any
        // order.
        const CVxComPtr<IVxEffectSettings> settings = CreateSettings(effect.get());
        settings->SetStringParam(100, CVxString(scene));
        settings->SetBooleanParam(400, true);
        // A share of 0.25 becomes 250000 of 1000000.
        settings->SetTimes(std::int64_t(share * 1000000), 0, 1000000);
        IVxEffectContext* made = nullptr;
        // ASSERT_EQ cannot be used here, as it returns no value and this function must return an
        // image.
        EXPECT_EQ(effect->CreateEffectContext(false, &made), VxResultSuccess);
        const CVxComPtr<IVxEffectContext> context(made);
        const CVxComPtr<IVxVideoFrame> output = NewFrame(false, { kClipWidth, kClipHeight, 0, 0 });
        IVxVideoFrame* inputs[2] = { outgoing.get(), incoming.get() };
        EXPECT_EQ(effect->Render(inputs, 2, output.get(), settings.get(), context.get(), kTransitionRender),
            VxResultSuccess);
        return Read(output.get());
    }
    static bool Is(const RgbaF& pixel, const RgbaF& colour)
    {
        // Alpha is left out. The tolerance of 0.05 is about 12 steps of an 8-bit channel.
        for (std::size_t c = 0; c < 3; ++c) {
            if (std::abs(pixel[c] - colour[c]) > 0.05f)
                return false;
        }
        return true;
    }
    // Pixels blended between two colours, as along edges, count for neither.
    static int Count(const SCpuImage& picture, const RgbaF& colour)
    {
        int count = 0;
        for (int y = 0; y < picture.height; ++y) {
            for (int x = 0; x < picture.width; ++x)
                count += Is(picture.at(x, y), colour) ? 1 : 0;
        }
        return count;
    }

    CVxComPtr<IVxVideoEffect> effect;
    CVxComPtr<IVxVideoFrame> outgoing;
    CVxComPtr<IVxVideoFrame> incoming;
};

// The tests below pick scenes by index, 1 for the turning card and 2 for the push, so the order
// matters.
const char* const kScenes[] = { ":/appfx/storyboard/transition/swap/transition3d.xml",
    ":/appfx/storyboard/transition/turning/transition3d.xml",
    ":/appfx/storyboard/transition/pushbottomright/transition3d.xml" };

TEST_F(Storyboard3DTransitionsTest, EveryTransitionStartsOnTheOutgoingClipAndEndsOnTheIncomingOne)
{
    const int all = kClipWidth * kClipHeight;
    for (const char* scene : kScenes) {
        SCOPED_TRACE(scene);
        // Of 9216 pixels more than 8755 must be outgoing at the start, and more than 8294 incoming
        // near the end.
        EXPECT_GT(Count(RenderAt(scene, 0), kOutgoing), all * 95 / 100);
        EXPECT_GT(Count(RenderAt(scene, 0.999), kIncoming), all * 90 / 100);
        const SCpuImage middle = RenderAt(scene, 0.5);
        // Enough to show that the transition is under way by the middle, whatever its movement.
        EXPECT_LT(Count(middle, kOutgoing), all * 9 / 10);
    }
}

TEST_F(Storyboard3DTransitionsTest, TheCardTurnsTheOutgoingClipAwayAndTheIncomingOneIn)
{
    const char* turning = kScenes[1];
    // The card shows its outgoing side a quarter of the way through and its incoming side at three
    // quarters.
    for (const auto& phase : { std::pair { 0.25, kOutgoing }, { 0.75, kIncoming } }) {
        const SCpuImage picture = RenderAt(turning, phase.first);
        SCOPED_TRACE(phase.first);
        // Turned and pushed back: narrower than the frame, the clear colour at its sides.
        EXPECT_TRUE(Is(picture.at(kClipWidth / 2, kClipHeight / 2), phase.second));
        EXPECT_TRUE(Is(picture.at(2, kClipHeight / 2), kBehind));
        // Column 125, as far from the right edge as column 2 is from the left.
        EXPECT_TRUE(Is(picture.at(kClipWidth - 3, kClipHeight / 2), kBehind));
    }
}

TEST_F(Storyboard3DTransitionsTest, UpperLeftIntoPushesTheOutgoingClipToTheLowerRight)
{
    // Halfway, the point (32, 18) at the upper left is already incoming and (96, 54) at the lower
    // right still outgoing. The upper right, (96, 18), is covered by neither clip.
    const SCpuImage middle = RenderAt(kScenes[2], 0.5);
    EXPECT_TRUE(Is(middle.at(kClipWidth / 4, kClipHeight / 4), kIncoming));
    EXPECT_TRUE(Is(middle.at(kClipWidth * 3 / 4, kClipHeight * 3 / 4), kOutgoing));
    EXPECT_TRUE(Is(middle.at(kClipWidth * 3 / 4, kClipHeight / 4), kBehind));
}

} // namespace
