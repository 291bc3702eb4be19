// "beauty" on llvmpipe: its chain checked with recording stand-ins for "neat", "basic cc", "lut" and
// "sharpen" (which sub-effect draws from which frame into which, with which settings), a dropped
// step that was to draw the output, the pass-through, its built-in tables' telling entries, and the
// real chain on a picture whose blue patch only takes the colour steps.
#include "BeautyReferences.h"
#include "CStandInEffect.h"
#include "CVxLutFile_p.h"
#include "GpuEffectTest.h"
#include "IVxVideoFrame.h"
#include "VxCopyGpuVideoFrame.h"
#include "VxSaveTestPicture.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

constexpr int kBeautyWidth = 48;
constexpr int kBeautyHeight = 36;

// One recorded step: the sub-effect, its source and target by role ("in", "out", or "F1", "F2" ...
// for intermediate frames in order of first use) and the settings it was given.
struct SBeautyStep {
    std::string effect;
    std::string source;
    std::string target;
    std::map<std::int32_t, std::string> settings;
};

class CVxBeautyTest : public GpuEffectTest {
protected:
    void SetUp() override
    {
        GpuEffectTest::SetUp();
        beauty = CreateEffect("beauty");
    }
    void TearDown() override
    {
        beauty.reset();
        standIns.clear();
        pictures.clear();
        input.reset();
        output.reset();
        GpuEffectTest::TearDown();
    }
    void AttachStandIns()
    {
        for (const char* name : { "neat", "basic cc", "lut", "sharpen" }) {
            CStandInEffect* standIn = CStandInEffect::Attach(beauty.get(), manager.get(), name, &standIns);
            standIn->draw = [this, name, standIn](IVxVideoFrame* input, IVxVideoFrame* output) {
                steps.push_back(
                    { name, Role(input), Role(output), Described(name, standIn->calls.back().settings.get()) });
                return failing == name ? VxResultFailure : VxResultSuccess;
            };
            byName[name] = standIn;
        }
    }
    std::string Role(IVxVideoFrame* frame)
    {
        if (frame == input.get())
            return "in";
        if (frame == output.get())
            return "out";
        auto found = intermediates.find(frame);
        if (found == intermediates.end())
            found = intermediates.emplace(frame, "F" + std::to_string(intermediates.size() + 1)).first;
        return found->second;
    }
    static std::map<std::int32_t, std::string> Described(const std::string& name, IVxEffectSettings* settings)
    {
        std::map<std::int32_t, std::string> described;
        const auto number
            = [&](std::int32_t id) { described[id] = testing::PrintToString(float(settings->GetFloatParam(id))); };
        if (name == "neat") {
            for (const std::int32_t id : { 100, 200, 300, 400 })
                number(id);
            described[500] = std::to_string(settings->GetMenuParam(500));
            described[600] = settings->GetBooleanParam(600) ? "true" : "false";
            described[700] = settings->GetBooleanParam(700) ? "true" : "false";
        } else if (name == "lut") {
            described[100] = settings->GetStringParam(100).toStdString();
            number(200);
        } else if (name == "basic cc") {
            number(900);
        } else {
            number(100);
            number(200);
        }
        return described;
    }
    // The chain on a fresh frame; the render's answer in result.
    void Render(IVxEffectSettings* settings, VxResult* result)
    {
        steps.clear();
        intermediates.clear();
        input = FrameOf(BeautyTestPicture(kBeautyWidth, kBeautyHeight));
        output = NewFrame(false, { kBeautyWidth, kBeautyHeight, 0, 0 });
        IVxVideoFrame* inputs[] = { input.get() };
        *result = beauty->Render(inputs, 1, output.get(), settings, nullptr, 0);
    }

    CVxComPtr<IVxVideoEffect> beauty;
    std::vector<CVxComPtr<IVxVideoEffect>> standIns;
    std::map<std::string, CStandInEffect*> byName;
    std::vector<CVxComPtr<IVxVideoFrame>> pictures;
    std::vector<SBeautyStep> steps;
    std::map<IVxVideoFrame*, std::string> intermediates;
    CVxComPtr<IVxVideoFrame> input;
    CVxComPtr<IVxVideoFrame> output;
    std::string failing;
};

