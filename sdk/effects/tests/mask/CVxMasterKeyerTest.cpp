// "master keyer" on llvmpipe against the CPU keyer: every mode, the soft border's ends, spill
// removal, the shrink with and without premultiplying, half-float output and inputs stored either
// way; the pass-through key colours and apertures, and the HSV box's unnormalised saturation.
#include "GpuEffectTest.h"
#include "IVxVideoFrame.h"
#include "VxKeyerReference.h"
#include "VxMasterKeyerUniforms_p.h"

#include <gtest/gtest.h>

namespace {

using CVxMasterKeyerTest = GpuEffectTest;

constexpr int kKeyerWidth = 16;
constexpr int kKeyerHeight = 12;

// Greens near the key on the left, a subject's colours on the right, half transparent in the last
// row and fully transparent in its last pixel; 8-bit steps.
SCpuImage KeyerPicture()
{
    // Columns 0 to 5 run from pure-looking greens (green 255 down to 210) with red rising by row;
    // columns 6 to 15 trade blue for red while green rises by row. One picture thus has pixels
    // well inside the key, near its border and far outside.
    return SCpuImage::Generate(kKeyerWidth, kKeyerHeight, [](int x, int y) {
        RgbaF pixel {};
        if (x < 6)
            pixel = { float(10 + 12 * y) / 255.0f, float(255 - 9 * x) / 255.0f, float(20 + 8 * x) / 255.0f, 1.0f };
        else
            pixel = { float(40 + 20 * (x - 6)) / 255.0f, float(60 + 15 * y) / 255.0f, float(230 - 20 * (x - 6)) / 255.0f,
                1.0f };
        // The last row is premultiplied: colours are scaled by alpha and rounded to 8-bit steps.
        // At x = 0 the red 10 + 12 * 11 = 142 becomes 142 * 128 / 255 = 71.3, stored as 71. In the
        // corner alpha is 0 and all channels become 0, which exercises un-premultiplying where
        // there is nothing to divide by.
        if (y == kKeyerHeight - 1) {
            const float alpha = x == kKeyerWidth - 1 ? 0.0f : 128.0f / 255.0f;
            for (float& channel : pixel)
                channel = std::round(channel * alpha * 255.0f) / 255.0f;
            pixel[3] = alpha;
        }
        return pixel;
    });
}

} // namespace

