// The built-in "storyboard" effect made through its registry row and rendered on llvmpipe: image
// items over the input, blending in the pipeline and through the compositor, and the input copied
// when there is nothing to draw.
#include "GpuEffectTest.h"
#include "IVxEffectContext.h"
#include "IVxVideoEffectPreloader.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// The output has the same size as the scene that Render describes (320 x 180), so one scene unit
// is one pixel and the tests can turn track sizes into pixel positions directly. Changing these
// without the literal sceneWidth and sceneHeight in the descriptions would move every sampled
// edge.
constexpr int kStoryboardWidth = 320;
constexpr int kStoryboardHeight = 180;
// Opaque, with three different channels, so one pixel checks a blending formula at a low, a middle
// and a full destination value. Blue at 1 reaches the d >= 1 case of burn, and red at 0.2 the dark
// branch of softLight.
const RgbaF kInputColour { 0.2f, 0.6f, 1.0f, 1.0f };

// Holds one storyboard effect with its settings, context and input frame for a test. The settings
// keep their values between renders, so a parameter set in a test stays in force until it is set
// again.
class StoryboardEffectTest : public GpuEffectTest {
protected:
    void SetUp() override
    {
        GpuEffectTest::SetUp();
        // A failed ASSERT leaves SetUp at once; gtest then skips the test body but still runs
        // TearDown, which may therefore meet pointers that were not filled.
        ASSERT_TRUE(folder.isValid());
        // Both images are one solid colour, so stretching 8 x 8 pixels over a larger item does not
        // change the colour in its interior.
        QImage grey(8, 8, QImage::Format_RGBA8888);
        grey.fill(QColor(128, 128, 128, 255));
        ASSERT_TRUE(grey.save(folder.filePath("grey.png")));
        QImage red(8, 8, QImage::Format_RGBA8888);
        red.fill(QColor(255, 0, 0, 255));
        ASSERT_TRUE(red.save(folder.filePath("red.png")));
        effect = CreateEffect("storyboard");
        ASSERT_TRUE(effect);
        settings = CreateSettings(effect.get());
        ASSERT_TRUE(settings);
        IVxEffectContext* raw = nullptr;
        ASSERT_GE(effect->CreateEffectContext(false, &raw), 0);
        context.reset(raw);
        settings->SetTimes(0, 0, 2000000);
        // Parameter 120 takes the folder of the images, which lets the descriptions name them by
        // bare file name, such as red.png. Images that a test saves later into the same folder are
        // found the same way.
        settings->SetStringParam(120, CVxString::fromUtf8(folder.path().toUtf8().constData()));
        input = FrameOf(SCpuImage(kStoryboardWidth, kStoryboardHeight, kInputColour));
    }
    void TearDown() override
    {
        // gtest destroys the fixture's members only after TearDown has returned. Without these
        // resets the frame, context, settings and effect would outlive the base fixture's own
        // teardown.
        input.reset();
        context.reset();
        settings.reset();
        effect.reset();
        GpuEffectTest::TearDown();
    }

    // Wraps the tracks in a 320 x 180 scene, hands the text over in parameter 110 and renders at
    // time 0 with the input as the only frame. Tests that need two inputs, a half float output or
    // a description of their own repeat these steps instead of calling it.
    SCpuImage Render(const std::string& tracks)
    {
        settings->SetStringParam(110,
            CVxString::fromUtf8(("<storyboard sceneWidth=\"320\" sceneHeight=\"180\">" + tracks + "</storyboard>").c_str()));
        const CVxComPtr<IVxVideoFrame> output = NewFrame(false, { kStoryboardWidth, kStoryboardHeight, 0, 0 });
        IVxVideoFrame* inputs[1] = { input.get() };
        // EXPECT and not ASSERT, because ASSERT returns without a value and so compiles only in
        // functions returning void. After a failure the output is still read, and the colour
        // checks of the caller may fail as well.
        EXPECT_EQ(effect->Render(inputs, 1, output.get(), settings.get(), context.get(), 0), VxResultSuccess);
        return Read(output.get());
    }

