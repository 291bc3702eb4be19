// "human mask" on llvmpipe through the real "shape mask": the face outline of type 11 drawn into
// the output, two layers mixed and inverted for type 0, and the empty mask of type 6.
#include "CVxHumanMaskLandmarks.h"
#include "GpuEffectTest.h"
#include "IVxVideoFrame.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr int kHumanMaskSize = 128;

// A face of set 0 with its outline (landmarks 0 to 32) round the lower half of a circle, the brows
// (55, 58) and the nose bridge (87) above the middle; the other landmarks and vertices at the middle.
CVxRefPtr<CVxHumanMaskLandmarks> outlinedFace()
{
    CVxRefPtr<CVxHumanMaskLandmarks> landmarks(new CVxHumanMaskLandmarks);
    landmarks->detection() = { kHumanMaskSize, kHumanMaskSize, 0, 0 };
    SVxHumanMaskPerson face;
    const float middle = kHumanMaskSize / 2.0f;
    for (int k = 0; k < 106; ++k) {
        float x = middle, y = middle;
        if (k <= 32) {
            const float angle = 3.14159265f * float(k) / 32;
            x = middle - 40 * std::cos(angle);
            y = middle + 40 * std::sin(angle);
        } else if (k == 55 || k == 58) {
            y = middle - 12;
        } else if (k == 87) {
            y = middle + 4;
        }
        face.landmarks2D.insert(face.landmarks2D.end(), { x, y });
        face.landmarks3D.insert(face.landmarks3D.end(), { 0, 0, -500 });
    }
    face.groups = { CVxVector4D { 1, 0, 0, 0 }, CVxVector4D { 0, 1, 0, 0 }, CVxVector4D { 0, 0, 1, 0 },
        CVxVector4D { 0, 0, 0, 1 } };
    landmarks->groups()[0].people.push_back(face);
    return landmarks;
}

class CVxHumanMaskEffectTest : public GpuEffectTest {
protected:
    SCpuImage RenderType(std::int32_t type, VxResult* result)
    {
        const CVxComPtr<IVxVideoEffect> effect = CreateEffect("human mask");
        const CVxComPtr<IVxEffectSettings> settings = CreateSettings(effect.get());
        settings->SetMenuParam(100, std::uint32_t(type));
        const CVxRefPtr<CVxHumanMaskLandmarks> landmarks = outlinedFace();
        settings->SetObjectParam(200, landmarks.get());
        const SCpuImage picture(kHumanMaskSize, kHumanMaskSize, { 0.2f, 0.4f, 0.6f, 1.0f });
        const CVxComPtr<IVxVideoFrame> input = FrameOf(picture);
        const CVxComPtr<IVxVideoFrame> output
            = RenderOnUnion(effect.get(), { input.get() }, settings.get(), nullptr, result);
        return output ? Read(output.get()) : SCpuImage();
    }
};

TEST_F(CVxHumanMaskEffectTest, TypeElevenDrawsTheFaceWithItsForehead)
{
    VxResult result = VxResultFailure;
    const SCpuImage out = RenderType(11, &result);
    ASSERT_EQ(result, VxResultSuccess);
    const float inside = out.at(64, 64)[3];
    const float forehead = out.at(64, 40)[3];
    const float outside = out.at(4, 4)[3];
    EXPECT_GT(inside, 0.5f);
    EXPECT_GT(forehead, 0.3f);
    EXPECT_LT(outside, inside - 0.3f);
    EXPECT_NEAR(out.at(64, 64)[0], inside, 1.5f / 255);
}

TEST_F(CVxHumanMaskEffectTest, TypeZeroInvertsTheUnionOfItsLayers)
{
    VxResult result = VxResultFailure;
    const SCpuImage out = RenderType(0, &result);
    ASSERT_EQ(result, VxResultSuccess);
    // Outside the face the first layer (the face, inverted) is one: one minus it is nothing there.
    EXPECT_LT(out.at(2, 2)[3], 0.1f);
    EXPECT_GT(out.at(64, 64)[3], out.at(2, 2)[3] + 0.3f);
}

TEST_F(CVxHumanMaskEffectTest, TypeSixDrawsTheEmptyMask)
{
    VxResult result = VxResultFailure;
    const SCpuImage out = RenderType(6, &result);
    ASSERT_EQ(result, VxResultSuccess);
    for (const auto& [x, y] : { std::pair<int, int> { 0, 0 }, { 64, 64 }, { 127, 127 } })
        for (std::size_t c = 0; c < 4; ++c)
            EXPECT_NEAR(out.at(x, y)[c], 0.0f, 1.0f / 255) << x << ", " << y;
}

} // namespace
