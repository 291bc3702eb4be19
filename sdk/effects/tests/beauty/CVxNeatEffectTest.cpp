// "neat" on llvmpipe with recording stand-ins for "highpass" and "gaussian blur": what each is
// asked to draw and at which size, the blend of each mode with and without the skin key against a
// CPU twin over the detail the stand-ins draw, both variants and orientations, and the pool that
// stays the same over many frames.
#include "BeautyReferences.h"
#include "CStandInEffect.h"
#include "CVxNeatEffect_p.h"
#include "GpuEffectTest.h"
#include "IVxVideoFrame.h"
#include "VxCopyGpuVideoFrame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

// Both sides are even, so the fast case's work size, half of each, is the whole 20 x 12.
constexpr int kNeatWidth = 40;
constexpr int kNeatHeight = 24;

// A detail layer reaching both ends, 0 and 1, where vivid light's quotients vanish.
SCpuImage DetailPicture(int width, int height)
{
    // The remainder runs from 0 to 17, so red is 0 at (0, 0) and 1 at (5, 0), where 35 % 18 is 17.
    // Green mirrors red, and blue is a checkerboard that is always at one of the two ends.
    return SCpuImage::Generate(width, height, [](int x, int y) {
        const float v = float((x * 7 + y * 13) % 18) / 17.0f;
        return RgbaF { v, 1.0f - v, float((x + y) % 2), 1.0f };
    });
}

// A b of 0.5 is neutral in each mode and gives back c. The result may leave 0 to 1 in modes 0 and
// 1, so the caller has to clamp after mixing.
float NeatBlendChannel(std::uint32_t mode, float c, float b, float cLuma, float bLuma)
{
    switch (mode) {
    case 0:
        // This stays unclamped on purpose of the mix that follows: c = b = 0.9 gives 1.7, which at
        // an amount of 0.405 mixes to 1.224 and ends at 1, while a value clamped here would end at
        // about 0.94.
        return c + 2 * b - 1;
    case 1:
        // The weight comes from the pixel's luma and not from the channel, so the three channels
        // cross from the product to the screen formula together; a luma of 0.5 takes half of each.
        return 2 * c * b * (1 - GlslSmoothStep(0.4f, 0.6f, cLuma))
            + std::clamp(1 - 2 * (1 - c) * (1 - b), 0.0f, 1.0f) * GlslSmoothStep(0.4f, 0.6f, cLuma);
    default: {
        // The limits at b = 0 and b = 1 within the clamp.
        const float burn
            = b <= 0 ? (c >= 1 ? 1.0f : 0.0f) : std::clamp(c - (1 - c) * (1 - 2 * b) / (2 * b), 0.0f, 1.0f);
        // The branch keeps the division by 1 - b away from zero, where c = 0 would give 0 / 0.
        // Below that the expression equals c / (2 * (1 - b)): c = 0.4 with b = 0.75 gives 0.8.
        const float dodge
            = b >= 1 ? (c <= 0 ? 0.0f : 1.0f) : std::clamp(c + c * (2 * b - 1) / (2 * (1 - b)), 0.0f, 1.0f);
        // Here the blend layer's luma chooses between the two halves, where mode 1 uses the
        // picture's.
        const float t = GlslSmoothStep(0.4f, 0.6f, bLuma);
        return burn * (1 - t) + dodge * t;
    }
    }
}