    static void ExpectColour(const RgbaF& got, const RgbaF& want, const char* what)
    {
        // The tolerance of 2.5 / 255 accepts a result two 8-bit steps away and rejects one three
        // steps away. Alpha is compared too.
        for (std::size_t c = 0; c < 4; ++c)
            EXPECT_NEAR(got[c], want[c], 2.5f / 255) << what << " channel " << c;
    }

    QTemporaryDir folder;
    CVxComPtr<IVxVideoEffect> effect;
    CVxComPtr<IVxEffectSettings> settings;
    CVxComPtr<IVxEffectContext> context;
    CVxComPtr<IVxVideoFrame> input;
};

} // namespace

TEST_F(StoryboardEffectTest, WithoutADescriptionTheInputIsCopied)
{
    const SCpuImage picture = Render("");
    ExpectColour(picture.at(10, 10), kInputColour, "no tracks");
    // These texts go into parameter 110 directly, since Render would wrap them in a complete
    // storyboard element. The last one breaks off before its tag is closed; rendering must still
    // report success and copy the input.
    for (const char* text : { "", "<storyboard/>", "<storyboard" }) {
        settings->SetStringParam(110, CVxString(text));
        const CVxComPtr<IVxVideoFrame> output = NewFrame(false, { kStoryboardWidth, kStoryboardHeight, 0, 0 });
        IVxVideoFrame* inputs[1] = { input.get() };
        ASSERT_EQ(effect->Render(inputs, 1, output.get(), settings.get(), context.get(), 0), VxResultSuccess);
        ExpectColour(Read(output.get()).at(200, 100), kInputColour, text);
    }
}

TEST_F(StoryboardEffectTest, AnImageItemCoversItsRectangleOverTheInput)
{
    // Width 100 around centerX 50 covers scene x from 0 to 100, which is output columns 160 to
    // 259; height 100 around the middle covers rows 40 to 139. The samples below lie a few pixels
    // to either side of those borders.
    const SCpuImage picture = Render("<track source=\"red.png\" width=\"100\" height=\"100\" centerX=\"50\"/>");
    // The scene's x runs right and its y up from the middle of the output.
    ExpectColour(picture.at(kStoryboardWidth / 2 + 50, kStoryboardHeight / 2), { 1, 0, 0, 1 }, "inside");
    ExpectColour(picture.at(kStoryboardWidth / 2 + 5, kStoryboardHeight / 2 - 45), { 1, 0, 0, 1 }, "near the top left corner");
    ExpectColour(picture.at(kStoryboardWidth / 2 - 10, kStoryboardHeight / 2), kInputColour, "left of it");
    ExpectColour(picture.at(kStoryboardWidth / 2 + 50, kStoryboardHeight / 2 - 60), kInputColour, "above it");
    // An edge on the pixel grid stays sharp; one a quarter pixel further fades the next column.
    EXPECT_NEAR(picture.at(kStoryboardWidth / 2 + 100, kStoryboardHeight / 2)[0], 0.2f, 2.5f / 255);
    // The item now reaches from -0.25 to 100.25, so column 260 is only partly covered. Red there
    // is 0.2 + 0.8 * coverage, and the bounds 0.4 and 0.8 accept a coverage between a quarter and
    // three quarters.
    const SCpuImage wider = Render("<track source=\"red.png\" width=\"100.5\" height=\"100\" centerX=\"50\"/>");
    const float edge = wider.at(kStoryboardWidth / 2 + 100, kStoryboardHeight / 2)[0];
    EXPECT_GT(edge, 0.4f);
    EXPECT_LT(edge, 0.8f);
}

