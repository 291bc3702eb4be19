// "human mask" on llvmpipe through the real "shape mask": the face outline of type 11 drawn into
// the output, two layers mixed and inverted for types 0 and 8, the level handed to every layer,
// half-float outputs like 8-bit ones, the empty mask of type 6, and the input where a layer cannot
// be drawn.
#include "CStandInEffect.h"
#include "CVxHumanMaskLandmarks.h"
#include "GpuEffectTest.h"
#include "IVxVideoFrame.h"
#include "VxOutlinedFaceLandmarks.h"
#include "VxVideoEffectHelpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

constexpr int kHumanMaskSize = 128;

CVxRefPtr<CVxHumanMaskLandmarks> outlinedFace()
{
    return outlinedFaceLandmarks(kHumanMaskSize, kHumanMaskSize, 40);
}

// A face of set 0 seen straight on 100 units in front of the camera: its eyes (vertices 74 and 77)
// 60 apart, so that the cheek ellipses round vertex 49 lie left and right of the middle, with the
// landmarks of region 13 (the mouth) as a small ring over the right cheek, where it cuts a hole.
CVxRefPtr<CVxHumanMaskLandmarks> cheekFace()
{
    CVxRefPtr<CVxHumanMaskLandmarks> landmarks(new CVxHumanMaskLandmarks);
    landmarks->detection() = { kHumanMaskSize, kHumanMaskSize, 0, 0 };
    SVxHumanMaskPerson face;
    face.landmarks2D.assign(2 * 106, kHumanMaskSize / 2.0f);
    face.landmarks3D.assign(3 * 106, 0.0f);
    for (int k = 0; k < 106; ++k)
        face.landmarks3D[std::size_t(3 * k + 2)] = -100;
    face.landmarks3D[3 * 74] = -30;
    face.landmarks3D[3 * 77] = 30;
    const int mouth[] = { 43, 78, 80, 82, 47, 48, 49, 50, 51, 83, 81, 79 };
    for (std::size_t k = 0; k < std::size(mouth); ++k) {
        const float angle = 2 * 3.14159265f * float(k) / float(std::size(mouth));
        face.landmarks2D[std::size_t(2 * mouth[k])] = 94 + 8 * std::cos(angle);
        face.landmarks2D[std::size_t(2 * mouth[k] + 1)] = 59 + 5 * std::sin(angle);
    }
    face.groups = { CVxVector4D { 1, 0, 0, 0 }, CVxVector4D { 0, 1, 0, 0 }, CVxVector4D { 0, 0, 1, 0 },
        CVxVector4D { 0, 0, 0, 1 } };
    landmarks->groups()[0].people.push_back(face);
    return landmarks;
}

struct SHumanMaskRender {
    std::int32_t type = 11;
    CVxRefPtr<CVxHumanMaskLandmarks> landmarks = outlinedFace();
    double level = 1.0;
    bool halfFloat = false;
    // Rendered as the AR scene renders its sub-effect, past the framework's pass-through test.
    bool direct = false;
};

