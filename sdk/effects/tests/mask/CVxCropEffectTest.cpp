// "crop" on llvmpipe: which pixels a window in display units takes, at any centre, proxy scale and
// row order; a window that misses the picture; a kept position; and the framework's own path.
#include "GpuEffectTest.h"
#include "IVxVideoFrame.h"
#include "VxRenderVideoEffect.h"

#include <gtest/gtest.h>

namespace {

using CVxCropEffectTest = GpuEffectTest;

// Every pixel different, so a shifted or mirrored copy shows.
SCpuImage CropPicture(int width, int height)
{
    return SCpuImage::Generate(width, height, [](int x, int y) {
        return RgbaF { float(x * 15) / 255.0f, float(y * 20) / 255.0f, float((x + y) % 3 * 100) / 255.0f, 1.0f };
    });
}

SCpuImage PartOf(const SCpuImage& picture, int left, int top, int width, int height)
{
    return SCpuImage::Generate(width, height, [&](int x, int y) { return picture.at(left + x, top + y); });
}

// Opaque paint in a frame, so that anything the effect leaves alone shows.
SCpuImage Stale(int width, int height)
{
    return SCpuImage(width, height, RgbaF { 1.0f, 0.0f, 1.0f, 1.0f });
}

void SetWindow(IVxEffectSettings* settings, float left, float right, float top, float bottom)
{
    settings->SetFloatParam(100, left);
    settings->SetFloatParam(200, right);
    settings->SetFloatParam(300, top);
    settings->SetFloatParam(400, bottom);
}

struct SCropCase {
    const char* name;
    float left, right, top, bottom;
    int centreX, centreY;
    SVxRational proxyScale;
    // The input is the picture at this size; the output its part at (x, y) of this size.
    int inputWidth, inputHeight;
    int x, y, width, height;
};

} // namespace

TEST_F(CVxCropEffectTest, TakesTheWindowsPixelsWhereverThePictureLies)
{
    const CVxComPtr<IVxVideoEffect> crop = CreateEffect("crop");
    const CVxComPtr<IVxEffectSettings> settings = CreateSettings(crop.get());
    const SCropCase cases[] = {
        { "defaults take everything", -1920, 1920, 1080, -1080, 0, 0, { 1, 1 }, 16, 12, 0, 0, 16, 12 },
        { "top-right quarter", 0, 8, 6, 0, 0, 0, { 1, 1 }, 16, 12, 8, 0, 8, 6 },
        { "right on left is one unit wide", 2, 2, 6, -6, 0, 0, { 1, 1 }, 16, 12, 10, 0, 1, 12 },
        { "half-size frame, same part", 0, 8, 6, 0, 0, 0, { 1, 2 }, 8, 6, 4, 0, 4, 3 },
        { "picture off the centre", 0, 8, 6, 0, 3, -2, { 1, 1 }, 16, 12, 5, 0, 8, 4 },
    };
    for (const SCropCase& c : cases) {
        for (const ETestRows rows : { ETestRows::Uploaded, ETestRows::Rendered }) {
            SCOPED_TRACE(::testing::Message() << c.name << (rows == ETestRows::Uploaded ? ", uploaded" : ", rendered"));
            SetWindow(settings.get(), c.left, c.right, c.top, c.bottom);
            const SCpuImage picture = CropPicture(c.inputWidth, c.inputHeight);
            const CVxComPtr<IVxVideoFrame> input = FrameOf(picture, rows, false, c.centreX, c.centreY, c.proxyScale);
            IVxVideoFrame* inputs[] = { input.get() };
            SVxImagePosition position {};
            SVxRational aspect {};
            SVxRational proxy {};
            const SVxDefaultGeometry fallback;
            ASSERT_EQ(
                crop->GetOutputGeometry(inputs, 1, settings.get(), nullptr, 0, &fallback, &position, &aspect, &proxy),
                VxResultSuccess);
            ASSERT_EQ(position.width, unsigned(c.width));
            ASSERT_EQ(position.height, unsigned(c.height));
            // Rendered as a caller that places the input itself would: no input check.
            const CVxComPtr<IVxVideoFrame> output = FrameOf(Stale(c.width, c.height));
            ASSERT_EQ(crop->Render(inputs, 1, output.get(), settings.get(), nullptr, -1), VxResultSuccess);
            EXPECT_TRUE(ImagesNear(Read(output.get()), PartOf(picture, c.x, c.y, c.width, c.height), 0));
        }
    }
}

TEST_F(CVxCropEffectTest, WhatNoCopyReachesIsTransparent)
{
    const CVxComPtr<IVxVideoEffect> crop = CreateEffect("crop");
    const CVxComPtr<IVxEffectSettings> settings = CreateSettings(crop.get());
    const SCpuImage picture = CropPicture(16, 12);
    const CVxComPtr<IVxVideoFrame> input = FrameOf(picture, ETestRows::Rendered);
    IVxVideoFrame* inputs[] = { input.get() };

    SetWindow(settings.get(), 100, 200, 6, 0);
    SVxImagePosition position {};
    SVxRational aspect {};
    SVxRational proxy {};
    const SVxDefaultGeometry fallback;
    ASSERT_EQ(crop->GetOutputGeometry(inputs, 1, settings.get(), nullptr, 0, &fallback, &position, &aspect, &proxy),
        VxResultSuccess);
    EXPECT_EQ(position.width, 1u);
    EXPECT_EQ(position.height, 1u);
    const CVxComPtr<IVxVideoFrame> missed = FrameOf(Stale(1, 1));
    ASSERT_EQ(crop->Render(inputs, 1, missed.get(), settings.get(), nullptr, -1), VxResultSuccess);
    EXPECT_TRUE(ImagesNear(Read(missed.get()), SCpuImage(1, 1), 0)) << "a window beside the picture";

    // A kept position puts the window's pixels in the corner of a frame of the input's size.
    SetWindow(settings.get(), 0, 8, 6, 0);
    settings->SetForceIdenticalPosition(true);
    const CVxComPtr<IVxVideoFrame> kept = FrameOf(Stale(16, 12));
    ASSERT_EQ(crop->Render(inputs, 1, kept.get(), settings.get(), nullptr, 0), VxResultSuccess);
    SCpuImage expected(16, 12);
    const SCpuImage quarter = PartOf(picture, 8, 0, 8, 6);
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 8; ++x)
            expected.at(x, y) = quarter.at(x, y);
    }
    EXPECT_TRUE(ImagesNear(Read(kept.get()), expected, 0));
}

TEST_F(CVxCropEffectTest, TheFrameworkHandsOutTheCroppedPicture)
{
    const CVxComPtr<IVxVideoEffect> crop = CreateEffect("crop");
    const CVxComPtr<IVxEffectSettings> settings = CreateSettings(crop.get());
    const SCpuImage picture = CropPicture(16, 12);
    const CVxComPtr<IVxVideoFrame> input = FrameOf(picture);
    IVxVideoFrame* inputs[] = { input.get() };
    SetWindow(settings.get(), -8, 0, 0, -6);
    const SVxDefaultGeometry fallback { 16, 12, { 1, 1 }, { 1, 1 } };
    IVxVideoFrame* made = nullptr;
    ASSERT_EQ(RenderVideoEffect(
                  crop.get(), inputs, 1, settings.get(), nullptr, 0, &fallback, VxDispatchDeriveGeometry, &made),
        VxResultSuccess);
    const CVxComPtr<IVxVideoFrame> output(made);
    EXPECT_TRUE(ImagesNear(Read(output.get()), PartOf(picture, 0, 6, 8, 6), 0));
}