std::string F(float value)
{
    return testing::PrintToString(value);
}

std::map<std::int32_t, std::string> NeatSettings(float strength, bool fast = false)
{
    // The radius: the shorter side over 90.
    return { { 100, F(strength) }, { 200, F(0.15f) }, { 300, F(0.1f) }, { 400, F(float(kBeautyHeight) / 90.0f) },
        { 500, "2" }, { 600, "true" }, { 700, fast ? "true" : "false" } };
}

std::map<std::int32_t, std::string> LutSettings(const char* path, float strength)
{
    return { { 100, path }, { 200, F(strength) } };
}

void ExpectSteps(const std::vector<SBeautyStep>& actual, const std::vector<SBeautyStep>& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "step " << i << " " << expected[i].effect);
        EXPECT_EQ(actual[i].effect, expected[i].effect);
        EXPECT_EQ(actual[i].source, expected[i].source);
        EXPECT_EQ(actual[i].target, expected[i].target);
        EXPECT_EQ(actual[i].settings, expected[i].settings);
    }
}

constexpr const char* kPreprocess = ":/videoeffect/assets/beauty_preprocess.zvlut";
constexpr const char* kWhiten = ":/videoeffect/assets/beauty_whiten.zvlut";
constexpr const char* kRedden = ":/videoeffect/assets/beauty_redden.zvlut";

} // namespace

