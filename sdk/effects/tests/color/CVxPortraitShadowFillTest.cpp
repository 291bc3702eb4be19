// "portrait shadow fill" on llvmpipe with a stand-in for "segmentation" (its own library comes
// later) and the real "midtones": the fill against a CPU reference over the band mask "midtones"
// draws, the pattern cropped to the frame's aspect ratio, the shifted mask, colour and opacity, and
// what an empty pattern, an empty band and a missing piece (the person mask among them) leave.
#include "CStandInEffect.h"
#include "CTemporaryFolder.h"
#include "GpuEffectTest.h"
#include "IVxVideoFrame.h"
#include "VxCopyGpuVideoFrame.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A person on the left half: opaque, its grey rising across it; nothing on the right.
SCpuImage Person(int width, int height)
{
    return SCpuImage::Generate(width, height, [&](int x, int y) {
        if (x >= width / 2)
            return RgbaF { 0, 0, 0, 0 };
        const float v = std::round(float(x * 2 * 220 / width + y) * 1.0f) / 255.0f;
        return RgbaF { v, v, v, 1 };
    });
}

// A 30 x 30 pattern whose colour says where each texel lies.
QImage Pattern()
{
    QImage image(30, 30, QImage::Format_RGBA8888);
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 30; ++x)
            image.setPixel(x, y, qRgba(x * 8, y * 8, 255 - x * 4, 255));
    }
    return image;
}

struct SFillLook {
    RgbaF color;
    float translationX, translationY, opacity;
};

// The fill over the band mask (rows from the top) and the pattern.
SCpuImage FillReference(const SCpuImage& mask, const QImage& pattern, const SFillLook& look)
{
    const float w = float(mask.width);
    const float h = float(mask.height);
    SCpuImage patternImage = SCpuImage::Generate(pattern.width(), pattern.height(), [&](int x, int y) {
        const QRgb p = pattern.pixel(x, y);
        return RgbaF { qRed(p) / 255.0f, qGreen(p) / 255.0f, qBlue(p) / 255.0f, qAlpha(p) / 255.0f };
    });
    return SCpuImage::Generate(mask.width, mask.height, [&](int x, int y) {
        const float u = (float(x) + 0.5f) / w;
        const float v = (float(y) + 0.5f) / h;
        const float fx = w >= h ? u : u * (w / h) - ((w - h) / 2) / h;
        const float fy = w >= h ? v * (h / w) + ((w - h) / 2) / w : v;
        const RgbaF p = patternImage.Nearest(fx, fy);
        // The mask is stored bottom-up: its v runs up the picture.
        const RgbaF k = mask.Nearest(u - look.translationX, v + look.translationY);
        const float tint[4] = { look.color[0], look.color[1], look.color[2], 1 };
        RgbaF out {};
        for (int c = 0; c < 4; ++c)
            out[c] = p[c] * k[c] * look.opacity * tint[c];
        return out;
    });
}

