// "static frame": when a still is captured, and on llvmpipe the still shown in place of the live
// input once the start time and the following interval have passed.
#include "CVxStaticFrame_p.h"
#include "GpuEffectTest.h"
#include "IVxEffectContext.h"
#include "IVxVideoFrame.h"

#include <gtest/gtest.h>

namespace {

using CVxStaticFrameTest = GpuEffectTest;

SCpuImage Shade(int value)
{
    return SCpuImage(8, 6, { float(value) / 255.0f, float(255 - value) / 255.0f, 128.0f / 255.0f, 1.0f });
}

} // namespace

TEST_F(CVxStaticFrameTest, CapturesFirstWhileFollowingAndAfterEachInterval)
{
    const struct {
        SVxStaticFrameTimes times;
        bool captures;
    } cases[] = {
        // Nothing captured yet: always, even past the start and the following interval.
        { { 5000, 2000, 0, 80, -1, true }, true },
        { { 2050, 2000, 0, 80, 2040, true }, true },
        { { 2080, 2000, 0, 80, 2079, true }, false },
        { { 2500, 0, 1000, 0, 1600, false }, false },
        { { 2601, 0, 1000, 0, 1600, false }, true },
        // Seeking back by more than the interval counts as well.
        { { 500, 0, 1000, 0, 1600, false }, true },
        { { 2601, 0, 1000, 0, 1600, true }, false },
    };
    for (const auto& c : cases)
        EXPECT_EQ(VxStaticFrameCaptures(c.times), c.captures) << c.times.now << " last " << c.times.lastCapture;
}

TEST_F(CVxStaticFrameTest, FreezesTheLastFrameBeforeTheEndOfTheFollowingInterval)
{
    const CVxComPtr<IVxVideoEffect> effect = CreateEffect("static frame");
    const CVxComPtr<IVxEffectSettings> settings = CreateSettings(effect.get());
    IVxEffectContext* made = nullptr;
    ASSERT_EQ(effect->CreateEffectContext(false, &made), VxResultSuccess);
    const CVxComPtr<IVxEffectContext> state(made);
    settings->SetIntParam(100, 2000);
    settings->SetIntParam(300, 80);
    settings->SetBooleanParam(400, true);
    // Time in milliseconds, the live picture's shade, the shade shown.
    const struct {
        std::int64_t at;
        int live;
        int shown;
    } frames[] = { { 1000, 10, 10 }, { 2000, 20, 20 }, { 2040, 30, 30 }, { 2079, 40, 40 }, { 2080, 50, 40 },
        { 9000, 60, 40 }, { 1500, 70, 70 }, { 9500, 80, 40 } };
    for (const auto& f : frames) {
        SCOPED_TRACE(::testing::Message() << "at " << f.at);
        settings->SetTimes(f.at * 1000, 0, 10000000);
        const CVxComPtr<IVxVideoFrame> input = FrameOf(Shade(f.live), ETestRows::Rendered);
        const CVxComPtr<IVxVideoFrame> output = NewFrame(false, { 8, 6, 0, 0 });
        IVxVideoFrame* inputs[] = { input.get() };
        ASSERT_EQ(effect->Render(inputs, 1, output.get(), settings.get(), state.get(), 0), VxResultSuccess);
        EXPECT_TRUE(ImagesNear(Read(output.get()), Shade(f.shown), 0.5f / 255));
    }
    // Dropping the context's resources drops the still; the next frame past the interval is the new one.
    state->Cleanup(nullptr, nullptr, nullptr);
    IVxEffectContext* fresh = nullptr;
    ASSERT_EQ(effect->CreateEffectContext(false, &fresh), VxResultSuccess);
    const CVxComPtr<IVxEffectContext> again(fresh);
    settings->SetTimes(9600 * 1000, 0, 10000000);
    const CVxComPtr<IVxVideoFrame> input = FrameOf(Shade(90), ETestRows::Uploaded);
    const CVxComPtr<IVxVideoFrame> output = NewFrame(false, { 8, 6, 0, 0 });
    IVxVideoFrame* inputs[] = { input.get() };
    ASSERT_EQ(effect->Render(inputs, 1, output.get(), settings.get(), again.get(), 0), VxResultSuccess);
    EXPECT_TRUE(ImagesNear(Read(output.get()), Shade(90), 0.5f / 255));
}

TEST_F(CVxStaticFrameTest, AStillOfAnotherSizeIsStretchedOverTheOutput)
{
    const CVxComPtr<IVxVideoEffect> effect = CreateEffect("static frame");
    const CVxComPtr<IVxEffectSettings> settings = CreateSettings(effect.get());
    settings->SetBooleanParam(400, true);
    settings->SetIntParam(300, 0);
    settings->SetTimes(0, 0, 1000);
    const CVxComPtr<IVxVideoFrame> input = FrameOf(Shade(200));
    const CVxComPtr<IVxVideoFrame> output = NewFrame(false, { 8, 6, 0, 0 });
    IVxVideoFrame* inputs[] = { input.get() };
    IVxEffectContext* made = nullptr;
    ASSERT_EQ(effect->CreateEffectContext(false, &made), VxResultSuccess);
    const CVxComPtr<IVxEffectContext> state(made);
    ASSERT_EQ(effect->Render(inputs, 1, output.get(), settings.get(), state.get(), 0), VxResultSuccess);
    // The clip's size changes; the still keeps its own and is stretched over the larger output.
    const CVxComPtr<IVxVideoFrame> larger = NewFrame(false, { 16, 12, 0, 0 });
    const CVxComPtr<IVxVideoFrame> live = FrameOf(SCpuImage(16, 12, { 0, 0, 0, 1 }));
    IVxVideoFrame* largerInputs[] = { live.get() };
    ASSERT_EQ(effect->Render(largerInputs, 1, larger.get(), settings.get(), state.get(), 0), VxResultSuccess);
    EXPECT_TRUE(ImagesNear(Read(larger.get()), SCpuImage(16, 12, Shade(200).at(0, 0)), 0.5f / 255));
}