TEST_F(CVxBeautyTest, EachStepDrawsFromThePreviousResultAndTheLastIntoTheOutput)
{
    AttachStandIns();
    const struct {
        const char* name;
        std::function<void(IVxEffectSettings*)> set;
        std::vector<SBeautyStep> steps;
    } cases[] = {
        { "defaults", [](IVxEffectSettings*) {},
            { { "neat", "in", "F1", NeatSettings(0.5f) }, { "lut", "F1", "out", LutSettings(kPreprocess, 1.0f) } } },
        { "smoothing and sharpening",
            [](IVxEffectSettings* s) {
                s->SetBooleanParam(400, false);
                s->SetFloatParam(100, 0.3);
                s->SetBooleanParam(600, true);
            },
            { { "neat", "in", "F1", NeatSettings(0.3f) },
                { "sharpen", "F1", "out", { { 100, F(3.0f) }, { 200, F(3.0f) } } } } },
        { "no strength: the input copied, then the table", [](IVxEffectSettings* s) { s->SetFloatParam(100, 0.0); },
            { { "lut", "F1", "out", LutSettings(kPreprocess, 1.0f) } } },
        { "whitening by offset",
            [](IVxEffectSettings* s) {
                s->SetBooleanParam(400, false);
                s->SetFloatParam(200, 0.6);
            },
            { { "neat", "in", "F1", NeatSettings(0.5f) }, { "basic cc", "F1", "out", { { 900, F(0.09f) } } } } },
        { "every step, whitening by table, a reddening file of its own",
            [](IVxEffectSettings* s) {
                s->SetFloatParam(200, 0.6);
                s->SetBooleanParam(1000, true);
                s->SetFloatParam(300, 0.4);
                s->SetStringParam(900, CVxString("/tmp/red.zvlut"));
                s->SetBooleanParam(600, true);
                s->SetBooleanParam(1100, true);
            },
            { { "neat", "in", "F1", NeatSettings(0.5f, true) }, { "lut", "F1", "F2", LutSettings(kPreprocess, 1.0f) },
                { "lut", "F2", "F3", LutSettings(kWhiten, 0.6f) },
                { "lut", "F3", "F4", LutSettings("/tmp/red.zvlut", 0.4f) },
                { "sharpen", "F4", "out", { { 100, F(3.0f) }, { 200, F(3.0f) } } } } },
        { "only smoothing draws the output", [](IVxEffectSettings* s) { s->SetBooleanParam(400, false); },
            { { "neat", "in", "out", NeatSettings(0.5f) } } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CVxComPtr<IVxEffectSettings> settings = CreateSettings(beauty.get());
        c.set(settings.get());
        VxResult result = VxResultFailure;
        Render(settings.get(), &result);
        EXPECT_EQ(result, VxResultSuccess);
        ExpectSteps(steps, c.steps);
    }
    EXPECT_EQ(kRedden, std::string(":/videoeffect/assets/beauty_redden.zvlut"));
}

TEST_F(CVxBeautyTest, ADroppedStepThatWasToDrawTheOutputLeavesThePreviousResultThere)
{
    AttachStandIns();
    // The smoothing draws a flat colour; the table that follows fails.
    const SCpuImage smooth(kBeautyWidth, kBeautyHeight, { 0.8f, 0.6f, 0.5f, 1 });
    byName["neat"]->draw = [&](IVxVideoFrame*, IVxVideoFrame* target) {
        pictures.push_back(FrameOf(smooth));
        CopyGpuVideoFrame(pictures.back().get(), target, manager.get());
        return VxResultSuccess;
    };
    byName["lut"]->draw = [](IVxVideoFrame*, IVxVideoFrame*) { return VxResultFailure; };
    const CVxComPtr<IVxEffectSettings> settings = CreateSettings(beauty.get());
    VxResult result = VxResultFailure;
    Render(settings.get(), &result);
    EXPECT_EQ(result, VxResultSuccess);
    EXPECT_TRUE(ImagesNear(Read(output.get()), smooth, 1.0f / 255));

    // A smoothing that fails leaves the input in its frame: the table reads the input.
    byName["neat"]->draw = [](IVxVideoFrame*, IVxVideoFrame*) { return VxResultFailure; };
    Render(settings.get(), &result);
    EXPECT_EQ(result, VxResultSuccess);
    EXPECT_TRUE(ImagesNear(Read(output.get()), BeautyTestPicture(kBeautyWidth, kBeautyHeight), 1.0f / 255));
}

TEST_F(CVxBeautyTest, NothingToDoPassesTheInputThroughEvenWithSharpening)
{
    const CVxComPtr<IVxEffectSettings> settings = CreateSettings(beauty.get());
    settings->SetBooleanParam(400, false);
    for (const std::int32_t id : { 100, 200, 300 })
        settings->SetFloatParam(id, 0.000005);
    settings->SetBooleanParam(600, true);
    const CVxComPtr<IVxVideoFrame> frame = NewFrame(false, { 8, 8, 0, 0 });
    IVxVideoFrame* inputs[] = { frame.get() };
    std::uint32_t passIndex = 3;
    EXPECT_TRUE(beauty->IsPassThrough(inputs, 1, settings.get(), nullptr, 0, &passIndex));
    EXPECT_EQ(passIndex, 0u);
    settings->SetFloatParam(300, 0.1);
    EXPECT_FALSE(beauty->IsPassThrough(inputs, 1, settings.get(), nullptr, 0, &passIndex));
}

TEST(VxBeautyTablesTest, TheBuiltInTablesMeetTheirTellingEntries)
{
    const std::array<std::array<int, 3>, 8> inputs { { { 0, 0, 0 }, { 64, 64, 64 }, { 128, 128, 128 },
        { 191, 191, 191 }, { 255, 255, 255 }, { 207, 159, 143 }, { 175, 128, 112 }, { 128, 96, 80 } } };
    const struct {
        const char* path;
        std::array<std::array<int, 3>, 8> outputs;
    } tables[] = {
        { kPreprocess,
            { { { 0, 0, 0 }, { 64, 62, 66 }, { 135, 131, 134 }, { 196, 193, 198 }, { 250, 253, 255 }, { 218, 171, 162 },
                { 192, 143, 131 }, { 147, 107, 95 } } } },
        { kWhiten,
            { { { 0, 4, 0 }, { 66, 71, 69 }, { 139, 143, 145 }, { 201, 202, 203 }, { 255, 255, 255 }, { 216, 176, 163 },
                { 189, 147, 133 }, { 146, 115, 100 } } } },
        { kRedden,
            { { { 0, 0, 0 }, { 64, 66, 64 }, { 131, 131, 128 }, { 201, 194, 191 }, { 255, 255, 255 }, { 218, 163, 143 },
                { 187, 130, 109 }, { 132, 98, 79 } } } },
    };
    for (const auto& table : tables) {
        SCOPED_TRACE(table.path);
        const CVxLutFile file { CVxString(table.path) };
        ASSERT_TRUE(file.IsValid());
        ASSERT_EQ(file.GetLevelCount(), 17u);
        ASSERT_TRUE(file.Is3D());
        for (std::size_t i = 0; i < inputs.size(); ++i) {
            std::size_t index = 0;
            for (const int byte : inputs[i])
                index = index * 17 + std::size_t(std::lround(byte * 16.0 / 255.0));
            for (std::size_t c = 0; c < 3; ++c)
                EXPECT_NEAR(int(file.GetSamples()[3 * index + c]), table.outputs[i][c], 1) << i << " channel " << c;
        }
        // Saturated colours, far from skin and grey, keep their value.
        const std::size_t blue = 3 * 16;
        EXPECT_NEAR(int(file.GetSamples()[blue + 2]), 255, 2);
    }
}

TEST_F(CVxBeautyTest, TheRealChainSmoothsSkinWhileTheBluePatchTakesOnlyTheColourSteps)
{
    // Fine skin texture: a checkerboard of ±6/255 over the skin gradient.
    SCpuImage picture = BeautyTestPicture(96, 64, false);
    for (int y = 32; y < 64; ++y) {
        for (int x = 0; x < 96; ++x) {
            for (std::size_t c = 0; c < 3; ++c)
                picture.at(x, y)[c] += ((x + y) % 2 ? 6.0f : -6.0f) / 255.0f;
        }
    }
    const CVxComPtr<IVxEffectSettings> settings = CreateSettings(beauty.get());
    settings->SetFloatParam(200, 0.6);
    const CVxComPtr<IVxVideoFrame> frame = FrameOf(picture);
    VxResult result = VxResultFailure;
    const CVxComPtr<IVxVideoFrame> beautified = RenderNew(beauty.get(), { frame.get() }, settings.get(), &result);
    ASSERT_EQ(result, VxResultSuccess);
    const SCpuImage actual = Read(beautified.get());
    VxSaveTestPicture(picture, "input");
    VxSaveTestPicture(actual, "beautified");

    // The colour steps alone, by the real sub-effects.
    const CVxComPtr<IVxVideoFrame> looked = RenderStep("lut", frame.get(), [](IVxEffectSettings* s) {
        s->SetStringParam(100, CVxString(kPreprocess));
        s->SetFloatParam(200, 1.0);
    });
    const CVxComPtr<IVxVideoFrame> whitened
        = RenderStep("basic cc", looked.get(), [](IVxEffectSettings* s) { s->SetFloatParam(900, 0.09); });
    const SCpuImage colourOnly = Read(whitened.get());
    // Inside the blue patch, away from its edges.
    for (int y = 8; y < 24; ++y) {
        for (int x = 30; x < 42; ++x)
            ASSERT_TRUE(PixelNear(actual.at(x, y), colourOnly.at(x, y), 2.0f / 255)) << x << ", " << y;
    }
    // The texture on the skin is smoothed: neighbours differ less than after the colour steps alone.
    float before = 0;
    float after = 0;
    for (int x = 40; x < 90; ++x) {
        before += std::fabs(colourOnly.at(x, 48)[1] - colourOnly.at(x + 1, 48)[1]);
        after += std::fabs(actual.at(x, 48)[1] - actual.at(x + 1, 48)[1]);
    }
    // At strength 0.5 and a skin key near 0.58, a fair share of the texture goes.
    EXPECT_LT(after, 0.9f * before);
}