class CVxPortraitShadowFillTest : public GpuEffectTest {
protected:
    void SetUp() override
    {
        GpuEffectTest::SetUp();
        fill = CreateEffect("portrait shadow fill");
        patternPath = folder.pathOf("pattern.png");
        ASSERT_TRUE(Pattern().save(patternPath.toQString(), "PNG"));
    }
    void TearDown() override
    {
        fill.reset();
        standIns.clear();
        personFrame.reset();
        GpuEffectTest::TearDown();
    }
    // "segmentation" drawing the person picture into its output.
    CStandInEffect* Segmentation(const SCpuImage& person)
    {
        CStandInEffect* segmentation = CStandInEffect::Attach(fill.get(), manager.get(), "segmentation", &standIns);
        personFrame = FrameOf(person);
        segmentation->draw = [this](IVxVideoFrame*, IVxVideoFrame* output) {
            CopyGpuVideoFrame(personFrame.get(), output, manager.get());
            return VxResultSuccess;
        };
        return segmentation;
    }
    CVxComPtr<IVxEffectSettings> Band(double tolerance, double low, double high)
    {
        CVxComPtr<IVxEffectSettings> settings = CreateSettings(fill.get());
        settings->SetFloatParam(100, tolerance);
        settings->SetFloatParam(200, low);
        settings->SetFloatParam(300, high);
        settings->SetStringParam(400, patternPath);
        return settings;
    }
    // The band mask "midtones" makes of the person.
    SCpuImage BandMask(const SCpuImage& person, IVxEffectSettings* settings)
    {
        const CVxComPtr<IVxVideoEffect> midtones = CreateEffect("midtones");
        const CVxComPtr<IVxEffectSettings> band = CreateSettings(midtones.get());
        for (const std::int32_t id : { 100, 200, 300 })
            band->SetFloatParam(id, settings->GetFloatParam(id));
        const CVxComPtr<IVxVideoFrame> input = FrameOf(person);
        const CVxComPtr<IVxVideoFrame> output
            = NewFrame(false, { std::uint32_t(person.width), std::uint32_t(person.height), 0, 0 });
        IVxVideoFrame* inputs[] = { input.get() };
        EXPECT_EQ(midtones->Render(inputs, 1, output.get(), band.get(), nullptr, 0), VxResultSuccess);
        return Read(output.get());
    }
    SCpuImage RenderFill(
        const SCpuImage& picture, IVxEffectSettings* settings, VxResult* result, bool halfFloat = false)
    {
        const CVxComPtr<IVxVideoFrame> input = FrameOf(picture, ETestRows::Uploaded, halfFloat);
        const CVxComPtr<IVxVideoFrame> output = RenderNew(fill.get(), { input.get() }, settings, result);
        return Read(output.get());
    }

    CVxComPtr<IVxVideoEffect> fill;
    CVxComPtr<IVxVideoFrame> personFrame;
    std::vector<CVxComPtr<IVxVideoEffect>> standIns;
    CTemporaryFolder folder;
    CVxString patternPath;
};

SCpuImage Clip(int width, int height)
{
    return SCpuImage::Generate(width, height, [](int x, int y) {
        return RgbaF { float(x * 5) / 255.0f, float(y * 7) / 255.0f, 128.0f / 255.0f, 1 };
    });
}

} // namespace

TEST_F(CVxPortraitShadowFillTest, FillsThePatternIntoThePersonsBandAsTheCpuDoes)
{
    const SFillLook looks[] = {
        { { 1, 1, 1, 0 }, 0, 0, 1 },
        { { 0.5f, 1, 0.25f, 1 }, 0.1f, 0, 0.75f },
        { { 1, 1, 1, 0 }, 0, -0.2f, 1 },
    };
    for (const bool tall : { false, true }) {
        const int width = tall ? 32 : 48;
        const int height = tall ? 48 : 32;
        const SCpuImage person = Person(width, height);
        fill = CreateEffect("portrait shadow fill");
        CStandInEffect* segmentation = Segmentation(person);
        for (const SFillLook& look : looks) {
            SCOPED_TRACE(::testing::Message()
                << width << "x" << height << " shift " << look.translationX << "," << look.translationY);
            const CVxComPtr<IVxEffectSettings> settings = Band(0.1, 0.2, 0.6);
            settings->SetColorParam(500, look.color.data());
            settings->SetFloatParam(600, look.translationX);
            settings->SetFloatParam(700, look.translationY);
            settings->SetFloatParam(800, look.opacity);
            VxResult result = VxResultFailure;
            const SCpuImage out = RenderFill(Clip(width, height), settings.get(), &result);
            EXPECT_EQ(result, VxResultSuccess);
            const SCpuImage expected = FillReference(BandMask(person, settings.get()), Pattern(), look);
            EXPECT_GT(ShareOfPixelsNear(out, expected, 1.5f / 255), 0.99f);
            EXPECT_TRUE(ImagesNear(out, expected, 40.0f / 255));
        }
        // Half-float frames fill the same.
        const CVxComPtr<IVxEffectSettings> settings = Band(0.1, 0.2, 0.6);
        VxResult result = VxResultFailure;
        const SCpuImage half = RenderFill(Clip(width, height), settings.get(), &result, true);
        EXPECT_EQ(result, VxResultSuccess);
        const SCpuImage expected = FillReference(BandMask(person, settings.get()), Pattern(), looks[0]);
        EXPECT_GT(ShareOfPixelsNear(half, expected, 2.0f / 255), 0.99f);
        // The person rather than the background, with a context of its own.
        ASSERT_FALSE(segmentation->calls.empty());
        const SStandInCall& call = segmentation->calls.back();
        EXPECT_EQ(call.settings->GetMenuParam(100), 0);
        EXPECT_TRUE(call.settings->GetBooleanParam(200));
        EXPECT_NE(call.context, nullptr);
    }
}

