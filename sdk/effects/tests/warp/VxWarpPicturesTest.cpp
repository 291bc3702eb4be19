// A clip as a user sees it through each warp, saved for a reviewer; and every warp fed a half-float
// picture brighter than white with transparent parts, whose output must stay finite.
#include "WarpReference.h"

#include "CVxMeshWarpInfo.h"
#include "IVxVideoFrame.h"
#include "VxSaveTestPicture.h"
#include "VxTestLandscape.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

namespace {

constexpr int kWarpClipWidth = 320;
constexpr int kWarpClipHeight = 180;

// A small scene: sky, a sun, hills and a striped field, opaque, in 8-bit steps.
SCpuImage Clip()
{
    return SCpuImage::Generate(kWarpClipWidth, kWarpClipHeight, [](int x, int y) {
        RgbaF pixel = VxLandscapePixel(x, y, kWarpClipWidth, kWarpClipHeight, [](int x, int y, float, float) {
            return RgbaF { (x / 8 + y / 8) % 2 ? 0.3f : 0.15f, 0.5f, 0.15f, 1.0f };
        });
        for (float& channel : pixel)
            channel = std::round(channel * 255.0f) / 255.0f;
        return pixel;
    });
}

struct SWarpLook {
    const char* effect;
    std::function<void(IVxEffectSettings&)> configure;
};

class VxWarpPicturesTest : public GpuEffectTest {
protected:
    void SetUp() override
    {
        GpuEffectTest::SetUp();
        mapPath = QDir(folder.path()).filePath("ripples.png").toUtf8().constData();
        QImage map(64, 64, QImage::Format_RGBA8888);
        for (int y = 0; y < 64; ++y) {
            for (int x = 0; x < 64; ++x) {
                const double r = std::hypot(x - 32.0, y - 32.0);
                map.setPixelColor(x, y, QColor(int(128 + 100 * std::sin(r * 0.5)), int(128 + 100 * std::cos(r * 0.5)), 0));
            }
        }
        ASSERT_TRUE(map.save(QString::fromStdString(mapPath)));
    }

    // Each warp at settings that show what it does.
    std::vector<SWarpLook> Looks() const
    {
        const std::string map = mapPath;
        return {
            // The two that grow their output draw into the input's place here: the framework brings
            // their input to the grown place first.
            { "noise wave", [](IVxEffectSettings& s) {
                 s.SetFloatParam(200, 0.02);
                 s.SetForceIdenticalPosition(true);
             } },
            { "liquefaction", [](IVxEffectSettings& s) { s.SetStringParam(400, "out"); } },
            { "water ripple", [](IVxEffectSettings& s) {
                 s.SetTimes(500000, 0, 0);
                 s.SetForceIdenticalPosition(true);
             } },
            { "vr rotation", [](IVxEffectSettings& s) {
                 s.SetFloatParam(100, 60);
                 s.SetFloatParam(200, 25);
             } },
            { "distortion correction", [](IVxEffectSettings& s) {
                 s.SetStringParam(100, "300,0,160,0,300,90,0,0,1");
                 s.SetStringParam(200, "300,0,160,0,300,90,0,0,1");
                 s.SetStringParam(300, "-0.4,0.1,0,0,0");
                 s.SetFloatParam(400, kWarpClipWidth);
                 s.SetFloatParam(500, kWarpClipHeight);
             } },
            { "camera distortion", [](IVxEffectSettings& s) { s.SetFloatParam(100, 0.3); } },
            { "optical compensation", [](IVxEffectSettings& s) { s.SetFloatParam(100, 120); } },
            { "motion tile", [](IVxEffectSettings& s) {
                 s.SetFloatParam(300, 40);
                 s.SetFloatParam(400, 40);
                 s.SetFloatParam(800, 180);
                 s.SetBooleanParam(700, true);
             } },
            { "displace", [map](IVxEffectSettings& s) { s.SetStringParam(100, map.c_str()); } },
            { "texture warp", [map](IVxEffectSettings& s) { s.SetStringParam(100, map.c_str()); } },
            { "grid", [](IVxEffectSettings& s) {
                 s.SetFloatParam(100, 0.5);
                 s.SetForceIdenticalPosition(true);
             } },
            { "signal generator", [](IVxEffectSettings& s) {
                 s.SetFloatParam(300, 0.04);
                 s.SetTimes(100000, 0, 0);
             } },
            { "corner pin", [](IVxEffectSettings& s) {
                 s.SetFloatParam(500, -640 + 60);
                 s.SetFloatParam(2400, 360 - 30);
                 s.SetFloatParam(1700, 640 + 20);
                 s.SetBooleanParam(3100, true);
             } },
            { "mesh warp", [](IVxEffectSettings& s) {
                 CVxRefPtr<CVxMeshWarpInfo> info = CVxMeshWarpInfo::CreateRegular(2, 2, kWarpClipWidth, kWarpClipHeight);
                 // The centre pulled up and to the right in all four units that meet there.
                 const std::size_t centres[4] = { 6, 3, 9, 0 };
                 for (std::size_t unit = 0; unit < 4; ++unit) {
                     for (std::size_t point = centres[unit]; point < centres[unit] + 3; ++point) {
                         info->units[unit].points[2 * point] += 40;
                         info->units[unit].points[2 * point + 1] += 25;
                     }
                 }
                 s.SetObjectParam(100, info.get());
             } },
            { "chromatic aberration", [](IVxEffectSettings& s) {
                 const float red[2] = { 0.02f, 0 };
                 const float blue[2] = { -0.02f, 0.01f };
                 s.SetPosition2DParam(100, red);
                 s.SetPosition2DParam(300, blue);
                 s.SetStringParam(500, "diffuse");
                 s.SetFloatParam(600, 2);
             } },
        };
    }

