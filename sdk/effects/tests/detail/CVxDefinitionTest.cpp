// "definition" on llvmpipe: its working sizes exactly, and on real frame sizes what its curve
// keeps (flat grey, black, white, alpha) and what it raises (the local contrast of soft detail),
// whichever way the input stores its rows, also on frames so wide that halving ends in one row.
#include "GpuEffectTest.h"
#include "IVxVideoFrame.h"
#include "VxDefinitionSizes_p.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using CVxDefinitionTest = GpuEffectTest;

// Soft mid-tone waves on the left, hard black and white blocks on the right, alpha falling to the
// bottom; premultiplied.
SCpuImage DetailPicture(int width, int height)
{
    return SCpuImage::Generate(width, height, [=](int x, int y) {
        const float alpha = std::round(255.0f * (1.0f - 0.5f * float(y) / float(height))) / 255;
        float v = 0.5f + 0.06f * std::sin(float(x) * 0.2f) * std::cos(float(y) * 0.15f);
        if (x > width / 2)
            v = ((x / 16 + y / 16) % 2) ? 1.0f : 0.0f;
        const float c = std::round(v * alpha * 255) / 255;
        return RgbaF { c, c, std::round(0.5f * v * alpha * 255) / 255, alpha };
    });
}

// The spread of the red channel over the left half, where the waves are.
float WaveSpread(const SCpuImage& picture)
{
    double sum = 0;
    double squares = 0;
    int n = 0;
    for (int y = 8; y < picture.height - 8; ++y) {
        for (int x = 8; x < picture.width / 2 - 8; ++x) {
            const double v = picture.at(x, y)[0] / picture.at(x, y)[3];
            sum += v;
            squares += v * v;
            ++n;
        }
    }
    const double mean = sum / n;
    return float(std::sqrt(squares / n - mean * mean));
}

} // namespace

TEST(VxDefinitionSizesTest, SixteenCellsAlongTheLongerSide)
{
    const struct {
        std::uint32_t width, height, smallWidth, smallHeight, largeWidth, largeHeight;
    } cases[] = { { 1920, 1080, 16, 16, 1024, 1024 }, { 1280, 720, 16, 11, 1024, 704 },
        { 1024, 1024, 32, 16, 1024, 512 }, { 1080, 1920, 16, 16, 1024, 1024 }, { 32, 20, 16, 20, 16, 20 },
        { 30, 30, 30, 16, 30, 16 }, { 8000, 20, 16, 1, 4096, 256 } };
    for (const auto& c : cases) {
        const SVxDefinitionSizes sizes = VxDefinitionSizes(c.width, c.height);
        EXPECT_EQ(sizes.smallWidth, c.smallWidth) << c.width << "x" << c.height;
        EXPECT_EQ(sizes.smallHeight, c.smallHeight) << c.width << "x" << c.height;
        EXPECT_EQ(sizes.largeWidth, c.largeWidth) << c.width << "x" << c.height;
        EXPECT_EQ(sizes.largeHeight, c.largeHeight) << c.width << "x" << c.height;
    }
}

TEST_F(CVxDefinitionTest, FlatGreyBlackAndWhiteStayAndNoIntensityPassesThrough)
{
    const CVxComPtr<IVxVideoEffect> definition = CreateEffect("definition");
    const CVxComPtr<IVxEffectSettings> settings = CreateSettings(definition.get());
    settings->SetFloatParam(100, 1.0);
    settings->SetFloatParam(110, 1.0);
    for (const float grey : { 0.0f, 100.0f / 255, 1.0f }) {
        const SCpuImage flat(1280, 720, { grey, grey, grey, 1 });
        const CVxComPtr<IVxVideoFrame> input = FrameOf(flat);
        VxResult result = VxResultFailure;
        const CVxComPtr<IVxVideoFrame> output = RenderNew(definition.get(), { input.get() }, settings.get(), &result);
        ASSERT_EQ(result, VxResultSuccess);
        EXPECT_TRUE(ImagesNear(Read(output.get()), flat, 2.0f / 255)) << grey;
    }
    settings->SetFloatParam(100, 0.000005);
    const CVxComPtr<IVxVideoFrame> input = NewFrame(false, { 8, 6, 0, 0 });
    IVxVideoFrame* inputs[] = { input.get() };
    std::uint32_t pass = 7;
    EXPECT_TRUE(definition->IsPassThrough(inputs, 1, settings.get(), nullptr, 0, &pass));
    EXPECT_EQ(pass, 0u);
}

TEST_F(CVxDefinitionTest, SoftDetailGainsContrastInEitherRowOrderAndAlphaStays)
{
    const CVxComPtr<IVxVideoEffect> definition = CreateEffect("definition");
    const SCpuImage picture = DetailPicture(1280, 720);
    const auto render = [&](double intensity, ETestRows rows) {
        const CVxComPtr<IVxEffectSettings> settings = CreateSettings(definition.get());
        settings->SetFloatParam(100, intensity);
        const CVxComPtr<IVxVideoFrame> input = FrameOf(picture, rows);
        VxResult result = VxResultFailure;
        const CVxComPtr<IVxVideoFrame> output = RenderNew(definition.get(), { input.get() }, settings.get(), &result);
        EXPECT_EQ(result, VxResultSuccess);
        return Read(output.get());
    };
    const SCpuImage half = render(0.5, ETestRows::Uploaded);
    const SCpuImage full = render(1.0, ETestRows::Uploaded);
    EXPECT_GT(WaveSpread(half), WaveSpread(picture) * 1.05f);
    EXPECT_GT(WaveSpread(full), WaveSpread(half) * 1.02f);
    EXPECT_TRUE(ImagesNear(render(1.0, ETestRows::Rendered), full, 1.5f / 255));
    for (int y = 0; y < picture.height; y += 7) {
        for (int x = 0; x < picture.width; x += 7) {
            ASSERT_EQ(full.at(x, y)[3], picture.at(x, y)[3]);
            // Black and white keep their value: the curve keeps 0 and 1.
            if (x > picture.width / 2 + 4 && picture.at(x, y)[0] == 0)
                ASSERT_NEAR(full.at(x, y)[0], 0, 1.0f / 255) << x << ", " << y;
        }
    }
}

TEST_F(CVxDefinitionTest, AVeryWideFrameStillRenders)
{
    // 16 cells across leave one row of cells: the halving keeps a pixel of height.
    const SCpuImage strip = DetailPicture(4000, 40);
    const CVxComPtr<IVxVideoEffect> definition = CreateEffect("definition");
    const CVxComPtr<IVxEffectSettings> settings = CreateSettings(definition.get());
    const CVxComPtr<IVxVideoFrame> input = FrameOf(strip);
    VxResult result = VxResultFailure;
    const CVxComPtr<IVxVideoFrame> output = RenderNew(definition.get(), { input.get() }, settings.get(), &result);
    EXPECT_EQ(result, VxResultSuccess);
    EXPECT_GT(WaveSpread(Read(output.get())), WaveSpread(strip));
}