TEST_F(StoryboardEffectTest, EveryBlendingModeMatchesItsFormula)
{
    // Opaque mid grey over the opaque input: each mode's channel formula. llvmpipe blends the modes
    // of its coherent advanced equations in the pipeline; the others go through the compositor.
    struct SMode {
        const char* name;
        // s is the item's channel and d the one beneath it. Alpha has no part because both are
        // opaque. A plain function pointer suffices, as the lambdas capture nothing.
        float (*channel)(float s, float d);
    };
    // Each name is used both as the blendingMode attribute and as the failure label. Burn divides
    // by s, dodge by 1 - s and vividLight by one or the other, so a source of exactly 0 or 1 would
    // bring a division by zero into the reference.
    const SMode modes[] = {
        { "normal", [](float s, float) { return s; } },
        { "multiply", [](float s, float d) { return s * d; } },
        { "subtract", [](float s, float d) { return std::max(d - s, 0.0f); } },
        { "screen", [](float s, float d) { return s + d - s * d; } },
        { "add", [](float s, float d) { return std::min(s + d, 1.0f); } },
        { "exclusion", [](float s, float d) { return s + d - 2 * s * d; } },
        { "darken", [](float s, float d) { return std::min(s, d); } },
        { "burn", [](float s, float d) { return d >= 1 ? 1.0f : 1 - std::min(1.0f, (1 - d) / s); } },
        { "linearBurn", [](float s, float d) { return std::max(0.0f, s + d - 1); } },
        { "lighten", [](float s, float d) { return std::max(s, d); } },
        { "dodge", [](float s, float d) { return std::min(1.0f, d / (1 - s)); } },
        { "overlay", [](float s, float d) { return d <= 0.5f ? 2 * s * d : 1 - 2 * (1 - s) * (1 - d); } },
        { "softLight",
            [](float s, float d) {
                // The grey is 128 / 255 = 0.502, just over a half, so this branch is passed by.
                // Red at 0.2 takes the second formula, green and blue the last.
                if (s <= 0.5f)
                    return d - (1 - 2 * s) * d * (1 - d);
                if (d <= 0.25f)
                    return d + (2 * s - 1) * d * ((16 * d - 12) * d + 3);
                return d + (2 * s - 1) * (std::sqrt(d) - d);
            } },
        { "hardLight", [](float s, float d) { return s <= 0.5f ? 2 * s * d : 1 - 2 * (1 - s) * (1 - d); } },
        { "vividLight",
            [](float s, float d) {
                // For the grey the divisor is 2 * (1 - 0.502) = 0.996, which would lift blue to
                // 1.004 without the upper limit.
                return s >= 0.5f ? std::min(1.0f, d / (2 * (1 - s))) : 1 - std::min(1.0f, (1 - d) / (2 * s));
            } },
        { "pinLight",
            [](float s, float d) {
                // The result is d held between 2s - 1 and 2s. For the grey those limits are 0.004
                // and 1.004, so all three input channels come out unchanged.
                if (d >= 2 * s - 1)
                    return 2 * s >= d ? d : 2 * s;
                return s >= 0.5f ? 2 * s - 1 : 0.0f;
            } },
        { "linearLight", [](float s, float d) { return std::clamp(2 * s + d - 1, 0.0f, 1.0f); } },
        { "hardMix", [](float s, float d) { return s + d >= 1 ? 1.0f : 0.0f; } },
        { "difference", [](float s, float d) { return std::fabs(d - s); } },
    };
    // The image stores 128 in 8 bits, which is 0.502 and not 0.5; the references have to start
    // from the stored value.
    const float g = 128.0f / 255;
    for (const SMode& mode : modes) {
        const SCpuImage picture = Render(
            std::string("<track source=\"grey.png\" width=\"100\" height=\"100\" blendingMode=\"") + mode.name + "\"/>");
        // For multiply, red becomes 0.502 * 0.2 = 0.100; for screen it is 0.502 + 0.2 - 0.100 =
        // 0.602.
        const RgbaF want { mode.channel(g, kInputColour[0]), mode.channel(g, kInputColour[1]),
            mode.channel(g, kInputColour[2]), 1 };
        ExpectColour(picture.at(kStoryboardWidth / 2, kStoryboardHeight / 2), want, mode.name);
        // The item covers only the middle 100 x 100 pixels. This corner lies outside it and must
        // keep the input whichever way the mode is blended.
        ExpectColour(picture.at(5, 5), kInputColour, mode.name);
    }
}

