// "video echo": which history frames it blends with which gains and opacities, and the blend on
// llvmpipe against a CPU model of its passes over a run of frames.
#include "CVxColorArray.h"
#include "CVxFloatArray.h"
#include "GpuEffectTest.h"
#include "IVxEffectContext.h"
#include "IVxEffectSettings.h"
#include "IVxVideoFrame.h"
#include "VxVideoEchoPlan_p.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>

namespace {

using CVxVideoEchoTest = GpuEffectTest;

std::vector<std::size_t> everyStep(std::size_t from, std::size_t to, std::size_t step)
{
    std::vector<std::size_t> indices;
    // The entry is added before the test, and the loop leaves before i - step could wrap below
    // zero: for (28, 0, 2) it adds 0, sees 0 < 2 and stops.
    for (std::size_t i = from;; i -= step) {
        indices.push_back(i);
        if (i < to + step)
            break;
    }
    return indices;
}

// Opaque, different in every frame and across the picture.
SCpuImage Frame(int index)
{
    // Blue is the same across a frame and moves by 17 per index modulo 256, so it repeats only
    // after 256 frames, well beyond the 45 the runs draw.
    return SCpuImage::Generate(6, 4, [index](int x, int y) {
        return RgbaF { float((x * 40 + index * 13) % 256) / 255.0f, float((y * 50 + index * 7) % 256) / 255.0f,
            float((index * 17 + 30) % 256) / 255.0f, 1.0f };
    });
}

struct SModelSlot {
    SCpuImage picture;
    std::array<float, 3> gain;
    float opacity;
};

// One pass of the blend stage, rounded to the 8 bits of its target.
SCpuImage ModelPass(const std::vector<SModelSlot>& passSlots)
{
    return SCpuImage::Generate(passSlots[0].picture.width, passSlots[0].picture.height, [&](int x, int y) {
        const RgbaF first = passSlots[0].picture.at(x, y);
        RgbaF c {};
        // The first slot is the base: it is scaled by its opacity, not mixed, and the lightening
        // starts with the second slot.
        for (std::size_t i = 0; i < 3; ++i)
            c[i] = first[i] * passSlots[0].gain[i] * passSlots[0].opacity;
        c[3] = first[3] * passSlots[0].opacity;
        for (std::size_t k = 1; k < passSlots.size(); ++k) {
            const RgbaF t = passSlots[k].picture.at(x, y);
            const float o = passSlots[k].opacity;
            for (std::size_t i = 0; i < 3; ++i) {
                // Dividing by the accumulated alpha undoes the scaling by opacity, with 0.001 as a
                // floor against division by zero. c[3] changes only after the three channels, so
                // they all use the same alpha.
                const float back = c[i] / std::max(c[3], 0.001f);
                const float tinted = std::max(t[i] * passSlots[k].gain[i], back);
                // The front is 30% the plain frame and 70% the lighter of tinted frame and
                // backdrop. With t 0.4, gain 0.5, back 0.6 and c 0.6, tinted is 0.6, front 0.54,
                // and opacity 0.2 takes c to 0.588.
                const float front = t[i] + (tinted - t[i]) * 0.7f;
                c[i] = c[i] + (front - c[i]) * o;
            }
            c[3] = c[3] + (1 - c[3]) * o;
        }
        // The alpha written is the first slot's own, not the accumulated one, so opaque frames
        // give an opaque base for the next pass.
        RgbaF out { c[0], c[1], c[2], first[3] };
        for (float& channel : out)
            channel = std::round(std::clamp(channel, 0.0f, 1.0f) * 255) / 255;
        return out;
    });
}

// Every pass over the history (newest first) as the effect runs them.
SCpuImage ModelBlend(const std::deque<SCpuImage>& history, int count, int interval, const std::vector<float>& opacities,
    const std::vector<std::array<float, 4>>& colors)
{
    // The plan comes from the effect's own functions, so this model checks the blending alone; the
    // plan tests below pin down selection, gains and opacities.
    const std::vector<std::size_t> selection = VxVideoEchoSelection(history.size(), count, interval);
    const std::vector<std::array<float, 3>> gains = VxVideoEchoGains(count, colors);
    SCpuImage previous;
    bool havePrevious = false;
    std::size_t next = 0;
    while (next < selection.size()) {
        std::vector<SModelSlot> passSlots;
        // The earlier result takes slot 0 at full opacity, leaving seven slots for frames. A count
        // of 22 is thus split into 8, 7 and 7.
        if (havePrevious)
            passSlots.push_back({ previous, { 1, 1, 1 }, 1 });
        // The opacity goes by the slot within this pass, while the gain goes by the position in
        // the whole selection.
        for (; passSlots.size() < 8 && next < selection.size(); ++next)
            passSlots.push_back({ history[selection[next]], gains[next], VxVideoEchoOpacity(passSlots.size(), opacities) });
        // Unused slots have opacity 0, so mixing them in leaves colour and alpha as they were.
        while (passSlots.size() < 8)
            passSlots.push_back({ passSlots.back().picture, { 0, 0, 0 }, 0 });
        previous = ModelPass(passSlots);
        havePrevious = true;
    }
    return previous;
}

} // namespace

TEST(VxVideoEchoPlanTest, TakesEveryIntervalthFrameAndRepeatsTheOldest)
{
    // 30 frames kept of count 15, interval 2: 0, 2, ..., 28 from the newest, oldest first.
    EXPECT_EQ(VxVideoEchoSelection(30, 15, 2), everyStep(28, 0, 2));
    // The first frame, repeated.
    EXPECT_EQ(VxVideoEchoSelection(1, 4, 3), (std::vector<std::size_t> { 0, 0, 0, 0 }));
    // Five kept of count 4, interval 2: 0, 2, 4, then 4 again.
    EXPECT_EQ(VxVideoEchoSelection(5, 4, 2), (std::vector<std::size_t> { 4, 4, 2, 0 }));
    EXPECT_TRUE(VxVideoEchoSelection(0, 4, 2).empty());
}

