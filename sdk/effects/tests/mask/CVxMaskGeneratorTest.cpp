// "mask generator" on llvmpipe: its regions drawn as "shape mask" draws them with the parameters
// handed on, when it passes the input through, and the text way, where the input shows through what
// a storyboard description draws.
#include "CVxMaskGeneratorRegionInfo.h"
#include "GpuEffectTest.h"
#include "IVxEffectContext.h"
#include "IVxVideoFrame.h"

#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Holds one generator with its context and settings, plus a region object with a single diamond.
// The region object is not put into the settings by SetUp: a test that wants regions sets
// parameter 200 itself, and the pass-through test relies on it being unset at first.
class CVxMaskGeneratorTest : public GpuEffectTest {
protected:
    void SetUp() override
    {
        // The base set-up runs before any effect is created, and TearDown mirrors it by running
        // the base last.
        GpuEffectTest::SetUp();
        generator = CreateEffect("mask generator");
        // A fatal failure here leaves SetUp at once, before the pointer is used, and GoogleTest
        // then skips the test body. TearDown still runs, so it has to cope with members that were
        // not filled.
        ASSERT_NE(generator.get(), nullptr);
        IVxEffectContext* made = nullptr;
        ASSERT_EQ(generator->CreateEffectContext(false, &made), VxResultSuccess);
        generatorContext.reset(made);
        settings = CreateSettings(generator.get());
        regions->regions().push_back(Diamond());
    }
    void TearDown() override
    {
        // The settings and the context go before the effect that made them, and all three before
        // the base takes down what it set up.
        settings.reset();
        generatorContext.reset();
        generator.reset();
        GpuEffectTest::TearDown();
    }

    // Slanted edges, so that a fixed and a scaled feather differ.
    static SVxMaskRegion Diamond()
    {
        SVxMaskRegion region;
        // The points are x, y pairs around the origin: (0, -0.6), (0.6, 0), (0, 0.6), (-0.6, 0).
        region.points = { 0, -0.6f, 0.6f, 0, 0, 0.6f, -0.6f, 0 };
        return region;
    }
    static SCpuImage Picture()
    {
        // Whole 8-bit steps, up to 230 in red and 225 in green, and opaque throughout. Any
        // transparency in an output therefore comes from the mask and not from the picture.
        return SCpuImage::Generate(24, 16, [](int x, int y) {
            return RgbaF { float(x * 10) / 255.0f, float(y * 15) / 255.0f, 64.0f / 255.0f, 1.0f };
        });
    }
    // Renders into a new 24 x 16 frame with the fixture's current settings, so a test changes the
    // settings and then calls this. A wrong result code is recorded without stopping, and the
    // frame is read back anyway.
    SCpuImage Generated(IVxVideoFrame* input, VxResult expected = VxResultSuccess)
    {
        const CVxComPtr<IVxVideoFrame> output = NewFrame(false, { 24, 16, 0, 0 });
        IVxVideoFrame* inputs[] = { input };
        EXPECT_EQ(generator->Render(inputs, 1, output.get(), settings.get(), generatorContext.get(), 0), expected);
        return Read(output.get());
    }
    // Gives the picture to compare with: a separate shape mask with its own settings but the same
    // region object as the generator. The callback runs after the regions are set and adds the
    // remaining parameters.
    SCpuImage ShapeMasked(IVxVideoFrame* input, const std::function<void(IVxEffectSettings*)>& set)
    {
        const CVxComPtr<IVxVideoEffect> mask = CreateEffect("shape mask");
        const CVxComPtr<IVxEffectSettings> maskSettings = CreateSettings(mask.get());
        maskSettings->SetObjectParam(200, regions.get());
        set(maskSettings.get());
        const CVxComPtr<IVxVideoFrame> output = NewFrame(false, { 24, 16, 0, 0 });
        IVxVideoFrame* inputs[] = { input };
        EXPECT_EQ(mask->Render(inputs, 1, output.get(), maskSettings.get(), nullptr, 0), VxResultSuccess);
        return Read(output.get());
    }

    CVxComPtr<IVxVideoEffect> generator;
    CVxComPtr<IVxEffectContext> generatorContext;
    CVxComPtr<IVxEffectSettings> settings;
    CVxRefPtr<CVxMaskGeneratorRegionInfo> regions { new CVxMaskGeneratorRegionInfo };
};

} // namespace