TEST_F(StoryboardEffectTest, AMissingImageLeavesItsItemUndrawn)
{
    // Render also expects success here: an image that cannot be found drops its item without
    // failing the whole render.
    const SCpuImage picture = Render("<track source=\"missing.png\" width=\"100\" height=\"100\"/>");
    ExpectColour(picture.at(kStoryboardWidth / 2, kStoryboardHeight / 2), kInputColour, "missing");
}

TEST_F(StoryboardEffectTest, ContentKindsDrawTheirSources)
{
    // Parameter 2000 supplies the image that the source ":$1" draws. No parameter is set for
    // ":$3", so that item must leave the input visible.
    settings->SetStringParam(2000, CVxString::fromUtf8(folder.filePath("red.png").toUtf8().constData()));
    // A second input in a colour of its own separates ":1", which draws the first input, from
    // ":!1", which draws this one.
    const SCpuImage green(kStoryboardWidth, kStoryboardHeight, { 0, 1, 0, 1 });
    const CVxComPtr<IVxVideoFrame> second = FrameOf(green);
    struct SCase {
        const char* what;
        std::string tracks;
        RgbaF atCentre;
    };
    const SCase cases[] = {
        { "an external image", "<track source=\":$1\" width=\"100\" height=\"100\"/>", { 1, 0, 0, 1 } },
        { "an external image without its parameter", "<track source=\":$3\" width=\"100\" height=\"100\"/>",
            kInputColour },
        // The input video over a red image, shrunk into the middle of it.
        { "the input video", "<track source=\"red.png\" width=\"200\" height=\"100\"/><track source=\":1\" "
                             "width=\"40\" height=\"40\"/>",
            kInputColour },
        { "the external input video", "<track source=\":!1\" width=\"100\" height=\"100\"/>", { 0, 1, 0, 1 } },
    };
    for (const SCase& c : cases) {
        settings->SetStringParam(110,
            CVxString::fromUtf8(("<storyboard sceneWidth=\"320\" sceneHeight=\"180\">" + c.tracks + "</storyboard>").c_str()));
        const CVxComPtr<IVxVideoFrame> output = NewFrame(false, { kStoryboardWidth, kStoryboardHeight, 0, 0 });
        IVxVideoFrame* inputs[2] = { input.get(), second.get() };
        ASSERT_EQ(effect->Render(inputs, 2, output.get(), settings.get(), context.get(), 0), VxResultSuccess);
        const SCpuImage picture = Read(output.get());
        ExpectColour(picture.at(kStoryboardWidth / 2, kStoryboardHeight / 2), c.atCentre, c.what);
    }
    // At the centre the shrunk input has the same colour as the bare one, so that sample alone
    // would also pass with nothing drawn. Forty pixels to the right lies outside the 40 wide input
    // but inside the 200 wide image, so red must show there.
    const SCpuImage inputOverImage = Render(
        "<track source=\"red.png\" width=\"200\" height=\"100\"/><track source=\":1\" width=\"40\" height=\"40\"/>");
    ExpectColour(inputOverImage.at(kStoryboardWidth / 2 + 40, kStoryboardHeight / 2), { 1, 0, 0, 1 }, "around the shrunk input");
}