SCpuImage NeatReference(
    const SCpuImage& input, const SCpuImage& detail, std::uint32_t mode, bool skinKey, float intensity)
{
    // Works pixel by pixel with no scaling, so the detail has to cover the input's size. Alpha is
    // carried over from the input.
    return SCpuImage::Generate(input.width, input.height, [&](int x, int y) {
        const RgbaF& c = input.at(x, y);
        const RgbaF& h = detail.at(x, y);
        // The detail is inverted before it is blended, so a detail above 0.5 darkens the pixel,
        // one below brightens it and 0.5 leaves it alone.
        const float b[3] = { 1 - h[0], 1 - h[1], 1 - h[2] };
        const float cLuma = BeautyLuma(c[0], c[1], c[2]);
        const float bLuma = BeautyLuma(b[0], b[1], b[2]);
        float f[3];
        for (int i = 0; i < 3; ++i)
            f[i] = NeatBlendChannel(mode, c[std::size_t(i)], b[i], cLuma, bLuma);
        float k = 1;
        if (skinKey) {
            // The key is read from a trial mix at a fixed 0.8, neither from the input nor from the
            // final colour, so the intensity does not change which pixels count as skin. For c =
            // 0.5 and f = 1 the trial value is 0.9.
            float t[3];
            for (int i = 0; i < 3; ++i)
                t[i] = c[std::size_t(i)] + (f[i] - c[std::size_t(i)]) * 0.8f;
            k = SkinKeyReference(t[0], t[1], t[2]);
        }
        // Mode 0 is held to 0.45 of the intensity: at 0.9 it mixes in 0.405 of the blend, the
        // other modes 0.9, each scaled once more by the key.
        const float amount = intensity * (mode == 0 ? 0.45f : 1.0f) * k;
        RgbaF out = c;
        for (int i = 0; i < 3; ++i)
            out[std::size_t(i)] = std::clamp(c[std::size_t(i)] + (f[i] - c[std::size_t(i)]) * amount, 0.0f, 1.0f);
        return out;
    });
}

SVxImagePosition PositionOf(IVxVideoFrame* frame)
{
    // Starts zeroed, so a position that is never filled in reads as 0 x 0 and fails the size
    // checks.
    SVxImagePosition position {};
    frame->GetImagePosition(&position);
    return position;
}

class CVxNeatEffectTest : public GpuEffectTest {
protected:
    void SetUp() override
    {
        GpuEffectTest::SetUp();
        neat = CreateEffect("neat");
        highpass = CStandInEffect::Attach(neat.get(), manager.get(), "highpass", &standIns);
        blur = CStandInEffect::Attach(neat.get(), manager.get(), "gaussian blur", &standIns);
    }
    void TearDown() override
    {
        neat.reset();
        standIns.clear();
        pictures.clear();
        GpuEffectTest::TearDown();
    }
    // The stand-in draws the picture, whatever it is given, and notes the sizes it was given (its
    // frames live only within the render).
    std::function<VxResult(IVxVideoFrame*, IVxVideoFrame*)> Draws(const SCpuImage& picture)
    {
        // The picture is captured by value, so a test may pass a temporary. The fixture is
        // captured by pointer, so the function must not be called after the test.
        return [this, picture](IVxVideoFrame* input, IVxVideoFrame* output) {
            sizes.push_back({ PositionOf(input), PositionOf(output) });
            // Each call makes a new frame and keeps it until TearDown, so the source of the copy
            // outlives the render.
            pictures.push_back(FrameOf(picture));
            CopyGpuVideoFrame(pictures.back().get(), output, manager.get());
            return VxResultSuccess;
        };
    }
    // The default details of 0.15 are too small for the blur to be called, so a test that keeps
    // them sees only the highpass at work. Param 100, the intensity, is 0.9 here and has to match
    // the one given to NeatReference.
    CVxComPtr<IVxEffectSettings> Settings(std::uint32_t mode, bool skinKey, double details = 0.15)
    {
        CVxComPtr<IVxEffectSettings> settings = CreateSettings(neat.get());
        settings->SetMenuParam(500, mode);
        settings->SetBooleanParam(600, skinKey);
        settings->SetFloatParam(200, details);
        settings->SetFloatParam(100, 0.9);
        return settings;
    }

    CVxComPtr<IVxVideoEffect> neat;
    CStandInEffect* highpass = nullptr;
    CStandInEffect* blur = nullptr;
    std::vector<CVxComPtr<IVxVideoEffect>> standIns;
    std::vector<CVxComPtr<IVxVideoFrame>> pictures;
    std::vector<std::pair<SVxImagePosition, SVxImagePosition>> sizes;
};

} // namespace