// Runs all four combinations of inverse and fixed feather, rendering the generator and a plain
// shape mask from the same input.
TEST_F(CVxMaskGeneratorTest, DrawsItsRegionsAsTheShapeMaskWithTheParametersHandedOn)
{
    const CVxComPtr<IVxVideoFrame> input = FrameOf(Picture(), ETestRows::Rendered);
    settings->SetObjectParam(200, regions.get());
    settings->SetFloatParam(100, 120);
    settings->SetBooleanParam(300, true);
    settings->SetStringParam(500, "NDC");
    for (const bool inverse : { false, true }) {
        for (const bool fixed : { false, true }) {
            SCOPED_TRACE(::testing::Message() << "inverse " << inverse << " fixed feather " << fixed);
            settings->SetBooleanParam(400, inverse);
            // The fixed feather is parameter 800 here but 700 on the shape mask. On the generator
            // 700 is the storyboard text, so the numbers cannot be copied across one to one.
            settings->SetBooleanParam(800, fixed);
            const SCpuImage expected = ShapeMasked(input.get(), [&](IVxEffectSettings* mask) {
                mask->SetFloatParam(100, 120);
                mask->SetBooleanParam(300, true);
                mask->SetBooleanParam(400, inverse);
                mask->SetBooleanParam(700, fixed);
            });
            // A tolerance of 0 asks for identical pixels, which holds if the generator draws
            // through the same path with the same values.
            EXPECT_TRUE(ImagesNear(Generated(input.get()), expected, 0));
        }
    }
    // The fixed feather must reach the shape mask: the two outlines differ.
    EXPECT_FALSE(ImagesNear(ShapeMasked(input.get(), [](IVxEffectSettings* m) { m->SetFloatParam(100, 120); }),
        ShapeMasked(input.get(),
            [](IVxEffectSettings* m) {
                m->SetFloatParam(100, 120);
                m->SetBooleanParam(700, true);
            }),
        1.0f / 255));
}

TEST_F(CVxMaskGeneratorTest, PassesThroughWithNothingToMaskWith)
{
    const CVxComPtr<IVxVideoFrame> input = FrameOf(Picture());
    IVxVideoFrame* inputs[] = { input.get() };
    // Starts at a value the call should not report, so the check for 0 proves that the index was
    // written.
    std::uint32_t index = 3;
    EXPECT_TRUE(generator->IsPassThrough(inputs, 1, settings.get(), generatorContext.get(), 0, &index));
    EXPECT_EQ(index, 0u);
    settings->SetStringParam(700, "<storyboard/>");
    EXPECT_FALSE(generator->IsPassThrough(inputs, 1, settings.get(), generatorContext.get(), 0, &index));

    // Clears the text again, so that the region object alone decides the next check. An object
    // without regions is not the same as no object: the effect then renders, and the result is
    // fully transparent.
    settings->SetStringParam(700, CVxString());
    CVxRefPtr<CVxMaskGeneratorRegionInfo> none(new CVxMaskGeneratorRegionInfo);
    settings->SetObjectParam(200, none.get());
    EXPECT_FALSE(generator->IsPassThrough(inputs, 1, settings.get(), generatorContext.get(), 0, &index));
    EXPECT_TRUE(ImagesNear(Generated(input.get()), SCpuImage(24, 16), 0)) << "no regions: transparent";
}

TEST_F(CVxMaskGeneratorTest, ATextMaskShowsTheInputWhereItsStoryboardDraws)
{
    // The folder is deleted with this object, so it has to outlive the renders that load the image
    // from it.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QImage opaque(4, 4, QImage::Format_RGBA8888);
    opaque.fill(QColor(255, 255, 255, 255));
    const QString path = folder.filePath("opaque.png");
    ASSERT_TRUE(opaque.save(path));
    const CVxComPtr<IVxVideoFrame> input = FrameOf(Picture());
    settings->SetTimes(0, 0, 1000000);
    // The regions are left alone once there is a text.
    settings->SetObjectParam(200, regions.get());
    // The left half of a 24 x 16 scene.
    settings->SetStringParam(700,
        CVxString::fromUtf8(("<storyboard sceneWidth=\"24\" sceneHeight=\"16\"><track source=\"" + path.toStdString()
            + "\" width=\"12\" height=\"16\" centerX=\"-6\" clipDuration=\"1000\"/></storyboard>")
                                .c_str()));
    const SCpuImage picture = Picture();
    // The track is 12 wide and centred at -6 in a scene measured from its middle. It covers -12 to
    // 0, which is pixel columns 0 to 11 of 24, over the full height. The right half is expected to
    // be transparent black.
    const SCpuImage want = SCpuImage::Generate(24, 16, [&](int x, int y) { return x < 12 ? picture.at(x, y) : RgbaF {}; });
    EXPECT_TRUE(ImagesNear(Generated(input.get()), want, 1.0f / 255));

    // A description that draws nothing leaves nothing of the input.
    settings->SetStringParam(700, "<storyboard/>");
    // With a tolerance of 0, no trace of the input may remain; this also shows that the regions
    // set above do not step in for an empty storyboard.
    EXPECT_TRUE(ImagesNear(Generated(input.get()), SCpuImage(24, 16), 0));
}
