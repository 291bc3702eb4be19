// The wipe descriptions the application's transitions name, from the SDK's bundle, through "storyboard
// wipe" on a landscape and a portrait timeline: pictures at the start, middle and end of each, the
// middle ones saved.
#include "GpuEffectTest.h"
#include "IVxEffectContext.h"
#include "IVxVideoFrame.h"
#include "VxSaveTestPicture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Pure red and pure blue, so an even mix of the inputs (0.5, 0, 0.5) cannot be taken for either of
// them, nor for black or white.
const RgbaF kFrom { 1.0f, 0.0f, 0.0f, 1.0f };
const RgbaF kTo { 0.0f, 0.0f, 1.0f, 1.0f };
const RgbaF kBlack { 0.0f, 0.0f, 0.0f, 1.0f };
const RgbaF kWhite { 1.0f, 1.0f, 1.0f, 1.0f };

// A point of the picture as fractions of its width and height from the top left, and its colour.
struct SProbe {
    // Fractions let one list of probes serve both the 1280 by 720 and the 720 by 1280 picture.
    float x;
    float y;
    RgbaF colour;
};

struct SWipeCase {
    // Part of the resource path, of the saved picture's name and of the test's name, so it must be
    // unique among the cases and hold only letters, digits or underscores, as GoogleTest asks.
    const char* folder;
    // Set for the wipes that also load a "wipeoverlay" description; the others set only the mask.
    bool overlay;
    std::vector<SProbe> start;
    std::vector<SProbe> middle;
    std::vector<SProbe> end;
};

class VxBuiltinWipesTest : public GpuEffectTest, public ::testing::WithParamInterface<SWipeCase> {
};

// The 16:9 file has no suffix; the portrait timeline takes the "9v16" one.
CVxString WipeFile(const char* folder, const char* file, bool portrait)
{
    // The suffix goes between the name and the extension: "star" and "wipemask" end in
    // star/wipemask9v16.xml for portrait and star/wipemask.xml for landscape.
    const std::string path = std::string(":/appfx/storyboard/transition/") + folder + "/" + file
        + (portrait ? "9v16" : "") + ".xml";
    return CVxString::fromUtf8(path.c_str());
}

} // namespace

TEST_P(VxBuiltinWipesTest, TheTransitionGoesFromInput0ToInput1)
{
    const SWipeCase& wipe = GetParam();
    for (const bool portrait : { false, true }) {
        SCOPED_TRACE(portrait ? "portrait" : "landscape");
        const int width = portrait ? 720 : 1280;
        const int height = portrait ? 1280 : 720;
        // Effect, settings and context are made anew for each orientation, so the descriptions
        // loaded for landscape do not carry over to portrait.
        const CVxComPtr<IVxVideoEffect> effect = CreateEffect("storyboard wipe");
        ASSERT_NE(effect.get(), nullptr);
        const CVxComPtr<IVxEffectSettings> settings = CreateSettings(effect.get());
        IVxEffectContext* raw = nullptr;
        ASSERT_EQ(effect->CreateEffectContext(false, &raw), VxResultSuccess);
        const CVxComPtr<IVxEffectContext> context(raw);
        settings->SetStringParam(100, WipeFile(wipe.folder, "wipemask", portrait));
        if (wipe.overlay)
            settings->SetStringParam(200, WipeFile(wipe.folder, "wipeoverlay", portrait));
        const CVxComPtr<IVxVideoFrame> from = FrameOf(SCpuImage(width, height, kFrom));
        const CVxComPtr<IVxVideoFrame> to = FrameOf(SCpuImage(width, height, kTo), ETestRows::Rendered);
        // The last step stops just short of the full second. A plain blend would then be 0.001
        // away from the second input, well inside the tolerance of 3/255.
        const std::pair<double, const std::vector<SProbe>*> steps[]
            = { { 0, &wipe.start }, { 500, &wipe.middle }, { 999, &wipe.end } };
        for (const auto& step : steps) {
            // Milliseconds times 1000, against a length of 1000000: step 500 becomes 500000, half
            // of the way. Only the time moves the wipe here; the progress parameter is not set.
            settings->SetTimes(std::int64_t(step.first * 1000), 0, 1000000);
            VxResult result = VxResultFailure;
            const CVxComPtr<IVxVideoFrame> output
                = RenderOnUnion(effect.get(), { from.get(), to.get() }, settings.get(), context.get(), &result);
            ASSERT_EQ(result, VxResultSuccess);
            const SCpuImage picture = Read(output.get());
            // Checked before any probe, since the probe columns are worked out from this width.
            ASSERT_EQ(picture.width, width);
            if (step.first == 500)
                VxSaveTestPicture(picture, std::string(wipe.folder) + (portrait ? "-portrait" : "-landscape"));
            for (const SProbe& probe : *step.second) {
                // Scaling by the size less one keeps fractions from 0 to 1 inside the picture: 0.9
                // of a 720 wide one is 647.1, cut to column 647.
                const RgbaF got = picture.at(int(probe.x * (width - 1)), int(probe.y * (height - 1)));
                EXPECT_TRUE(PixelNear(got, probe.colour, 3.0f / 255))
                    << "at " << step.first << " ms, " << probe.x << "," << probe.y;
            }
        }
        // As the engine finishes a transition: its descriptions go back to their tables.
        context->Cleanup(nullptr, nullptr, nullptr);
    }
}