TEST(VxVideoEchoPlanTest, GainsTrailFromBlueToRedOrFollowTheColours)
{
    const auto two = VxVideoEchoGains(2, {});
    ASSERT_EQ(two.size(), 2u);
    EXPECT_NEAR(two[0][0], 0.000335f, 1e-6f);
    EXPECT_EQ(two[0][1], 0.0f);
    EXPECT_NEAR(two[0][2], 1.0f, 1e-6f);
    EXPECT_NEAR(two[1][0], 1.0f, 1e-6f);
    EXPECT_NEAR(two[1][2], 0.000335f, 1e-6f);
    const auto middle = VxVideoEchoGains(3, {})[1];
    // The middle of three has 1 - 2e^-2, about 0.729, of green, while the ends checked above are
    // at e^-8, about 0.000335, in their weak channel.
    EXPECT_NEAR(middle[1], 1 - 2 * std::exp(-2.0f), 1e-6f);

    // A single colour serves all three gains, and its fourth component, 0 here, has no effect.
    const auto one = VxVideoEchoGains(3, { { 0.5f, 0.25f, 1, 0 } });
    for (const auto& gain : one)
        EXPECT_EQ(gain, (std::array<float, 3> { 0.5f, 0.25f, 1 }));
    const auto past = VxVideoEchoGains(3, { { 1, 0, 0, 1 }, { 0, 1, 0, 1 } });
    EXPECT_EQ(past[2], (std::array<float, 3> { 0, 1, 0 }));
}

TEST(VxVideoEchoPlanTest, OpacitiesGoBySlotAndRepeatTheLastEntry)
{
    const std::vector<float> three { 0.9f, 0.5f, 0.3f };
    const float expected[8] = { 0.9f, 0.5f, 0.3f, 0.3f, 0.3f, 0.3f, 0.3f, 0.3f };
    for (std::size_t slot = 0; slot < 8; ++slot) {
        EXPECT_EQ(VxVideoEchoOpacity(slot, three), expected[slot]) << slot;
        EXPECT_EQ(VxVideoEchoOpacity(slot, {}), 0.2f);
    }
}

// One pass (count 3), two passes (count 9) and three (count 22), with and without arrays; the history
// trimmed as the count falls, and emptied by a reset.
TEST_F(CVxVideoEchoTest, BlendsTheKeptFramesAsTheModelDoes)
{
    // The first three runs render more frames than count x interval keeps (7 against 6, 11 against
    // 9, 24 against 22), so the oldest drop out within the run.
    const struct {
        int count;
        int interval;
        int frames;
        std::vector<float> opacities;
        std::vector<std::array<float, 4>> colors;
        bool reset;
    } runs[] = {
        { 3, 2, 7, {}, {}, true },
        { 9, 1, 11, { 0.9f, 0.5f, 0.3f }, {}, true },
        { 22, 1, 24, {}, { { 1, 0.5f, 0.25f, 1 }, { 0.2f, 1, 0.6f, 1 } }, true },
        // Far below what the run before kept: only count x interval stay.
        { 2, 2, 3, {}, {}, false },
    };
    const CVxComPtr<IVxVideoEffect> effect = CreateEffect("video echo");
    const CVxComPtr<IVxEffectSettings> settings = CreateSettings(effect.get());
    IVxEffectContext* made = nullptr;
    ASSERT_EQ(effect->CreateEffectContext(false, &made), VxResultSuccess);
    const CVxComPtr<IVxEffectContext> state(made);
    // The index carries on across runs, so a frame wrongly kept after a reset would differ from
    // all that the model holds.
    int index = 0;
    std::deque<SCpuImage> history;
    for (const auto& run : runs) {
        settings->SetIntParam(100, run.count);
        settings->SetIntParam(200, run.interval);
        const CVxRefPtr<CVxFloatArray> opacities(new CVxFloatArray(run.opacities));
        const CVxRefPtr<CVxColorArray> colors(new CVxColorArray(run.colors));
        // Null stands for a run without values, so that the array of the run before is not used
        // again.
        settings->SetObjectParam(300, run.opacities.empty() ? nullptr : opacities.get());
        settings->SetObjectParam(400, run.colors.empty() ? nullptr : colors.get());
        if (run.reset) {
            state->Reset(nullptr, nullptr, nullptr);
            history.clear();
        }
        for (int f = 0; f < run.frames; ++f, ++index) {
            SCOPED_TRACE(::testing::Message() << "count " << run.count << " frame " << f);
            // Trimming to one below the limit makes room for the new frame: at a limit of 6, six
            // frames become five before the push.
            while (history.size() >= std::size_t(run.count * run.interval))
                history.pop_back();
            history.push_front(Frame(index));
            // Alternating the row order mixes both kinds in one history, so a frame blended upside
            // down would show as a mismatch.
            const CVxComPtr<IVxVideoFrame> input = FrameOf(Frame(index), f % 2 ? ETestRows::Rendered : ETestRows::Uploaded);
            const CVxComPtr<IVxVideoFrame> output = NewFrame(false, { 6, 4, 0, 0 });
            IVxVideoFrame* inputs[] = { input.get() };
            ASSERT_EQ(effect->Render(inputs, 1, output.get(), settings.get(), state.get(), 0), VxResultSuccess);
            const SCpuImage expected = ModelBlend(history, run.count, run.interval, run.opacities, run.colors);
            ASSERT_TRUE(ImagesNear(Read(output.get()), expected, 2.5f / 255));
        }
    }
}
