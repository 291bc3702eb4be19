// "inflation": its kernels exactly (tap counts, centred weights of every size, the widened step
// beyond the largest program), and on llvmpipe a covered pixel spread by both passes, shrinking,
// and a half-float output against the CPU sum.
#include "GpuEffectTest.h"
#include "IVxVideoFrame.h"
#include "VxInflationKernel_p.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using CVxInflationEffectTest = GpuEffectTest;

} // namespace

// The expected weights are rebuilt from the Gaussian formula in the loop, so the table only has to
// state tap counts, reach and spacing. Two literal checks at the end stay independent of that
// formula.
TEST(VxInflationKernelTest, SizesTapsAndCentredWeights)
{
    struct SCase {
        float radius;
        float proxy;
        // The tap count can exceed what the radius needs: radius 2 at proxy 1 has 7 taps but a
        // half of 2, so the outermost tap on each side must weigh exactly zero.
        int taps;
        // Nonzero weights each side of the middle tap.
        int half;
        // In every row this is radius / half, while proxy only influences how many taps are used:
        // radius 4 at proxy 0.5 gives 4 / 2 = 2, at proxy 1 it gives 4 / 3.
        float spacing;
    };
    const SCase cases[] = {
        { 1.0f, 1.0f, 3, 1, 1.0f },
        { 1.5f, 1.0f, 3, 1, 1.5f },
        { 2.0f, 1.0f, 7, 2, 1.0f },
        { 4.0f, 0.5f, 7, 2, 2.0f },
        { 4.0f, 1.0f, 7, 3, 4.0f / 3.0f },
        { 20.0f, 1.0f, 23, 11, 20.0f / 11.0f },
        // Beyond the largest program: its taps, spaced wider.
        { 20.0f, 2.0f, 23, 11, 20.0f / 11.0f },
        { 40.0f, 1.0f, 23, 11, 40.0f / 11.0f },
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "radius " << c.radius << " proxy " << c.proxy);
        const SVxInflationKernel kernel = VxInflationKernel(c.radius, c.proxy);
        // Both sizes are asserted rather than expected, because the loop below indexes the weights
        // by the table's count and would read past a shorter vector.
        ASSERT_EQ(kernel.taps, c.taps);
        ASSERT_EQ(int(kernel.weights.size()), c.taps);
        EXPECT_FLOAT_EQ(kernel.spacing, c.spacing);
        const int middle = c.taps / 2;
        // Sigma follows the nonzero reach, not the tap count. For half 1 it is 0.75, so the
        // neighbour weighs exp(-1 / 1.125), about 0.411, against 1 in the middle; the weights are
        // not normalised to a sum of 1.
        const float sigma = 0.75f * float(c.half);
        for (int i = 0; i < c.taps; ++i) {
            const int j = std::abs(i - middle);
            const float expected = j > c.half ? 0.0f : std::exp(-float(j * j) / (2 * sigma * sigma));
            EXPECT_FLOAT_EQ(kernel.weights[std::size_t(i)], expected) << "tap " << i;
        }
    }
    EXPECT_NEAR(VxInflationKernel(1.0f, 1.0f).weights[0], 0.411f, 0.001f);
    EXPECT_TRUE(VxInflationTapsOnWholePixels(VxInflationKernel(1.0f, 1.0f)));
    EXPECT_FALSE(VxInflationTapsOnWholePixels(VxInflationKernel(1.5f, 1.0f)));
}

TEST_F(CVxInflationEffectTest, SpreadsACoveredPixelAndShrinksUncoveredOnes)
{
    const CVxComPtr<IVxVideoEffect> inflation = CreateEffect("inflation");
    const CVxComPtr<IVxEffectSettings> settings = CreateSettings(inflation.get());
    settings->SetFloatParam(100, 1.0);
    const SCpuImage dot = SCpuImage::Generate(9, 7, [](int x, int y) {
        return x == 4 && y == 3 ? RgbaF { 1, 1, 1, 1 } : RgbaF { 0, 0, 0, 0 };
    });
    // The neighbour's weight for radius 1, from 2 * 0.75 * 0.75 = 1.125.
    const float side = std::exp(-1.0f / 1.125f);
    for (const bool halfFloat : { false, true }) {
        for (const ETestRows rows : { ETestRows::Uploaded, ETestRows::Rendered }) {
            SCOPED_TRACE(::testing::Message() << "half " << halfFloat << " rows " << int(rows));
            const CVxComPtr<IVxVideoFrame> input = FrameOf(dot, rows, halfFloat);
            VxResult result = VxResultFailure;
            const SCpuImage out = Read(RenderNew(inflation.get(), { input.get() }, settings.get(), &result).get());
            ASSERT_EQ(result, VxResultSuccess);
            const SCpuImage expected = SCpuImage::Generate(9, 7, [&](int x, int y) {
                const int dx = std::abs(x - 4);
                const int dy = std::abs(y - 3);
                // The horizontal and vertical weights multiply, so a diagonal neighbour gets 0.411
                // * 0.411, about 0.169. A single pass would leave the diagonals at zero.
                const float v = (dx > 1 || dy > 1) ? 0.0f : (dx ? side : 1.0f) * (dy ? side : 1.0f);
                return RgbaF { v, v, v, v };
            });
            EXPECT_TRUE(ImagesNear(out, expected, 2.0f / 255));
        }
    }
    // Shrinking: the one uncovered pixel spreads the same way into a covered frame.
    settings->SetBooleanParam(200, true);
    // Shrinking equals inflating the complement: the hole stays 0, its side neighbour falls to 1 -
    // 0.411 = 0.589, and a far corner keeps 1.
    const SCpuImage hole = SCpuImage::Generate(9, 7, [](int x, int y) {
        return x == 4 && y == 3 ? RgbaF { 0, 0, 0, 0 } : RgbaF { 1, 1, 1, 1 };
    });
    const CVxComPtr<IVxVideoFrame> input = FrameOf(hole);
    VxResult result = VxResultFailure;
    const SCpuImage out = Read(RenderNew(inflation.get(), { input.get() }, settings.get(), &result).get());
    ASSERT_EQ(result, VxResultSuccess);
    EXPECT_NEAR(out.at(4, 3)[0], 0.0f, 2.0f / 255);
    EXPECT_NEAR(out.at(5, 3)[0], 1.0f - side, 2.0f / 255);
    EXPECT_NEAR(out.at(0, 0)[0], 1.0f, 2.0f / 255);
}