TEST_F(StoryboardEffectTest, AnAlphaPatternShowsTheItemWhereThePatternIsBelowTheProgress)
{
    // Black on the left, white on the right.
    QImage pattern(8, 8, QImage::Format_RGBA8888);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            pattern.setPixelColor(x, y, x < 4 ? QColor(0, 0, 0, 255) : QColor(255, 255, 255, 255));
    ASSERT_TRUE(pattern.save(folder.filePath("wipe.png")));
    // This local string hides the fixture's member of the same name within the test; Render still
    // uses the member.
    const std::string effect = "<effect name=\"alphaPattern\"><param name=\"source\" value=\"wipe.png\"/>"
                               "<param name=\"progress\" value=\"0.5\"/></effect>";
    // The pattern is stretched over the item's columns 80 to 239, so its change from black to
    // white falls on the middle of the output. Black (0) is below the progress of 0.5 and shows
    // the item, white (1) hides it.
    const std::string track = "<track source=\"red.png\" width=\"160\" height=\"100\">" + effect + "</track>";
    const SCpuImage picture = Render(track);
    ExpectColour(picture.at(kStoryboardWidth / 2 - 50, kStoryboardHeight / 2), { 1, 0, 0, 1 }, "the shown half");
    ExpectColour(picture.at(kStoryboardWidth / 2 + 50, kStoryboardHeight / 2), kInputColour, "the hidden half");

    // The same pattern on a group of two tracks: the group is drawn as one layer through it.
    const std::string group = "<trackGroup>" + effect
        + "<track source=\"red.png\" width=\"160\" height=\"100\"/>"
          "<track source=\"grey.png\" width=\"40\" height=\"40\" centerX=\"-50\"/></trackGroup>";
    const SCpuImage grouped = Render(group);
    // The grey child spans 70 to 30 pixels left of the middle and comes after the red one, so it
    // lies on top. The next sample is 40 rows down, beyond the grey's 20, where only the red child
    // reaches.
    ExpectColour(grouped.at(kStoryboardWidth / 2 - 50, kStoryboardHeight / 2), { 128.0f / 255, 128.0f / 255, 128.0f / 255, 1 }, "the grey child");
    ExpectColour(grouped.at(kStoryboardWidth / 2 - 20, kStoryboardHeight / 2 + 40), { 1, 0, 0, 1 }, "the red child");
    ExpectColour(grouped.at(kStoryboardWidth / 2 + 50, kStoryboardHeight / 2), kInputColour, "the hidden half of the group");

    // A pattern that cannot be loaded leaves the item undrawn.
    const SCpuImage missing = Render("<track source=\"red.png\" width=\"160\" height=\"100\"><effect "
                                     "name=\"alphaPattern\"><param name=\"source\" value=\"none.png\"/></effect></track>");
    // An item drawn without its pattern would be red at this pixel, so the input colour shows that
    // the whole item is left out.
    ExpectColour(missing.at(kStoryboardWidth / 2 - 50, kStoryboardHeight / 2), kInputColour, "a missing pattern");
}

TEST_F(StoryboardEffectTest, OnAHalfFloatOutputModesThePipelineCannotBlendThereAreComposited)
{
    const float g = 128.0f / 255;
    const CVxComPtr<IVxVideoFrame> halfInput = HalfFloatFrameOf(SCpuImage(kStoryboardWidth, kStoryboardHeight, kInputColour));
    // The compositor blends half floats with white at 5 (colours scaled by 0.2 around the formula).
    const auto screen = [](float s, float d) { return (0.2f * s + 0.2f * d - 0.04f * s * d) / 0.2f; };
    // With the scaling, screen becomes s + d - 0.2sd: green is 0.502 + 0.6 - 0.060 = 1.042, above
    // 1, which the half float output can hold. Multiply becomes 0.2sd, so red is 0.020 instead of
    // 0.100. Normal is not affected by the scaling.
    const struct {
        const char* mode;
        RgbaF want;
    } cases[] = {
        { "normal", { g, g, g, 1 } },
        { "screen", { screen(g, 0.2f), screen(g, 0.6f), screen(g, 1), 1 } },
        { "multiply", { g * 0.2f * 0.2f, g * 0.6f * 0.2f, g * 0.2f, 1 } },
    };
    for (const auto& c : cases) {
        settings->SetStringParam(110,
            CVxString::fromUtf8((std::string("<storyboard sceneWidth=\"320\" sceneHeight=\"180\"><track "
                                             "source=\"grey.png\" width=\"100\" height=\"100\" blendingMode=\"")
                + c.mode + "\"/></storyboard>")
                                    .c_str()));
        // The first argument asks for a half float frame, which is why Render, with its 8-bit
        // output and fixed input, is not used here.
        const CVxComPtr<IVxVideoFrame> output = NewFrame(true, { kStoryboardWidth, kStoryboardHeight, 0, 0 });
        IVxVideoFrame* inputs[1] = { halfInput.get() };
        ASSERT_EQ(effect->Render(inputs, 1, output.get(), settings.get(), context.get(), 0), VxResultSuccess);
        ExpectColour(Read(output.get()).at(kStoryboardWidth / 2, kStoryboardHeight / 2), c.want, c.mode);
    }
}