TEST_F(CVxPortraitShadowFillTest, AnEmptyPatternOrBandFillsNothing)
{
    const SCpuImage person = Person(48, 32);
    const SCpuImage clip = Clip(48, 32);
    const SCpuImage nothing(48, 32);
    Segmentation(person);
    // No pattern: nothing to fill.
    {
        const CVxComPtr<IVxEffectSettings> settings = Band(0.1, 0.2, 0.6);
        settings->SetStringParam(400, CVxString());
        VxResult result = VxResultFailure;
        EXPECT_TRUE(ImagesNear(RenderFill(clip, settings.get(), &result), nothing, 0));
        EXPECT_EQ(result, VxResultSuccess);
    }
    // The band from 0.7 up to 0.3 holds no grey: "midtones" runs all the same and masks everything.
    const CVxComPtr<IVxEffectSettings> settings = Band(0, 0.7, 0.3);
    VxResult result = VxResultFailure;
    EXPECT_TRUE(ImagesNear(RenderFill(clip, settings.get(), &result), nothing, 0));
    EXPECT_EQ(result, VxResultSuccess);
}

TEST_F(CVxPortraitShadowFillTest, AMissingPieceShowsTheInputAndFails)
{
    const SCpuImage clip = Clip(48, 32);
    // "segmentation" has no effect of its own yet: without a person mask the clip stays as it is,
    // at the defaults (no pattern) too.
    for (const bool defaults : { false, true }) {
        const CVxComPtr<IVxEffectSettings> settings = defaults ? CreateSettings(fill.get()) : Band(0.1, 0.2, 0.6);
        VxResult result = VxResultSuccess;
        EXPECT_TRUE(ImagesNear(RenderFill(clip, settings.get(), &result), clip, 0)) << defaults;
        EXPECT_EQ(result, VxResultFailure);
    }
    CStandInEffect* segmentation = Segmentation(Person(48, 32));
    const struct {
        const char* what;
        CVxString pattern;
        bool segmentationFails;
    } cases[] = {
        { "a pattern that is no image", CVxString(folder.makeFile("broken.png", "not an image")), false },
        { "a pattern that does not exist", folder.pathOf("absent.png"), false },
        { "a failing segmentation", patternPath, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        segmentation->draw = [&](IVxVideoFrame* input, IVxVideoFrame* output) {
            CopyGpuVideoFrame(input, output, manager.get());
            return c.segmentationFails ? VxResultFailure : VxResultSuccess;
        };
        const CVxComPtr<IVxEffectSettings> settings = Band(0.1, 0.2, 0.6);
        settings->SetStringParam(400, c.pattern);
        VxResult result = VxResultSuccess;
        EXPECT_TRUE(ImagesNear(RenderFill(clip, settings.get(), &result), clip, 0));
        EXPECT_EQ(result, VxResultFailure);
    }
}
