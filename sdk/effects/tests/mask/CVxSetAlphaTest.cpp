// "set alpha" and "set solid alpha" on llvmpipe against the CPU product: the matte's red or alpha
// channel, inverted, a premultiplied solid source, inputs of opposite row orders, half-float output,
// a pipeline that cannot be built; the solid factor's ends; the resource manager's cached instance.
#include "GpuEffectTest.h"
#include "IVxVideoFrame.h"
#include "VxHideEffectStages.h"

#include <gtest/gtest.h>

namespace {

using CVxSetAlphaTest = GpuEffectTest;

// The formulas of both pictures count on this size. At the last pixel, x = 9 and y = 7, the
// matte's red is 25 * 9 + 3 * 7 = 246 and its alpha 255 - 30 * 7 = 45, so nothing leaves the range
// 0 to 255. With ten rows the alpha would fall to -15.
constexpr int kAlphaWidth = 10;
constexpr int kAlphaHeight = 8;

// Red changes by column and green by row, so a flipped or shifted source shows up in the
// comparison. Each channel is a whole 8-bit level (0.4 is 102 / 255), which lets a test ask for an
// exact match. Alpha is 1, so the alpha of a product is the factor itself.
SCpuImage SourcePicture()
{
    return SCpuImage::Generate(kAlphaWidth, kAlphaHeight, [](int x, int y) {
        return RgbaF { float(20 * x) / 255.0f, float(100 + 10 * y) / 255.0f, 0.4f, 1.0f };
    });
}

// Red and alpha run different ways, so that using the wrong one shows; not symmetric.
SCpuImage MattePicture()
{
    return SCpuImage::Generate(kAlphaWidth, kAlphaHeight, [](int x, int y) {
        // The channels are independent test values, not a premultiplied colour: at the last pixel
        // red is 246 while alpha is 45.
        return RgbaF { float(25 * x + 3 * y) / 255.0f, 0.5f, 0.0f, float(255 - 30 * y) / 255.0f };
    });
}

// The expected picture: the factor multiplies alpha as well as the colours, since the pixels are
// premultiplied. At x = 9, y = 7 the source's red of 180 under a matte of 246 becomes 180 * 246 /
// 255 = 174, and its alpha becomes 246.
SCpuImage Scaled(const std::function<RgbaF(int, int)>& source, const std::function<float(int, int)>& factor)
{
    return SCpuImage::Generate(kAlphaWidth, kAlphaHeight, [&](int x, int y) {
        RgbaF pixel = source(x, y);
        for (float& channel : pixel)
            channel *= factor(x, y);
        return pixel;
    });
}

} // namespace

