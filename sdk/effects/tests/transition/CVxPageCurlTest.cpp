// "page curl" on llvmpipe: the flat page at progress 0 is input 0 exactly, the lifted part uncovers
// the background (black with one input, input 1 with two), the shadow darkens only what lies below,
// and clips of different shapes are laid on their union. Pictures of a curl half way are saved.
#include "GpuEffectTest.h"
#include "IVxVideoFrame.h"
#include "VxSaveTestPicture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr int kCurlWidth = 64;
constexpr int kCurlHeight = 36;

class CVxPageCurlTest : public GpuEffectTest {
protected:
    void SetUp() override
    {
        GpuEffectTest::SetUp();
        effect = CreateEffect("page curl");
        ASSERT_NE(effect.get(), nullptr);
        settings = CreateSettings(effect.get());
        page = SCpuImage::Generate(kCurlWidth, kCurlHeight, [](int x, int y) {
            return RgbaF { float(x * 4) / 255.0f, float(y * 7) / 255.0f, 0.5f, 1.0f };
        });
    }
    void TearDown() override
    {
        settings.reset();
        effect.reset();
        GpuEffectTest::TearDown();
    }

    SCpuImage Render(const std::vector<IVxVideoFrame*>& inputs)
    {
        VxResult result = VxResultFailure;
        const CVxComPtr<IVxVideoFrame> output = RenderOnUnion(effect.get(), inputs, settings.get(), nullptr, &result);
        EXPECT_EQ(result, VxResultSuccess);
        return output ? Read(output.get()) : SCpuImage();
    }

    CVxComPtr<IVxVideoEffect> effect;
    CVxComPtr<IVxEffectSettings> settings;
    SCpuImage page;
};

// The output row of a height in the page's display units (y up from the middle).
int RowAt(float y)
{
    return int(std::lround(kCurlHeight / 2.0f - y - 0.5f));
}

} // namespace

TEST_F(CVxPageCurlTest, AtProgressZeroThePageCoversTheOutputWhicheverWayItIsStored)
{
    const CVxComPtr<IVxVideoFrame> below = FrameOf(SCpuImage(kCurlWidth, kCurlHeight, { 1, 1, 1, 1 }));
    for (const ETestRows rows : { ETestRows::Uploaded, ETestRows::Rendered }) {
        const CVxComPtr<IVxVideoFrame> front = FrameOf(page, rows);
        // With two inputs only 1300 moves the page.
        settings->SetFloatParam(1400, 0.7);
        EXPECT_TRUE(ImagesNear(Render({ front.get(), below.get() }), page, 1.0f / 255));
        settings->SetFloatParam(1400, 0.0);
        EXPECT_TRUE(ImagesNear(Render({ front.get() }), page, 1.0f / 255));
    }
}

TEST_F(CVxPageCurlTest, TheLiftedPartUncoversTheBackgroundAndTheRestStaysFlat)
{
    // Angle 0: the axis rises from the bottom edge; half way it stands at y = -18 + (36 + 2R) / 2
    // with R = 0.3 x 64 x 0.5, and nothing below y = axis - R is covered any more.
    const float radius = 0.3f * kCurlWidth * 0.5f;
    const float axis = -kCurlHeight / 2.0f + (kCurlHeight + 2 * radius) / 2;
    settings->SetFloatParam(300, 0.0);
    settings->SetBooleanParam(1200, false);
    const CVxComPtr<IVxVideoFrame> front = FrameOf(page);
    const CVxComPtr<IVxVideoFrame> white = FrameOf(SCpuImage(kCurlWidth, kCurlHeight, { 1, 1, 1, 1 }));
    for (const bool twoInputs : { false, true }) {
        SCOPED_TRACE(twoInputs ? "two inputs" : "one input");
        settings->SetFloatParam(twoInputs ? 1300 : 1400, 0.5);
        std::vector<IVxVideoFrame*> inputs { front.get() };
        if (twoInputs)
            inputs.push_back(white.get());
        const SCpuImage picture = Render(inputs);
        ASSERT_EQ(picture.width, kCurlWidth);
        const RgbaF background = twoInputs ? RgbaF { 1, 1, 1, 1 } : RgbaF { 0, 0, 0, 1 };
        for (int x = 0; x < kCurlWidth; x += 9) {
            for (std::size_t k = 0; k < 4; ++k) {
                EXPECT_NEAR(picture.at(x, RowAt(axis - radius - 3))[k], background[k], 1.0f / 255) << x;
                EXPECT_NEAR(picture.at(x, kCurlHeight - 1)[k], background[k], 1.0f / 255) << x;
                EXPECT_NEAR(picture.at(x, RowAt(axis + 3))[k], page.at(x, RowAt(axis + 3))[k], 1.0f / 255) << x;
                EXPECT_NEAR(picture.at(x, 0)[k], page.at(x, 0)[k], 1.0f / 255) << x;
            }
            // Near the axis the page's back shows: a pale grey.
            const RgbaF back = picture.at(x, RowAt(axis - radius / 2));
            EXPECT_GT(back[0], 0.69f) << x;
            EXPECT_NEAR(back[0], back[1], 0.02f) << x;
        }
        settings->SetFloatParam(twoInputs ? 1300 : 1400, 0.0);
    }
}

