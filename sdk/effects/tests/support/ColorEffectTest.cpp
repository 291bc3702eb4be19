/*
 * Runs a picture through a named effect and supplies the CPU side of the comparison. Render
 * uploads the picture and leaves the rest to RenderFrame, which makes a new effect and settings
 * for each call, so nothing set for one render reaches the next. MapStraight and the sRGB
 * functions build the expected image from the same picture.
 */
#include "ColorEffectTest.h"

#include "GpuCompositorTest.h"
#include "IVxVideoFrame.h"

#include <cmath>

SCpuImage ColorEffectTest::RenderFrame(const char* name, IVxVideoFrame* input, const SettingsSetup& setup)
{
    const CVxComPtr<IVxVideoEffect> effect = CreateEffect(name);
    const CVxComPtr<IVxEffectSettings> settings = CreateSettings(effect.get());
    setup(*settings);
    VxResult result = VxResultFailure;
    const CVxComPtr<IVxVideoFrame> output = RenderNew(effect.get(), { input }, settings.get(), &result);
    EXPECT_EQ(result, VxResultSuccess) << name;
    return Read(output.get());
}

SCpuImage ColorEffectTest::Render(
    const char* name, const SCpuImage& picture, const SettingsSetup& setup, bool halfFloat, ETestRows rows)
{
    const CVxComPtr<IVxVideoFrame> input = FrameOf(picture, rows, halfFloat);
    return RenderFrame(name, input.get(), setup);
}

CVxComPtr<IVxVideoFrame> ColorEffectTest::HalfFloatFrameOf(const SCpuImage& picture)
{
    const SVxImagePosition position { std::uint32_t(picture.width), std::uint32_t(picture.height), 0, 0 };
    CVxComPtr<IVxVideoFrame> frame = NewFrame(true, position);
    std::vector<std::uint16_t> halves;
    for (const RgbaF& pixel : picture.pixels) {
        for (const float channel : pixel)
            halves.push_back(FloatToHalf(channel));
    }
    // A row takes 8 bytes per pixel, four channels of two bytes each: 128 bytes for a width of 16.
    EXPECT_TRUE(context->UploadTextureImage(frame->GetTexture(), halves.data(), picture.width * 8, 0, 0,
        std::uint32_t(picture.width), std::uint32_t(picture.height), 0, 0));
    return frame;
}

SCpuImage ColorTestPicture()
{
    return SCpuImage::Generate(16, 8, [](int x, int y) {
        const float alpha = y == 7 ? (x == 15 ? 0.0f : 51.0f / 255.0f) : y == 6 ? 128.0f / 255.0f : 1.0f;
        // Shade falls from 1 to 0.4 at row 5 and stays there, so the translucent rows below differ
        // from it only in alpha.
        const float shade = 1.0f - float(std::min(y, 5)) * 0.12f;
        const float phase = float(x) / 16.0f * 6.2831853f;
        RgbaF pixel {};
        for (int c = 0; c < 3; ++c) {
            const float straight = shade * (0.5f + 0.45f * std::cos(phase - float(c) * 2.0943951f));
            // Rounded after premultiplying, so an 8-bit frame can hold the value: 0.95 at full
            // alpha is 242.25 steps and becomes 242/255.
            pixel[std::size_t(c)] = std::round(straight * alpha * 255.0f) / 255.0f;
        }
        pixel[3] = alpha;
        return pixel;
    });
}

SCpuImage MapStraight(const SCpuImage& picture, const std::function<RgbaF(const RgbaF& straight)>& map)
{
    return SCpuImage::Generate(picture.width, picture.height, [&](int x, int y) {
        const RgbaF& pixel = picture.at(x, y);
        RgbaF straight = pixel;
        // The test for zero alpha avoids 0/0, which would put NaN into the reference.
        for (std::size_t c = 0; c < 3; ++c)
            straight[c] = pixel[3] > 0 ? pixel[c] / pixel[3] : 0.0f;
        RgbaF mapped = map(straight);
        for (std::size_t c = 0; c < 3; ++c)
            mapped[c] *= mapped[3];
        return mapped;
    });
}

float SrgbDecode(float value)
{
    // Negative input takes the linear branch, so pow never sees a negative base. 0.5 decodes to
    // about 0.214.
    return value <= 0.04045f ? value / 12.92f : std::pow((value + 0.055f) / 1.055f, 2.4f);
}

float SrgbEncode(float value)
{
    return value <= 0.0031308f ? value * 12.92f : 1.055f * std::pow(value, 1.0f / 2.4f) - 0.055f;
}