// Runs every case with each pair of row orders and both source formats, 5 * 3 * 2 = 30 renders.
// The source is the first input and the matte the second.
TEST_F(CVxSetAlphaTest, MultipliesTheSourceByTheMatteWithRowsEitherWay)
{
    const CVxComPtr<IVxVideoEffect> setAlpha = CreateEffect("set alpha");
    const SCpuImage source = SourcePicture();
    const SCpuImage matte = MattePicture();
    const auto picture = [&](int x, int y) { return source.at(x, y); };
    // The colour set below, 0.2, 0.6, 1.0 at alpha 0.5, already multiplied by its alpha: 0.1, 0.3,
    // 0.5, 0.5. It ignores the source picture altogether.
    const auto solid = [](int, int) { return RgbaF { 0.5f * 0.2f, 0.5f * 0.6f, 0.5f * 1.0f, 0.5f }; };
    const auto red = [&](int x, int y) { return matte.at(x, y)[0]; };
    struct SCase {
        const char* name;
        // When false the render gets null for its settings, and the result must equal the plain
        // red case: red channel, not inverted, the picture as source.
        bool withSettings;
        bool invert;
        bool alphaChannel;
        bool solidSource;
        std::function<RgbaF(int, int)> expectedSource;
        std::function<float(int, int)> expectedFactor;
    };
    const SCase cases[] = {
        { "without settings", false, false, false, false, picture, red },
        { "red", true, false, false, false, picture, red },
        { "alpha", true, false, true, false, picture, [&](int x, int y) { return matte.at(x, y)[3]; } },
        { "inverted", true, true, false, false, picture, [&](int x, int y) { return 1.0f - matte.at(x, y)[0]; } },
        { "solid source", true, false, false, true, solid, red },
    };
    // The source's row order, then the matte's. In the last two pairs they differ, so applying one
    // input's orientation to both would read the other upside down.
    const ETestRows orders[][2] = {
        { ETestRows::Uploaded, ETestRows::Uploaded },
        { ETestRows::Uploaded, ETestRows::Rendered },
        { ETestRows::Rendered, ETestRows::Uploaded },
    };
    for (const SCase& c : cases) {
        const CVxComPtr<IVxEffectSettings> settings = CreateSettings(setAlpha.get());
        settings->SetBooleanParam(300, c.invert);
        settings->SetBooleanParam(400, c.alphaChannel);
        settings->SetBooleanParam(500, c.solidSource);
        // Set in every case, so the cases with parameter 500 off also show that the solid colour
        // is then left unused. Only the first entry names std::pair: the list's element type is
        // deduced from it, and the other braces convert to that type.
        for (const auto& [id, value] : { std::pair { 600, 0.2 }, { 700, 0.6 }, { 800, 1.0 }, { 900, 0.5 } })
            settings->SetFloatParam(id, value);
        // Worked out once per case, because neither the row order nor the format may change the
        // picture.
        const SCpuImage expected = Scaled(c.expectedSource, c.expectedFactor);
        for (const auto& rows : orders) {
            for (const bool halfFloat : { false, true }) {
                SCOPED_TRACE(::testing::Message() << c.name << " rows " << int(rows[0]) << int(rows[1]) << halfFloat);
                const CVxComPtr<IVxVideoFrame> sourceFrame = FrameOf(source, rows[0], halfFloat);
                // The matte does not follow the halfFloat switch; only the source does.
                const CVxComPtr<IVxVideoFrame> matteFrame = FrameOf(matte, rows[1]);
                // Starts as the opposite of what is expected, so a render that never reported a
                // result could not pass.
                VxResult result = VxResultFailure;
                const CVxComPtr<IVxVideoFrame> output = RenderNew(setAlpha.get(),
                    { sourceFrame.get(), matteFrame.get() }, c.withSettings ? settings.get() : nullptr, &result);
                ASSERT_EQ(result, VxResultSuccess);
                EXPECT_TRUE(ImagesNear(Read(output.get()), expected, 1.5f / 255));
            }
        }
    }
}

// The factor is 1 - 1 = 0 at every pixel, which leaves no rounding to allow for, hence the
// tolerance of 0. Alpha has to vanish together with the colours.
TEST_F(CVxSetAlphaTest, InvertingAWhiteMatteClearsEverything)
{
    const CVxComPtr<IVxVideoEffect> setAlpha = CreateEffect("set alpha");
    const CVxComPtr<IVxEffectSettings> settings = CreateSettings(setAlpha.get());
    settings->SetBooleanParam(300, true);
    const CVxComPtr<IVxVideoFrame> source = FrameOf(SourcePicture());
    const CVxComPtr<IVxVideoFrame> white = FrameOf(SCpuImage(kAlphaWidth, kAlphaHeight, RgbaF { 1, 1, 1, 1 }));
    VxResult result = VxResultFailure;
    const CVxComPtr<IVxVideoFrame> output = RenderNew(setAlpha.get(), { source.get(), white.get() }, settings.get(), &result);
    ASSERT_EQ(result, VxResultSuccess);
    EXPECT_TRUE(ImagesNear(Read(output.get()), SCpuImage(kAlphaWidth, kAlphaHeight), 0));
}

