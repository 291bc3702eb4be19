// "vr rotation" on llvmpipe against a CPU model of the sphere lookup: either row order gives the
// same picture on screen, a full turn comes back, and the seam repeats only where the device
// repeats textures of any size.
#include "WarpReference.h"

#include "CQelFeatureMask.h"
#include "IVxVideoFrame.h"

#include <gtest/gtest.h>

namespace {

constexpr float kFloatPi = 3.14159265f;

// The turned lookup for yaw and pitch in degrees, with the pitch taken as the screen shows it.
Uv TurnedLookup(Uv uv, float yaw, float pitch, ETestRows rows)
{
    const float sign = rows == ETestRows::Rendered ? 1.0f : -1.0f;
    const float a = -pitch * sign * kFloatPi / 180.0f;
    const float b = -yaw * kFloatPi / 180.0f;
    const float phi = (1.0f - uv[0]) * 2.0f * kFloatPi;
    const float theta = (1.0f - uv[1]) * kFloatPi;
    const float p[3] = { std::sin(theta) * std::sin(phi), std::cos(theta), std::sin(theta) * std::cos(phi) };
    // M = Rx(a) Ry(b); the shader applies its transpose.
    const float rx[3][3] = { { 1, 0, 0 }, { 0, std::cos(a), -std::sin(a) }, { 0, std::sin(a), std::cos(a) } };
    const float ry[3][3] = { { std::cos(b), 0, std::sin(b) }, { 0, 1, 0 }, { -std::sin(b), 0, std::cos(b) } };
    float m[3][3] = {};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            for (int k = 0; k < 3; ++k)
                m[i][j] += rx[i][k] * ry[k][j];
    float q[3] = {};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i)
            q[j] += p[i] * m[i][j];
    const float turns = std::atan2(q[0], q[2]) / (2.0f * kFloatPi) + 1.0f;
    return { 1.0f - (turns - std::floor(turns)), std::asin(std::fmax(-1.0f, std::fmin(1.0f, q[1]))) / kFloatPi + 0.5f };
}

} // namespace

// Lookup warps rendered into a frame of the input's size, read back as the screen shows them.
class CVxVRRotationTest : public GpuEffectTest {
protected:
    SCpuImage Rendered(const char* name, IVxEffectSettings* settings, const SCpuImage& picture, ETestRows rows,
        bool halfFloat = false)
    {
        if (!effect)
            effect = CreateEffect(name);
        const CVxComPtr<IVxVideoFrame> input = FrameOf(picture, rows, halfFloat);
        VxResult result = VxResultFailure;
        const CVxComPtr<IVxVideoFrame> output = RenderNew(effect.get(), { input.get() }, settings, &result);
        EXPECT_EQ(result, VxResultSuccess);
        return Read(output.get());
    }

    void TearDown() override
    {
        effect.reset();
        GpuEffectTest::TearDown();
    }

    CVxComPtr<IVxVideoEffect> effect;
};

TEST_F(CVxVRRotationTest, TurnsThePanoramaTheSameWayWhateverTheRows)
{
    effect = CreateEffect("vr rotation");
    const CVxComPtr<IVxEffectSettings> settings = CreateSettings(effect.get());
    const SCpuImage panorama = WarpPicture(64, 32);
    const struct {
        float yaw;
        float pitch;
        ETestRows rows;
        bool halfFloat;
    } cases[] = {
        { 0, 0, ETestRows::Uploaded, false },
        { 90, 0, ETestRows::Uploaded, false },
        { 90, 30, ETestRows::Uploaded, false },
        { 90, 30, ETestRows::Rendered, false },
        { -45, -20, ETestRows::Rendered, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.yaw << " " << c.pitch << " rows " << int(c.rows));
        settings->SetFloatParam(100, c.yaw);
        settings->SetFloatParam(200, c.pitch);
        const SCpuImage expected = LookupReference(
            panorama, c.rows, [&](Uv uv) { return TurnedLookup(uv, c.yaw, c.pitch, c.rows); }, EWrap::Repeat);
        const SCpuImage output = Rendered("vr rotation", settings.get(), panorama, c.rows, c.halfFloat);
        // Near the poles one texel of the output spans many of the panorama.
        EXPECT_TRUE(ImagesNear(output, expected, 0.06f));
        if (c.pitch != 0) {
            const ETestRows other = c.rows == ETestRows::Rendered ? ETestRows::Uploaded : ETestRows::Rendered;
            const SCpuImage wrongWay = LookupReference(
                panorama, c.rows, [&](Uv uv) { return TurnedLookup(uv, c.yaw, c.pitch, other); }, EWrap::Repeat);
            EXPECT_FALSE(ImagesNear(output, wrongWay, 0.06f));
        }
    }
}

TEST_F(CVxVRRotationTest, AFullTurnComesBackToTheStart)
{
    effect = CreateEffect("vr rotation");
    const CVxComPtr<IVxEffectSettings> settings = CreateSettings(effect.get());
    const SCpuImage panorama = WarpPicture(64, 32);
    const SCpuImage start = Rendered("vr rotation", settings.get(), panorama, ETestRows::Uploaded);
    for (const double yaw : { 360.0, -720.0, 3600000.0 }) {
        settings->SetFloatParam(100, yaw);
        EXPECT_TRUE(ImagesNear(Rendered("vr rotation", settings.get(), panorama, ETestRows::Uploaded), start, 0.02f))
            << yaw;
    }
}

// Half a texel's turn puts every sample between two columns, the seam's among them.
class CVxVRRotationSeamTest : public CVxVRRotationTest, public ::testing::WithParamInterface<bool> {
protected:
    CVxVRRotationSeamTest()
        : mask(GetParam() ? std::vector<std::int32_t> {} : std::vector<std::int32_t> { 14 })
    {
    }

    CQelFeatureMask mask;
};

TEST_P(CVxVRRotationSeamTest, TheSeamRepeatsOnlyWhereTexturesOfAnySizeRepeat)
{
    effect = CreateEffect("vr rotation");
    const CVxComPtr<IVxEffectSettings> settings = CreateSettings(effect.get());
    const SCpuImage panorama = WarpPicture(64, 32);
    const float yaw = 360.0f / 64.0f / 2.0f;
    settings->SetFloatParam(100, yaw);
    const EWrap wrap = GetParam() ? EWrap::Repeat : EWrap::Clamp;
    const SCpuImage expected = LookupReference(
        panorama, ETestRows::Uploaded, [&](Uv uv) { return TurnedLookup(uv, yaw, 0, ETestRows::Uploaded); }, wrap);
    EXPECT_TRUE(ImagesNear(Rendered("vr rotation", settings.get(), panorama, ETestRows::Uploaded), expected, 0.02f));
}

INSTANTIATE_TEST_SUITE_P(FeatureFourteen, CVxVRRotationSeamTest, ::testing::Bool());