    QTemporaryDir folder;
    std::string mapPath;
};

// Half-float bits of the small values the picture uses.
std::uint16_t Half(float value)
{
    if (value == 0.0f)
        return 0;
    int exponent = 0;
    const float mantissa = std::frexp(value, &exponent);
    return std::uint16_t(((exponent + 14) << 10) | (std::uint16_t(std::lround((mantissa * 2 - 1) * 1024)) & 0x3FF));
}

} // namespace

TEST_F(VxWarpPicturesTest, AClipIsWarpedEachWay)
{
    ASSERT_FALSE(VxSaveTestPicture(Clip(), "clip").empty());
    for (const SWarpLook& look : Looks()) {
        SCOPED_TRACE(look.effect);
        const CVxComPtr<IVxVideoEffect> effect = CreateEffect(look.effect);
        const CVxComPtr<IVxEffectSettings> settings = CreateSettings(effect.get());
        look.configure(*settings);
        const CVxComPtr<IVxVideoFrame> input = FrameOf(Clip(), ETestRows::Rendered);
        VxResult result = VxResultFailure;
        const CVxComPtr<IVxVideoFrame> output = RenderNew(effect.get(), { input.get() }, settings.get(), &result);
        ASSERT_EQ(result, VxResultSuccess);
        const SCpuImage picture = Read(output.get());
        EXPECT_FALSE(VxSaveTestPicture(picture, look.effect).empty());
        // Every warp moves something a user would see.
        if (picture.width == kWarpClipWidth && picture.height == kWarpClipHeight)
            EXPECT_FALSE(ImagesNear(picture, Clip(), 0.05f));
    }
}

TEST_F(VxWarpPicturesTest, BrightAndTransparentHalfFloatPicturesStayFinite)
{
    // Values up to 4 with a transparent band, premultiplied.
    const int width = 64;
    const int height = 32;
    std::vector<std::uint16_t> halves;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool clear = x >= 24 && x < 40;
            const float value = clear ? 0.0f : float(1 + (x + y) % 4);
            halves.insert(halves.end(), { Half(value), Half(value * 0.5f), Half(clear ? 0.0f : 0.25f),
                                            Half(clear ? 0.0f : 1.0f) });
        }
    }
    for (const SWarpLook& look : Looks()) {
        SCOPED_TRACE(look.effect);
        const CVxComPtr<IVxVideoEffect> effect = CreateEffect(look.effect);
        const CVxComPtr<IVxEffectSettings> settings = CreateSettings(effect.get());
        look.configure(*settings);
        const CVxComPtr<IVxVideoFrame> input = NewFrame(true, { std::uint32_t(width), std::uint32_t(height), 0, 0 });
        ASSERT_TRUE(context->UploadTextureImage(input->GetTexture(), halves.data(), width * 8, 0, 0,
            std::uint32_t(width), std::uint32_t(height), 0, 0));
        VxResult result = VxResultFailure;
        const CVxComPtr<IVxVideoFrame> output = RenderNew(effect.get(), { input.get() }, settings.get(), &result);
        ASSERT_EQ(result, VxResultSuccess);
        const SCpuImage picture = Read(output.get());
        float brightest = 0;
        for (const RgbaF& pixel : picture.pixels) {
            for (float channel : pixel) {
                ASSERT_TRUE(std::isfinite(channel));
                brightest = std::fmax(brightest, channel);
            }
        }
        // The half-float path keeps values above white.
        EXPECT_GT(brightest, 1.5f);
    }
}