TEST_F(CVxMasterKeyerTest, KeysEveryModeAsTheCpuKeyer)
{
    struct SCase {
        const char* name;
        SKeyerSetup setup;
    };
    // Starts from the default setup and lets the case change single fields, so each case shows
    // just what differs from "master".
    const auto with = [](auto change) {
        SKeyerSetup setup;
        change(setup);
        return setup;
    };
    // The shrink values 0.01 and 0.009 lie on either side of the point where the shrink sets in,
    // so a changed comparison or limit shows up. "rgb ignores spill" turns spill removal on in a
    // mode that should not react to it.
    const SCase cases[] = {
        { "master", SKeyerSetup {} },
        { "narrow border", with([](SKeyerSetup& s) { s.softness = -1.0f; }) },
        { "wide border", with([](SKeyerSetup& s) { s.softness = 1.0f; }) },
        { "wide aperture", with([](SKeyerSetup& s) { s.aperture = 200.0f; }) },
        { "blue key", with([](SKeyerSetup& s) { s.key = { 0.1f, 0.2f, 0.9f, 1.0f }; }) },
        { "spill removal", with([](SKeyerSetup& s) {
             s.spill = true;
             s.spillIntensity = 0.6f;
         }) },
        { "hsv", with([](SKeyerSetup& s) {
             s.mode = 1;
             s.aperture = 70.0f;
             s.satWidth = 1.2f;
             s.valWidth = 0.8f;
             s.hueRollOff = 0.5f;
             s.satRollOff = 0.2f;
         }) },
        { "rgb", with([](SKeyerSetup& s) {
             s.mode = 2;
             s.aperture = 150.0f;
             s.rgbSoftness = 0.8f;
         }) },
        { "rgb ignores spill", with([](SKeyerSetup& s) {
             s.mode = 2;
             s.spill = true;
         }) },
        { "shrink", with([](SKeyerSetup& s) { s.shrink = 0.6f; }) },
        { "shrink just on", with([](SKeyerSetup& s) { s.shrink = 0.01f; }) },
        { "shrink just off", with([](SKeyerSetup& s) { s.shrink = 0.009f; }) },
        { "no premultiply", with([](SKeyerSetup& s) { s.noPremultiply = true; }) },
        { "no premultiply with shrink", with([](SKeyerSetup& s) {
             s.noPremultiply = true;
             s.shrink = 0.8f;
         }) },
    };
    const CVxComPtr<IVxVideoEffect> keyer = CreateEffect("master keyer");
    const SCpuImage picture = KeyerPicture();
    for (const SCase& c : cases) {
        // New settings for each case, while the keyer is shared, so the cases also follow one
        // another on the same effect object.
        const CVxComPtr<IVxEffectSettings> settings = CreateSettings(keyer.get());
        const SKeyerSetup& s = c.setup;
        // Every field of the setup is sent, also those its mode has no use for, so the effect and
        // the CPU reference work from the same numbers and not from two sets of defaults. A new
        // field in the setup needs a line here.
        settings->SetColorParam(100, s.key.data());
        settings->SetFloatParam(200, s.softness);
        settings->SetBooleanParam(300, s.spill);
        settings->SetFloatParam(400, s.spillIntensity);
        settings->SetFloatParam(500, s.shrink);
        settings->SetBooleanParam(600, s.noPremultiply);
        settings->SetMenuParam(700, std::uint32_t(s.mode));
        settings->SetFloatParam(800, s.aperture);
        settings->SetFloatParam(900, s.satWidth);
        settings->SetFloatParam(1000, s.valWidth);
        settings->SetFloatParam(1100, s.hueRollOff);
        settings->SetFloatParam(1200, s.satRollOff);
        settings->SetFloatParam(1300, s.valRollOff);
        settings->SetFloatParam(1400, s.rgbSoftness);
        for (const bool halfFloat : { false, true }) {
            // Worked out once for both row orders, because the way the input is stored must not
            // change the picture. The last argument is true for 8-bit output.
            const SCpuImage expected = KeyerReference(picture, s, !halfFloat);
            for (const ETestRows rows : { ETestRows::Uploaded, ETestRows::Rendered }) {
                SCOPED_TRACE(::testing::Message() << c.name << (halfFloat ? " half float" : "") << " rows " << int(rows));
                const CVxComPtr<IVxVideoFrame> input = FrameOf(picture, rows, halfFloat);
                VxResult result = VxResultFailure;
                const CVxComPtr<IVxVideoFrame> output = RenderNew(keyer.get(), { input.get() }, settings.get(), &result);
                ASSERT_EQ(result, VxResultSuccess);
                // Half-float output is held to 0.004, about one 8-bit step; 8-bit output gets one
                // and a half steps, which leaves room for its own rounding.
                EXPECT_TRUE(ImagesNear(Read(output.get()), expected, halfFloat ? 4e-3f : 1.5f / 255));
            }
        }
    }
}

TEST_F(CVxMasterKeyerTest, PassesThroughWithoutAKeyColourOrAperture)
{
    const CVxComPtr<IVxVideoEffect> keyer = CreateEffect("master keyer");
    const CVxComPtr<IVxVideoFrame> input = FrameOf(KeyerPicture());
    IVxVideoFrame* inputs[] = { input.get() };
    struct SCase {
        RgbaF key;
        float aperture;
        bool passThrough;
    };
    // The alpha of the key colour decides, not its colour: black with alpha 1 is a key, while an
    // alpha of 0.000009 counts as none. An aperture of 0 passes through even with a valid key, and
    // 0.5 already keys.
    const SCase cases[] = {
        { { 0, 0, 0, 0 }, 90.0f, true },
        { { 0, 0, 0, 0.000009f }, 90.0f, true },
        { { 0, 1, 0, 1 }, 0.0f, true },
        { { 0, 0, 0, 1 }, 90.0f, false },
        { { 0, 1, 0, 1 }, 0.5f, false },
    };
    for (const SCase& c : cases) {
        const CVxComPtr<IVxEffectSettings> settings = CreateSettings(keyer.get());
        settings->SetColorParam(100, c.key.data());
        settings->SetFloatParam(800, c.aperture);
        std::uint32_t index = 5;
        const bool passThrough = keyer->IsPassThrough(inputs, 1, settings.get(), nullptr, 0, &index);
        EXPECT_EQ(passThrough, c.passThrough) << c.key[3] << " " << c.aperture;
        // The index is checked only when the effect reports a pass-through; it starts at 5, so 0
        // must have been written by the call.
        if (passThrough)
            EXPECT_EQ(index, 0u);
    }
}