// Probes keep clear of moving edges: halfway through "pushright" the second input must have
// reached a quarter of the width and the first must still show at three quarters. "stretchin"
// expects an even mix at the centre instead, and the wipes with an overlay expect its black or
// white there.
INSTANTIATE_TEST_SUITE_P(Transitions, VxBuiltinWipesTest,
    ::testing::Values(
        SWipeCase { "diptoblack", true, { { 0.5f, 0.5f, kFrom } }, { { 0.5f, 0.5f, kBlack }, { 0.1f, 0.9f, kBlack } },
            { { 0.5f, 0.5f, kTo } } },
        SWipeCase { "diptowhite", true, { { 0.5f, 0.5f, kFrom } }, { { 0.5f, 0.5f, kWhite } }, { { 0.2f, 0.2f, kTo } } },
        SWipeCase { "pushright", false, { { 0.1f, 0.5f, kFrom }, { 0.9f, 0.5f, kFrom } },
            { { 0.25f, 0.5f, kTo }, { 0.75f, 0.5f, kFrom } }, { { 0.1f, 0.5f, kTo }, { 0.9f, 0.5f, kTo } } },
        SWipeCase { "pushup", false, { { 0.5f, 0.1f, kFrom }, { 0.5f, 0.9f, kFrom } },
            { { 0.5f, 0.25f, kFrom }, { 0.5f, 0.75f, kTo } }, { { 0.5f, 0.1f, kTo }, { 0.5f, 0.9f, kTo } } },
        SWipeCase { "star", false, { { 0.5f, 0.5f, kFrom } }, { { 0.5f, 0.5f, kTo }, { 0.02f, 0.02f, kFrom } },
            { { 0.5f, 0.5f, kTo }, { 0.02f, 0.02f, kTo } } },
        SWipeCase { "stretchin", false, { { 0.5f, 0.5f, kFrom } }, { { 0.5f, 0.5f, { 0.5f, 0.0f, 0.5f, 1.0f } } },
            { { 0.5f, 0.5f, kTo } } },
        // The glow's white core passes the middle at the switch.
        SWipeCase { "lensflare", true, { { 0.5f, 0.5f, kFrom } }, { { 0.5f, 0.5f, kWhite } }, { { 0.02f, 0.02f, kTo } } }),
    [](const ::testing::TestParamInfo<SWipeCase>& info) { return std::string(info.param.folder); });
