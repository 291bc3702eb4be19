// "freckle" on llvmpipe: the working sizes it shrinks to, the pass-through at level 0, and on a
// drawn skin gradient the small spots smoothed away while a long thin edge and the colour patches
// stay as they were.
#include "BeautyReferences.h"
#include "CVxFreckleEffect_p.h"
#include "GpuEffectTest.h"
#include "IVxVideoFrame.h"
#include "VxSaveTestPicture.h"

#include <gtest/gtest.h>

namespace {

using CVxFreckleEffectTest = GpuEffectTest;

constexpr int kFreckleWidth = 160;
constexpr int kFreckleHeight = 96;

// How far the pixel lies from the mean of the ring three pixels around it (green channel).
float ContrastToRing(const SCpuImage& image, int x, int y)
{
    float sum = 0;
    int count = 0;
    for (int d = -3; d <= 3; ++d) {
        for (const auto& offset : { std::pair<int, int> { d, -3 }, { d, 3 }, { -3, d }, { 3, d } }) {
            sum += image.clamped(x + offset.first, y + offset.second)[1];
            ++count;
        }
    }
    return std::fabs(image.at(x, y)[1] - sum / float(count));
}

} // namespace

TEST(VxFreckleWorkingSizesTest, TheShortSideComesDownTo540AtMost)
{
    const struct {
        std::uint32_t width;
        std::uint32_t height;
        std::vector<std::pair<std::uint32_t, std::uint32_t>> sizes;
    } cases[] = {
        { 1920, 1080, { { 960, 540 } } },
        { 3840, 2160, { { 1920, 1080 }, { 960, 540 } } },
        { 720, 540, {} },
        { 721, 541, { { 719, 540 } } },
        { 1081, 1081, { { 540, 540 } } },
        { 5000, 1, {} },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        const std::vector<SVxImagePosition> sizes = CVxFreckleEffect::WorkingSizes(c.width, c.height);
        ASSERT_EQ(sizes.size(), c.sizes.size());
        for (std::size_t i = 0; i < sizes.size(); ++i) {
            EXPECT_EQ(sizes[i].width, c.sizes[i].first);
            EXPECT_EQ(sizes[i].height, c.sizes[i].second);
        }
    }
}

TEST_F(CVxFreckleEffectTest, SmallSpotsGoWhileTheThinEdgeAndThePatchesStay)
{
    const CVxComPtr<IVxVideoEffect> freckle = CreateEffect("freckle");
    ASSERT_NE(freckle.get(), nullptr);
    const SCpuImage picture = BeautyTestPicture(kFreckleWidth, kFreckleHeight);
    for (const std::int32_t level : { 1, 2 }) {
        for (const bool halfFloat : { false, true }) {
            SCOPED_TRACE(testing::Message() << "level " << level << ", half float " << halfFloat);
            const CVxComPtr<IVxEffectSettings> settings = CreateSettings(freckle.get());
            settings->SetIntParam(100, level);
            const CVxComPtr<IVxVideoFrame> input = FrameOf(picture, ETestRows::Uploaded, halfFloat);
            VxResult result = VxResultFailure;
            const CVxComPtr<IVxVideoFrame> output = RenderNew(freckle.get(), { input.get() }, settings.get(), &result);
            ASSERT_EQ(result, VxResultSuccess);
            const SCpuImage cleaned = Read(output.get());
            if (level == 1 && !halfFloat) {
                VxSaveTestPicture(picture, "input");
                VxSaveTestPicture(cleaned, "cleaned");
            }
            const int spotY = kFreckleHeight * 5 / 8;
            for (int i = 0; i < 4; ++i) {
                const int spotX = kFreckleWidth / 8 + i * kFreckleWidth / 5;
                EXPECT_LT(ContrastToRing(cleaned, spotX, spotY), 0.5f * ContrastToRing(picture, spotX, spotY))
                    << "spot " << i;
            }
            const int edgeY = kFreckleHeight * 7 / 8;
            for (int x = 10; x < kFreckleWidth - 10; x += 7)
                EXPECT_TRUE(PixelNear(cleaned.at(x, edgeY), picture.at(x, edgeY), 2.0f / 255)) << "edge at " << x;
            for (int x = 4; x < kFreckleWidth * 3 / 4; x += 9)
                EXPECT_TRUE(PixelNear(cleaned.at(x, kFreckleHeight / 4), picture.at(x, kFreckleHeight / 4), 2.0f / 255))
                    << "patch at " << x;
        }
    }
}

TEST_F(CVxFreckleEffectTest, LevelZeroPassesTheInputThrough)
{
    const CVxComPtr<IVxVideoEffect> freckle = CreateEffect("freckle");
    const CVxComPtr<IVxEffectSettings> settings = CreateSettings(freckle.get());
    const CVxComPtr<IVxVideoFrame> input = NewFrame(false, { 8, 8, 0, 0 });
    IVxVideoFrame* inputs[] = { input.get() };
    std::uint32_t passIndex = 2;
    EXPECT_FALSE(freckle->IsPassThrough(inputs, 1, settings.get(), nullptr, 0, &passIndex));
    settings->SetIntParam(100, 0);
    EXPECT_TRUE(freckle->IsPassThrough(inputs, 1, settings.get(), nullptr, 0, &passIndex));
    EXPECT_EQ(passIndex, 0u);
}