TEST_F(CVxSetAlphaTest, WithoutItsPipelineTheSourceShowsAndTheRenderFails)
{
    const SCpuImage source = SourcePicture();
    const CVxComPtr<IVxVideoFrame> sourceFrame = FrameOf(source);
    const CVxComPtr<IVxVideoFrame> matteFrame = FrameOf(MattePicture());
    // Has to come before CreateEffect and stay in scope to the end of the test, so that the effect
    // is both created and rendered while the stages are hidden.
    const CVxHiddenEffectStages hidden;
    const CVxComPtr<IVxVideoEffect> setAlpha = CreateEffect("set alpha");
    VxResult result = VxResultSuccess;
    const CVxComPtr<IVxVideoFrame> output
        = RenderNew(setAlpha.get(), { sourceFrame.get(), matteFrame.get() }, nullptr, &result);
    EXPECT_EQ(result, VxResultFailure);
    // A failed render still hands back a frame, and it holds the source unchanged, not scaled by
    // the matte.
    EXPECT_TRUE(ImagesNear(Read(output.get()), source, 0));
}

TEST_F(CVxSetAlphaTest, TheResourceManagersCachedSetAlphaIsTheEffect)
{
    IVxVideoEffect* made = nullptr;
    ASSERT_EQ(manager->GetSetAlpha(&made), VxResultSuccess);
    const CVxComPtr<IVxVideoEffect> cached(made);
    ASSERT_NE(cached.get(), nullptr);
    const CVxComPtr<IVxVideoFrame> source = FrameOf(SourcePicture());
    // The source keeps the default row order and the matte gets the rendered one, so the cached
    // instance is also tried with explicitly chosen rows. The null settings below select the
    // matte's red channel, which is the factor expected.
    const CVxComPtr<IVxVideoFrame> matte = FrameOf(MattePicture(), ETestRows::Rendered);
    VxResult result = VxResultFailure;
    const CVxComPtr<IVxVideoFrame> output = RenderNew(cached.get(), { source.get(), matte.get() }, nullptr, &result);
    ASSERT_EQ(result, VxResultSuccess);
    const SCpuImage picture = SourcePicture();
    const SCpuImage mattePicture = MattePicture();
    EXPECT_TRUE(ImagesNear(Read(output.get()),
        Scaled([&](int x, int y) { return picture.at(x, y); }, [&](int x, int y) { return mattePicture.at(x, y)[0]; }),
        1.5f / 255));
}

TEST_F(CVxSetAlphaTest, SetSolidAlphaScalesEveryChannelAndAlwaysDraws)
{
    const CVxComPtr<IVxVideoEffect> solid = CreateEffect("set solid alpha");
    // The matte serves as the source here because its alpha varies by row: an effect that
    // overwrote alpha instead of scaling it would show. In the last row, 45 * 0.6 = 27.
    const SCpuImage source = MattePicture();
    // Used only for the pass-through question; the renders below make their own frames in both
    // formats.
    const CVxComPtr<IVxVideoFrame> input = FrameOf(source, ETestRows::Rendered);
    IVxVideoFrame* inputs[] = { input.get() };
    for (const float alpha : { 1.0f, 0.6f, 0.0f }) {
        SCOPED_TRACE(alpha);
        const CVxComPtr<IVxEffectSettings> settings = CreateSettings(solid.get());
        settings->SetFloatParam(100, alpha);
        std::uint32_t index = 3;
        // False even at alpha 1, where the output equals the input: the effect draws for every
        // factor and never hands its input on. The index only fills the parameter and is not
        // checked.
        EXPECT_FALSE(solid->IsPassThrough(inputs, 1, settings.get(), nullptr, 0, &index));
        for (const bool halfFloat : { false, true }) {
            const CVxComPtr<IVxVideoFrame> frame = FrameOf(source, ETestRows::Uploaded, halfFloat);
            VxResult result = VxResultFailure;
            const CVxComPtr<IVxVideoFrame> output = RenderNew(solid.get(), { frame.get() }, settings.get(), &result);
            ASSERT_EQ(result, VxResultSuccess);
            EXPECT_TRUE(ImagesNear(Read(output.get()),
                Scaled([&](int x, int y) { return source.at(x, y); }, [=](int, int) { return alpha; }), 1.5f / 255));
        }
    }
}