// Checks the numbers computed on the CPU, without the GPU fixture, so an error here can be told
// apart from one in the shader.
TEST(VxMasterKeyerUniformsTest, TheKeyWedgeAndHsvCentreFollowTheKeyColour)
{
    const float black[3] = { 0, 0, 0 };
    const SVxChromaKeyUniforms dark = VxChromaKeyUniforms(black, 0.0f, 90.0f, 0.25f);
    EXPECT_FLOAT_EQ(dark.keyChromaLength, 0.01f) << "a black key still has a direction";
    const float green[3] = { 0, 1, 0 };
    // The arguments after the colour are the softness and the aperture in degrees. The narrowest
    // softness, -1, ends at a width of 0.01 and not 0.
    const SVxChromaKeyUniforms narrow = VxChromaKeyUniforms(green, -1.0f, 90.0f, 0.25f);
    EXPECT_FLOAT_EQ(narrow.softBorderWidth, 0.01f);
    const SVxChromaKeyUniforms wide = VxChromaKeyUniforms(green, 1.0f, 180.0f, 0.25f);
    // At softness 1 the border is 0.436 * 1.41421 = 0.617 plus the key's chroma length. For green
    // that length is about 0.519, giving a width of about 1.136.
    EXPECT_NEAR(wide.softBorderWidth, 0.436f * 1.41421f + wide.keyChromaLength, 1e-6f);
    EXPECT_NEAR(wide.aperture, 3.14159265f, 1e-6f);
    // The rotation takes the key's own chroma onto +U with its length.
    const float y = 0.7152f;
    // The chroma of pure green, worked out by hand from its luma weight 0.7152: u is about -0.336
    // and v about -0.396, so the length is sqrt(0.113 + 0.157), about 0.519.
    const float u = -y * 0.46993f;
    const float v = -y * 0.78105f * 0.70894307f;
    // The matrix is stored by columns: entries 0 and 2 make the first result, 1 and 3 the second.
    // The first must equal the length and the second vanish; swapping entries 1 and 2 would turn
    // the key the wrong way.
    EXPECT_NEAR(wide.uvRotMatrix[0] * u + wide.uvRotMatrix[2] * v, wide.keyChromaLength, 1e-6f);
    EXPECT_NEAR(wide.uvRotMatrix[1] * u + wide.uvRotMatrix[3] * v, 0.0f, 1e-6f);
    // Unnormalised: the shader puts pure green's own saturation near 0.865.
    EXPECT_NEAR(VxHsvKeyCentre(green).saturation, 0.652f, 0.001f);
    EXPECT_NEAR(VxHsvKeyCentre(green).hue, 120.0f, 0.01f);
}

// Pins down behaviour that looks surprising: in HSV mode a pure green picture keyed on pure green
// comes back unchanged. The box is centred at saturation 0.652 while the shader finds about 0.865,
// and the default width does not bridge that gap. Making the two agree would change the result and
// fail this test.
TEST_F(CVxMasterKeyerTest, TheHsvBoxMissesItsOwnKeyColourAtTheDefaultWidths)
{
    const CVxComPtr<IVxVideoEffect> keyer = CreateEffect("master keyer");
    const CVxComPtr<IVxEffectSettings> settings = CreateSettings(keyer.get());
    const float green[4] = { 0, 1, 0, 1 };
    settings->SetColorParam(100, green);
    // Mode 1 is the HSV box, as in the table of modes above. The widths are left unset on purpose,
    // since the defaults are what is tested.
    settings->SetMenuParam(700, 1);
    const SCpuImage picture(4, 4, RgbaF { 0, 1, 0, 1 });
    const CVxComPtr<IVxVideoFrame> input = FrameOf(picture);
    VxResult result = VxResultFailure;
    const CVxComPtr<IVxVideoFrame> output = RenderNew(keyer.get(), { input.get() }, settings.get(), &result);
    ASSERT_EQ(result, VxResultSuccess);
    EXPECT_TRUE(ImagesNear(Read(output.get()), picture, 1.0f / 255));
}
