// The mask passes on llvmpipe: a chain pass over four masks leaves what one blend per mask leaves,
// for every mode, a first mask that subtracts, masks stored either way up and half-float masks
// outside [0, 1] (held after every step).
#include "CVxMaskPasses_p.h"
#include "GpuEffectTest.h"
#include "IVxVideoFrame.h"
#include "VxMaskBlendModes_p.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using CVxMaskPassesTest = GpuEffectTest;

// The ramps divide by these sizes less one, so both run exactly from 0 to 1 and meet the ends of
// the range.
constexpr int kChainMaskWidth = 16;
constexpr int kChainMaskHeight = 12;

// Four unlike masks: ramps across and down, rings and a checker, so that every mode meets low,
// high and equal values; stretched to [-0.3, 1.3] where the frames can hold it.
SCpuImage ChainMask(int which, bool outsideUnit)
{
    return SCpuImage::Generate(kChainMaskWidth, kChainMaskHeight, [=](int x, int y) {
        float v = 0;
        switch (which) {
        case 0:
            v = float(x) / float(kChainMaskWidth - 1);
            break;
        case 1:
            v = float(y) / float(kChainMaskHeight - 1);
            break;
        case 2:
            v = 0.5f + 0.5f * std::cos(float(std::hypot(x - 7, y - 5)));
            break;
        default:
            v = (x / 2 + y / 2) % 2 == 0 ? 0.8f : 0.2f;
            break;
        }
        // Rounded to 8-bit steps before the stretch, so an 8-bit frame holds the mask exactly and
        // both routes read the same input. The stretch maps 0 to -0.3, 0.5 to about 0.5 and 1 to
        // 1.3.
        v = std::round(v * 255) / 255;
        if (outsideUnit)
            v = v * 1.6f - 0.3f;
        return RgbaF { v, v, v, v };
    });
}

} // namespace

TEST_F(CVxMaskPassesTest, AChainPassLeavesWhatOneBlendPerMaskLeaves)
{
    struct SCase {
        const char* name;
        std::int32_t modes[3];
        bool subtractFirst;
    };
    std::vector<SCase> cases;
    // Counts through the modes, so it relies on their values being consecutive from Add to
    // Difference. Using one mode for all three steps makes it easy to tell which mode is at fault;
    // the mixed cases after the loop check that each step keeps its own.
    for (std::int32_t mode = VxMaskBlendAdd; mode <= VxMaskBlendDifference; ++mode) {
        cases.push_back({ VxMaskBlendModeName(mode), { mode, mode, mode }, false });
        cases.push_back({ VxMaskBlendModeName(mode), { mode, mode, mode }, true });
    }
    cases.push_back(
        { "add, intersection, lighten", { VxMaskBlendAdd, VxMaskBlendIntersection, VxMaskBlendLighten }, false });
    cases.push_back(
        { "difference, subtract, darken", { VxMaskBlendDifference, VxMaskBlendSubtract, VxMaskBlendDarken }, true });
    const float alphas[3] = { 0.7f, 1.0f, 0.45f };

    for (const bool halfFloat : { false, true }) {
        // One set of passes serves all cases of a format: Init and Begin before the first draw,
        // Release after the last. Begin gets 1 for half float, matching the frames drawn into.
        CVxMaskPasses passes;
        passes.Init();
        passes.Begin(manager.get(), halfFloat ? 1 : 0);
        std::vector<CVxComPtr<IVxVideoFrame>> masks;
        for (int which = 0; which < 4; ++which) {
            // Only masks 1 and 3 leave the unit range, and only in half float, so values inside
            // and outside it meet in one chain. The same two are stored the other way up.
            const SCpuImage picture = ChainMask(which, halfFloat && which % 2 == 1);
            const ETestRows rows = which % 2 == 0 ? ETestRows::Uploaded : ETestRows::Rendered;
            masks.push_back(halfFloat ? HalfFloatFrameOf(picture, rows) : FrameOf(picture, rows));
        }
        SVxImagePosition position {};
        masks[0]->GetImagePosition(&position);
        for (const SCase& c : cases) {
            SCOPED_TRACE(
                ::testing::Message() << c.name << " subtract first " << c.subtractFirst << " half " << halfFloat);
            const SVxMasksSoFar first { masks[0].get(), 0.85f, c.subtractFirst };

            // The reference route makes one blend per mask, each reading the frame drawn before
            // it.
            SVxMasksSoFar soFar = first;
            // soFar holds a plain pointer, so the frames are kept here until the chain has been
            // compared.
            std::vector<CVxComPtr<IVxVideoFrame>> stepFrames;
            for (std::size_t i = 0; i < 3; ++i) {
                stepFrames.push_back(NewFrame(halfFloat, position));
                ASSERT_TRUE(
                    passes.DrawBlend(masks[i + 1].get(), soFar, stepFrames.back().get(), c.modes[i], alphas[i], false));
                // Naming only the frame puts the other members back to their defaults. The opacity
                // 0.85 and the subtraction belong to the first mask and must take effect in the
                // first blend alone.
                soFar = { stepFrames.back().get() };
            }
            std::vector<SVxMaskChainStep> steps;
            for (std::size_t i = 0; i < 3; ++i)
                steps.push_back({ masks[i + 1].get(), c.modes[i], alphas[i] });
            const CVxComPtr<IVxVideoFrame> chained = NewFrame(halfFloat, position);
            // The chain starts from the same first mask, opacity and subtraction flag, and takes
            // the three steps in the same order.
            ASSERT_TRUE(passes.DrawChain(first, steps, chained.get()));

            // On 8-bit frames the reference route rounds after every blend, so the two may differ
            // a little without either being wrong.
            EXPECT_TRUE(ImagesNear(Read(chained.get()), Read(stepFrames.back().get()), 1.5f / 255));
        }
        passes.Release();
    }
}