class CVxHumanMaskEffectTest : public GpuEffectTest {
protected:
    SCpuImage RenderType(std::int32_t type, VxResult* result)
    {
        SHumanMaskRender render;
        render.type = type;
        return Render(render, result);
    }
    SCpuImage Render(const SHumanMaskRender& render, VxResult* result)
    {
        const CVxComPtr<IVxVideoEffect> effect = CreateEffect("human mask");
        const CVxComPtr<IVxEffectSettings> settings = CreateSettings(effect.get());
        settings->SetMenuParam(100, std::uint32_t(render.type));
        settings->SetObjectParam(200, render.landmarks.get());
        settings->SetFloatParam(400, render.level);
        const SCpuImage picture(kHumanMaskSize, kHumanMaskSize, { 0.2f, 0.4f, 0.6f, 1.0f });
        const CVxComPtr<IVxVideoFrame> input = FrameOf(picture, ETestRows::Uploaded, render.halfFloat);
        const CVxComPtr<IVxVideoFrame> output = render.direct
            ? RenderNew(effect.get(), { input.get() }, settings.get(), result)
            : RenderOnUnion(effect.get(), { input.get() }, settings.get(), nullptr, result);
        if (output)
            EXPECT_EQ(IsHalfFloatGpuFrame(output.get()), render.halfFloat);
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

TEST_F(CVxHumanMaskEffectTest, TypeEightKeepsTheCheeksWithoutTheMouth)
{
    SHumanMaskRender render;
    render.type = 8;
    render.landmarks = cheekFace();
    VxResult result = VxResultFailure;
    const SCpuImage out = Render(render, &result);
    ASSERT_EQ(result, VxResultSuccess);
    // One minus the larger of the cheeks inverted and the mouth: the cheeks stay but for the mouth.
    const float leftCheek = out.at(34, 59)[3];
    EXPECT_GT(leftCheek, 0.6f);
    EXPECT_LT(out.at(94, 59)[3], leftCheek - 0.3f);
    EXPECT_GT(out.at(84, 50)[3], 0.3f);
    EXPECT_LT(out.at(2, 2)[3], 0.1f);
    EXPECT_LT(out.at(125, 125)[3], 0.1f);
    // Without faces both layers are empty, so their inverted union covers the whole frame; through
    // the framework, which would show that as the picture, the input passes instead.
    render.landmarks = CVxRefPtr<CVxHumanMaskLandmarks>(new CVxHumanMaskLandmarks);
    const float picture[4] = { 0.2f, 0.4f, 0.6f, 1.0f };
    for (const bool direct : { true, false }) {
        SCOPED_TRACE(direct ? "direct" : "through the framework");
        render.direct = direct;
        const SCpuImage empty = Render(render, &result);
        ASSERT_EQ(result, VxResultSuccess);
        for (const auto& [x, y] : { std::pair<int, int> { 0, 0 }, { 64, 64 }, { 127, 127 } })
            for (std::size_t c = 0; c < 4; ++c)
                EXPECT_NEAR(empty.at(x, y)[c], direct ? 1.0f : picture[c], 1.0f / 255) << x << ", " << y;
    }
}

TEST_F(CVxHumanMaskEffectTest, TheLevelReachesEveryLayer)
{
    // Where a layer is fully inside, its value is the level; type 0 shows it through the face it
    // inverts, type 11 directly.
    for (const std::int32_t type : { 11, 0 }) {
        SCOPED_TRACE(type);
        SHumanMaskRender render;
        render.type = type;
        VxResult result = VxResultFailure;
        const SCpuImage full = Render(render, &result);
        ASSERT_EQ(result, VxResultSuccess);
        render.level = 0.5;
        const SCpuImage half = Render(render, &result);
        ASSERT_EQ(result, VxResultSuccess);
        const int y = type == 11 ? 64 : 90;
        EXPECT_GT(full.at(64, y)[3], 0.9f);
        EXPECT_NEAR(half.at(64, y)[3], 0.5f, 3.0f / 255);
        EXPECT_NEAR(half.at(2, 2)[3], full.at(2, 2)[3], 2.0f / 255);
    }
}

TEST_F(CVxHumanMaskEffectTest, AHalfFloatOutputHoldsWhatAnEightBitOneDoes)
{
    for (const std::int32_t type : { 11, 0, 8 }) {
        SCOPED_TRACE(type);
        SHumanMaskRender render;
        render.type = type;
        if (type == 8)
            render.landmarks = cheekFace();
        VxResult result = VxResultFailure;
        const SCpuImage eightBit = Render(render, &result);
        ASSERT_EQ(result, VxResultSuccess);
        render.halfFloat = true;
        const SCpuImage halfFloat = Render(render, &result);
        ASSERT_EQ(result, VxResultSuccess);
        float largest = 0;
        for (int y = 0; y < kHumanMaskSize; ++y)
            for (int x = 0; x < kHumanMaskSize; ++x)
                for (std::size_t c = 0; c < 4; ++c)
                    largest = std::max(largest, std::fabs(halfFloat.at(x, y)[c] - eightBit.at(x, y)[c]));
        EXPECT_LE(largest, 2.0f / 255);
    }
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

TEST_F(CVxHumanMaskEffectTest, ShowsTheInputWhenAShapeMaskCannotDraw)
{
    // One layer drawn straight into the output, or two drawn into frames of their own and mixed.
    for (const std::int32_t type : { 11, 0 }) {
        SCOPED_TRACE(testing::Message() << "type " << type);
        const CVxComPtr<IVxVideoEffect> effect = CreateEffect("human mask");
        std::vector<CVxComPtr<IVxVideoEffect>> standIns;
        CStandInEffect* shapeMask = CStandInEffect::Attach(effect.get(), manager.get(), "shape mask", &standIns);
        shapeMask->draw = [](IVxVideoFrame*, IVxVideoFrame*) { return VxResultFailure; };
        const CVxComPtr<IVxEffectSettings> settings = CreateSettings(effect.get());
        settings->SetMenuParam(100, std::uint32_t(type));
        const CVxRefPtr<CVxHumanMaskLandmarks> face = outlinedFace();
        settings->SetObjectParam(200, face.get());
        const SCpuImage picture(kHumanMaskSize, kHumanMaskSize, { 0.2f, 0.4f, 0.6f, 1.0f });
        const CVxComPtr<IVxVideoFrame> input = FrameOf(picture);
        VxResult result = VxResultSuccess;
        const CVxComPtr<IVxVideoFrame> output = RenderNew(effect.get(), { input.get() }, settings.get(), &result);
        EXPECT_EQ(result, VxResultFailure);
        EXPECT_FALSE(shapeMask->calls.empty());
        ASSERT_TRUE(output);
        const SCpuImage out = Read(output.get());
        for (const auto& [x, y] : { std::pair<int, int> { 0, 0 }, { 64, 64 }, { 127, 127 } })
            for (std::size_t c = 0; c < 4; ++c)
                EXPECT_NEAR(out.at(x, y)[c], picture.at(x, y)[c], 1.0f / 255) << x << ", " << y;
    }
}

} // namespace