TEST(VxNeatPoolTest, ThePoolHoldsFourOutputFramesUpToAnEightKOutput)
{
    // Four frames at 4 bytes a pixel make the 16, and at 8 bytes for half float the 32. The last
    // case shows the cap: 65535 x 65535 is counted as 7680 x 4320, 530841600 bytes.
    EXPECT_EQ(CVxNeatEffect::PoolBytesFor(1920, 1080, false), 16ull * 1920 * 1080);
    EXPECT_EQ(CVxNeatEffect::PoolBytesFor(1920, 1080, true), 32ull * 1920 * 1080);
    EXPECT_EQ(CVxNeatEffect::PoolBytesFor(65535, 65535, false), 16ull * 7680 * 4320);
}

TEST_F(CVxNeatEffectTest, TheSubEffectsDrawTheDetailLayerWithTheSettingsAsked)
{
    highpass->draw = Draws(DetailPicture(kNeatWidth, kNeatHeight));
    blur->draw = Draws(DetailPicture(kNeatWidth, kNeatHeight));
    const SCpuImage picture = BeautyTestPicture(kNeatWidth, kNeatHeight);
    const struct {
        const char* name;
        double details;
        bool fast;
        int blurCalls;
        std::uint32_t workWidth;
        std::uint32_t workHeight;
    } cases[] = {
        { "softened", 0.4, false, 1, kNeatWidth, kNeatHeight },
        // A radius of 0.375: no 8-bit value would move.
        { "softening too narrow to show", 0.15, false, 0, kNeatWidth, kNeatHeight },
        { "no softening", 0.0, false, 0, kNeatWidth, kNeatHeight },
        { "fast mode", 0.4, true, 1, kNeatWidth / 2, kNeatHeight / 2 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        highpass->calls.clear();
        blur->calls.clear();
        sizes.clear();
        const CVxComPtr<IVxEffectSettings> settings = Settings(2, false, c.details);
        // Params 300 and 400 reach the highpass as its 200 and 100, so the two values differ to
        // show a swap.
        settings->SetFloatParam(300, 0.2);
        settings->SetFloatParam(400, 7.5);
        settings->SetBooleanParam(700, c.fast);
        const CVxComPtr<IVxVideoFrame> input = FrameOf(picture);
        VxResult result = VxResultFailure;
        const CVxComPtr<IVxVideoFrame> output = RenderNew(neat.get(), { input.get() }, settings.get(), &result);
        ASSERT_EQ(result, VxResultSuccess);
        ASSERT_EQ(highpass->calls.size(), 1u);
        IVxEffectSettings* asked = highpass->calls[0].settings.get();
        EXPECT_FLOAT_EQ(float(asked->GetFloatParam(100)), 7.5f);
        EXPECT_FLOAT_EQ(float(asked->GetFloatParam(200)), 0.2f);
        // The highpass reads the input itself at full size, a copy at the work size otherwise.
        EXPECT_EQ(highpass->calls[0].input == input.get(), !c.fast);
        ASSERT_FALSE(sizes.empty());
        // The highpass runs before the blur, so entry 0 is its own; the blur's, when there is one,
        // follows.
        EXPECT_EQ(sizes[0].first.width, c.workWidth);
        EXPECT_EQ(sizes[0].second.height, c.workHeight);
        ASSERT_EQ(int(blur->calls.size()), c.blurCalls);
        if (c.blurCalls) {
            // The radius is 2.5 times the details: 0.4 gives 1, in fast mode as well, and 0.15
            // gives the 0.375 of the case without a blur.
            EXPECT_FLOAT_EQ(float(blur->calls[0].settings->GetFloatParam(100)), 1.0f);
            // Compares the frames themselves: the blur has to read the very frame the highpass
            // drew.
            EXPECT_EQ(blur->calls[0].input, highpass->calls[0].output);
        }
        EXPECT_EQ(PositionOf(output.get()).width, std::uint32_t(kNeatWidth));
    }
}

TEST_F(CVxNeatEffectTest, EachModeBlendsTheInvertedDetailAsItsFormulaSays)
{
    const SCpuImage detail = DetailPicture(kNeatWidth, kNeatHeight);
    highpass->draw = Draws(detail);
    const SCpuImage picture = BeautyTestPicture(kNeatWidth, kNeatHeight);
    for (std::uint32_t mode = 0; mode < 3; ++mode) {
        for (const bool skinKey : { false, true }) {
            for (const bool halfFloat : { false, true }) {
                for (const ETestRows rows : { ETestRows::Uploaded, ETestRows::Rendered }) {
                    SCOPED_TRACE(testing::Message() << "mode " << mode << ", key " << skinKey << ", half float "
                                                    << halfFloat << ", rendered " << (rows == ETestRows::Rendered));
                    // Details of 0 keep the blur out, so the layer reaches the blend exactly as
                    // the highpass drew it, which the CPU twin assumes.
                    const CVxComPtr<IVxEffectSettings> settings = Settings(mode, skinKey, 0.0);
                    const CVxComPtr<IVxVideoFrame> input = FrameOf(picture, rows, halfFloat);
                    VxResult result = VxResultFailure;
                    const CVxComPtr<IVxVideoFrame> output
                        = RenderNew(neat.get(), { input.get() }, settings.get(), &result);
                    ASSERT_EQ(result, VxResultSuccess);
                    SCpuImage blended = Read(output.get());
                    // Linear light leaves 0 to 1 on half-float outputs; the twin clamps.
                    for (RgbaF& pixel : blended.pixels) {
                        for (float& channel : pixel)
                            channel = std::clamp(channel, 0.0f, 1.0f);
                    }
                    EXPECT_TRUE(ImagesNear(blended, NeatReference(picture, detail, mode, skinKey, 0.9f), 2.0f / 255));
                }
            }
        }
    }
}

TEST_F(CVxNeatEffectTest, AHundredFramesOfOneSizeReuseTheFirstFramesWorkTextures)
{
    std::set<const CQelTexture*> textures;
    // Draws nothing and only notes which textures it is handed, since this test is about their
    // identity and not the picture.
    const auto record = [&](IVxVideoFrame* in, IVxVideoFrame* out) {
        textures.insert(in->GetTexture());
        textures.insert(out->GetTexture());
        return VxResultSuccess;
    };
    highpass->draw = record;
    blur->draw = record;
    const SCpuImage picture = BeautyTestPicture(kNeatWidth, kNeatHeight);
    const CVxComPtr<IVxVideoFrame> input = FrameOf(picture);
    // Input and output are made once and reused, so a texture that turns up later can only come
    // from the effect's own work frames.
    const CVxComPtr<IVxVideoFrame> output = NewFrame(false, { kNeatWidth, kNeatHeight, 0, 0 });
    const CVxComPtr<IVxEffectSettings> settings = Settings(2, true);
    IVxVideoFrame* inputs[] = { input.get() };
    std::size_t afterFirst = 0;
    for (int frame = 0; frame < 100; ++frame) {
        ASSERT_EQ(neat->Render(inputs, 1, output.get(), settings.get(), nullptr, 0), VxResultSuccess);
        if (frame == 0)
            afterFirst = textures.size();
    }
    EXPECT_LE(afterFirst, 3u);
    EXPECT_EQ(textures.size(), afterFirst);
}

TEST_F(CVxNeatEffectTest, AnIntensityTooSmallToSeePassesTheInputThrough)
{
    const CVxComPtr<IVxEffectSettings> settings = Settings(2, false);
    settings->SetFloatParam(100, 0.000005);
    const CVxComPtr<IVxVideoFrame> input = NewFrame(false, { 8, 8, 0, 0 });
    IVxVideoFrame* inputs[] = { input.get() };
    // Starts at a value that is not a valid answer here, so the test also proves that the index is
    // written.
    std::uint32_t passIndex = 5;
    EXPECT_TRUE(neat->IsPassThrough(inputs, 1, settings.get(), nullptr, 0, &passIndex));
    EXPECT_EQ(passIndex, 0u);
}
