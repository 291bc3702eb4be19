// "mosaic" on llvmpipe against a CPU reference of its cell grid, for either row order.
#include "GpuEffectTest.h"
#include "IVxEffectSettings.h"
#include "IVxVideoFrame.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using CVxMosaicTest = GpuEffectTest;

constexpr int kMosaicWidth = 40;
constexpr int kMosaicHeight = 20;

// Steep enough that a grid one cell off is plain, smooth enough that a corner read landing on a
// texel boundary either way moves the mean by a few steps only.
SCpuImage Ramp()
{
    return SCpuImage::Generate(kMosaicWidth, kMosaicHeight, [](int x, int y) {
        return RgbaF { float(x * 3) / 255.0f, float(y * 5) / 255.0f, float(200 - x * 2) / 255.0f, 1.0f };
    });
}

struct SCell {
    // The cell's two corners in texture units, v from the top.
    float upperU, upperV, lowerU, lowerV;
};

// The grid of one pixel worked in rows counted from the bottom, as the effect counts them.
SCell CellOf(int x, int y, float size, bool alignCenter)
{
    const float cellU = size;
    const float cellV = size * float(kMosaicWidth) / float(kMosaicHeight);
    const float shift = alignCenter ? (((1 - cellU) / 2) / cellU - std::floor(((1 - cellU) / 2) / cellU)) * cellU : 0;
    const float u = std::max((float(x) + 0.5f) / kMosaicWidth - shift, alignCenter ? 0.0f : -1.0f);
    const float fromBottom = 1 - (float(y) + 0.5f) / kMosaicHeight;
    return { std::ceil(u / cellU) * cellU + shift, 1 - std::ceil(fromBottom / cellV) * cellV,
        std::floor(u / cellU) * cellU + shift, 1 - std::floor(fromBottom / cellV) * cellV };
}

} // namespace

TEST_F(CVxMosaicTest, EveryCellTakesTheMeanOfItsCorners)
{
    const struct {
        float size;
        bool alignCenter;
    } cases[] = { { 0.2f, false }, { 0.1f, false }, { 0.3f, true }, { 1.0f, true }, { 0.15f, true } };
    const CVxComPtr<IVxVideoEffect> effect = CreateEffect("mosaic");
    const CVxComPtr<IVxEffectSettings> settings = CreateSettings(effect.get());
    const SCpuImage picture = Ramp();
    for (const auto& c : cases) {
        settings->SetFloatParam(100, c.size);
        settings->SetBooleanParam(200, c.alignCenter);
        const SCpuImage expected = SCpuImage::Generate(kMosaicWidth, kMosaicHeight, [&](int x, int y) {
            const SCell cell = CellOf(x, y, c.size, c.alignCenter);
            const RgbaF upper = picture.Nearest(cell.upperU, cell.upperV);
            const RgbaF lower = picture.Nearest(cell.lowerU, cell.lowerV);
            return RgbaF { (upper[0] + lower[0]) / 2, (upper[1] + lower[1]) / 2, (upper[2] + lower[2]) / 2, 1.0f };
        });
        for (const ETestRows rows : { ETestRows::Uploaded, ETestRows::Rendered }) {
            SCOPED_TRACE(::testing::Message() << "size " << c.size << " centred " << c.alignCenter << " rows "
                                              << int(rows));
            const CVxComPtr<IVxVideoFrame> input = FrameOf(picture, rows);
            VxResult result = VxResultFailure;
            const CVxComPtr<IVxVideoFrame> output = RenderNew(effect.get(), { input.get() }, settings.get(), &result);
            ASSERT_EQ(result, VxResultSuccess);
            const SCpuImage actual = Read(output.get());
            EXPECT_TRUE(ImagesNear(actual, expected, 8.5f / 255));
            // Pixels reading the same corners are one colour exactly, whichever texel a boundary
            // read found (the strip left of a centred grid reads one point twice).
            for (int y = 0; y < kMosaicHeight; ++y) {
                for (int x = 1; x < kMosaicWidth; ++x) {
                    const SCell a = CellOf(x - 1, y, c.size, c.alignCenter);
                    const SCell b = CellOf(x, y, c.size, c.alignCenter);
                    if (a.lowerU == b.lowerU && a.upperU == b.upperU && a.lowerV == b.lowerV && a.upperV == b.upperV)
                        ASSERT_EQ(actual.at(x - 1, y), actual.at(x, y)) << x << ", " << y;
                }
            }
        }
    }
}

TEST_F(CVxMosaicTest, CellsOfNoSizeLeaveTheInput)
{
    const CVxComPtr<IVxVideoEffect> effect = CreateEffect("mosaic");
    const CVxComPtr<IVxEffectSettings> settings = CreateSettings(effect.get());
    const CVxComPtr<IVxVideoFrame> input = FrameOf(Ramp());
    IVxVideoFrame* inputs[] = { input.get() };
    const struct {
        double size;
        bool passes;
    } cases[] = { { 0.0, true }, { 0.00001, true }, { -0.00001, true }, { 0.0001, false }, { 1.0, false } };
    for (const auto& c : cases) {
        settings->SetFloatParam(100, c.size);
        std::uint32_t index = 7;
        EXPECT_EQ(effect->IsPassThrough(inputs, 1, settings.get(), nullptr, 0, &index), c.passes) << c.size;
        EXPECT_EQ(index, 0u);
    }
}
