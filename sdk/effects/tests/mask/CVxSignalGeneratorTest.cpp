// "signal generator" on llvmpipe against a CPU model of its bent grid: the repeating wave moves
// rows sideways in either row order and leaves the uncovered edge transparent, a single pulse moves
// only its band, and the pass-through and canvas rules.
#include "../warp/WarpReference.h"

#include "IVxVideoFrame.h"

#include <gtest/gtest.h>

namespace {

constexpr int kSignalSide = 64;

using CVxSignalGeneratorTest = WarpEffectTest;

// The wave of a vertex at s along the axis (0 to 1) at the time, in normalised units.
float Wave(float s, float time, float period, float amplitude, bool repeat)
{
    const float x = s - time;
    float w = std::sin(6.28f * x / period) * amplitude;
    w = (w < 0 ? -1.0f : w > 0 ? 1.0f : 0.0f) * std::fmax(std::fabs(w), 0.0f) * 2;
    const bool inside = x >= 0 && x <= period;
    return repeat || inside ? w : 0.0f;
}

// Rows moved sideways by the wave of their height: each output pixel shows the input at its x less
// the row's move, or nothing where that falls outside.
SCpuImage SidewaysReference(const SCpuImage& picture, float time, float period, float amplitude, bool repeat)
{
    return SCpuImage::Generate(kSignalSide, kSignalSide, [&](int x, int y) {
        const float ndcX = (float(x) + 0.5f) / kSignalSide * 2 - 1;
        const float s = 1 - (float(y) + 0.5f) / kSignalSide;
        const float source = ndcX - Wave(s, time, period, amplitude, repeat);
        if (source < -1 || source > 1)
            return RgbaF { 0, 0, 0, 0 };
        return picture.Bilinear((source + 1) / 2, (float(y) + 0.5f) / kSignalSide);
    });
}

} // namespace

TEST_F(CVxSignalGeneratorTest, TheWaveMovesRowsSidewaysInEitherRowOrder)
{
    const CVxComPtr<IVxVideoEffect> effect = CreateEffect("signal generator");
    const CVxComPtr<IVxEffectSettings> settings = CreateSettings(effect.get());
    const SCpuImage picture = WarpPicture(kSignalSide, kSignalSide);
    settings->SetFloatParam(300, 0.06);
    const struct {
        std::int64_t microseconds;
        bool repeat;
    } cases[] = { { 0, true }, { 250000, true }, { 200000, false } };
    for (const auto& c : cases) {
        settings->SetTimes(c.microseconds, 0, 0);
        settings->SetBooleanParam(500, c.repeat);
        const SCpuImage expected
            = SidewaysReference(picture, float(c.microseconds / 1000) / 1000.0f, 0.5f, 0.06f, c.repeat);
        for (ETestRows rows : { ETestRows::Uploaded, ETestRows::Rendered }) {
            SCOPED_TRACE(::testing::Message() << c.microseconds << " repeat " << c.repeat << " rows " << int(rows));
            // Edges of the bent grid fall between pixels; rows are interpolated between vertices.
            EXPECT_LE(PixelsApart(Rendered(effect.get(), settings.get(), picture, rows), expected, 0.04f),
                2 * kSignalSide);
        }
    }
}

TEST_F(CVxSignalGeneratorTest, PassesThroughWithoutAWaveOrAboveItsDeadZone)
{
    const CVxComPtr<IVxVideoEffect> effect = CreateEffect("signal generator");
    const CVxComPtr<IVxEffectSettings> settings = CreateSettings(effect.get());
    const CVxComPtr<IVxVideoFrame> input = FrameOf(WarpPicture());
    IVxVideoFrame* inputs[] = { input.get() };
    const struct {
        double period, amplitude, threshold;
        bool passes;
    } cases[] = { { 0, 0.1, 0, true }, { 0.5, 0.000009, 0, true }, { 0.5, 0.1, 0.1, true }, { 0.5, 0.1, 0.2, true },
        { 0.5, 0.1, 0.05, false } };
    for (const auto& c : cases) {
        settings->SetFloatParam(200, c.period);
        settings->SetFloatParam(300, c.amplitude);
        settings->SetFloatParam(400, c.threshold);
        std::uint32_t index = 7;
        EXPECT_EQ(effect->IsPassThrough(inputs, 1, settings.get(), nullptr, 0, &index), c.passes)
            << c.period << " " << c.amplitude << " " << c.threshold;
    }
}

TEST_F(CVxSignalGeneratorTest, ATimelineWaveGrowsTheCanvasAcrossItsTravel)
{
    const CVxComPtr<IVxVideoEffect> effect = CreateEffect("signal generator");
    const CVxComPtr<IVxEffectSettings> settings = CreateSettings(effect.get());
    const CVxComPtr<IVxVideoFrame> input = NewFrame(false, { 1920, 1080, 0, 0 });
    settings->SetFloatParam(300, 10);
    EXPECT_EQ(OutputPosition(effect.get(), settings.get(), input.get()).width, 1920u);
    settings->SetMenuParam(700, 1);
    const SVxImagePosition sideways = OutputPosition(effect.get(), settings.get(), input.get());
    EXPECT_EQ(sideways.width, 1960u);
    EXPECT_EQ(sideways.height, 1080u);
    settings->SetFloatParam(600, 0);
    const SVxImagePosition upwards = OutputPosition(effect.get(), settings.get(), input.get());
    EXPECT_EQ(upwards.width, 1920u);
    EXPECT_EQ(upwards.height, 1120u);
}