TEST_F(CVxPageCurlTest, TheShadowOnlyDarkensAndTheLightsTurnChangesNothing)
{
    const CVxComPtr<IVxVideoFrame> front = FrameOf(page);
    const CVxComPtr<IVxVideoFrame> white = FrameOf(SCpuImage(kCurlWidth, kCurlHeight, { 1, 1, 1, 1 }));
    settings->SetFloatParam(1300, 0.45);
    settings->SetBooleanParam(1200, false);
    const SCpuImage unlit = Render({ front.get(), white.get() });
    settings->SetBooleanParam(1200, true);
    const SCpuImage shadowed = Render({ front.get(), white.get() });
    VxSaveTestPicture(shadowed, "curl-halfway");
    int darkened = 0;
    for (int y = 0; y < kCurlHeight; ++y) {
        for (int x = 0; x < kCurlWidth; ++x) {
            const RgbaF& a = unlit.at(x, y);
            const RgbaF& b = shadowed.at(x, y);
            // Where white shows without the shadow, it is white or halved with it.
            if (a[0] > 0.99f && a[1] > 0.99f && a[2] > 0.99f) {
                EXPECT_TRUE(b[0] > 0.99f || std::fabs(b[0] - 0.5f) < 2.0f / 255) << x << "," << y;
                darkened += b[0] < 0.6f ? 1 : 0;
            }
        }
    }
    EXPECT_GT(darkened, 0);
    for (const std::int32_t id : { 900, 1000, 1100 })
        settings->SetFloatParam(id, 123.0);
    EXPECT_TRUE(ImagesNear(Render({ front.get(), white.get() }), shadowed, 0));
}

TEST_F(CVxPageCurlTest, A1080pPageCurlsOffA720pClipAtTheStartMiddleAndEnd)
{
    const SCpuImage large = SCpuImage::Generate(1920, 1080, [](int x, int y) {
        return RgbaF { float(x % 256) / 255.0f, float(y % 256) / 255.0f, 0.25f, 1.0f };
    });
    const CVxComPtr<IVxVideoFrame> front = FrameOf(large);
    const CVxComPtr<IVxVideoFrame> small = FrameOf(SCpuImage(1280, 720, { 0.0f, 0.0f, 1.0f, 1.0f }));
    settings->SetMenuParam(100, 1);
    settings->SetFloatParam(1300, 0.0);
    const SCpuImage start = Render({ front.get(), small.get() });
    EXPECT_TRUE(ImagesNear(start, large, 1.0f / 255));
    settings->SetFloatParam(1300, 0.5);
    const SCpuImage middle = Render({ front.get(), small.get() });
    VxSaveTestPicture(middle, "1080p-over-720p-middle");
    // The default angle starts at the bottom right corner: lifted there, still flat at the top left.
    for (std::size_t k = 0; k < 4; ++k)
        EXPECT_NEAR(middle.at(10, 10)[k], large.at(10, 10)[k], 1.0f / 255);
    EXPECT_FALSE(ImagesNear(middle, large, 0.1f));
    settings->SetFloatParam(1300, 1.0);
    const SCpuImage end = Render({ front.get(), small.get() });
    VxSaveTestPicture(end, "1080p-over-720p-end");
    // At the end the 720p clip shows in the middle with nothing around it.
    for (std::size_t k = 0; k < 4; ++k) {
        EXPECT_NEAR(end.at(960, 540)[k], k == 2 || k == 3 ? 1.0f : 0.0f, 1.0f / 255);
        EXPECT_NEAR(end.at(20, 540)[k], 0.0f, 1.0f / 255);
    }
}