TEST_F(StoryboardEffectTest, TheEnginePreloadsTheCafFramesOfTheUsesItPrepared)
{
    // Three frames of 4 x 2 pixels at 25 frames per second.
    ASSERT_TRUE(QFile::copy(QString(TARNELO_CAF_CORPUS) + "/pictures.caf", folder.filePath("anim.caf")));
    settings->SetStringParam(110, CVxString("<storyboard sceneWidth=\"320\" sceneHeight=\"180\"><track "
                                            "source=\"anim.caf\" width=\"100\" height=\"100\" clipDuration=\"1000\"/>"
                                            "</storyboard>"));
    // The preloader is a second interface of the same effect object, so it works on what
    // InitEffectContext prepares through the effect.
    IVxVideoEffectPreloader* raw = nullptr;
    ASSERT_GE(effect->QueryInterface(IID_IVxVideoEffectPreloader, reinterpret_cast<void**>(&raw)), 0);
    const CVxComPtr<IVxVideoEffectPreloader> preloader(raw);
    preloader->SetCafCacheBudget(0x2BC00000, 0);
    // Preparing comes before PreloadFrames, which loads for the prepared uses. It is repeated
    // before each later call, so that a result of 0 there does not come merely from having nothing
    // prepared.
    effect->InitEffectContext(context.get(), settings.get(), nullptr, false);
    // Counted in 64 bits: width x height x frames x 4.
    EXPECT_EQ(preloader->PreloadFrames(0, 1000000, false), 4 * 2 * 3 * 4);
    // Nothing more once every frame is held, and nothing when the budget is spent.
    effect->InitEffectContext(context.get(), settings.get(), nullptr, false);
    EXPECT_EQ(preloader->PreloadFrames(0, 1000000, false), 0);
    effect->InitEffectContext(context.get(), settings.get(), nullptr, false);
    EXPECT_EQ(preloader->PreloadFrames(0, 1000000, true), 0);

    // The animation's frame shows over the input.
    const CVxComPtr<IVxVideoFrame> output = NewFrame(false, { kStoryboardWidth, kStoryboardHeight, 0, 0 });
    IVxVideoFrame* inputs[1] = { input.get() };
    ASSERT_EQ(effect->Render(inputs, 1, output.get(), settings.get(), context.get(), 0), VxResultSuccess);
    const RgbaF centre = Read(output.get()).at(kStoryboardWidth / 2, kStoryboardHeight / 2);
    // The sum over three channels only has to show that something was drawn. Rounding of two 8-bit
    // steps in each channel would add up to 6 / 255 = 0.024, well under the limit of 0.05.
    EXPECT_GT(std::fabs(centre[0] - kInputColour[0]) + std::fabs(centre[1] - kInputColour[1])
            + std::fabs(centre[2] - kInputColour[2]),
        0.05f);
}
