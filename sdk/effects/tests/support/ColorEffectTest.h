#pragma once

#include "GpuEffectTest.h"

#include <functional>
#include <string>

using SettingsSetup = std::function<void(IVxEffectSettings&)>;

// Colour effects over a small test picture on llvmpipe, compared with CPU references of their
// per-pixel arithmetic.
class ColorEffectTest : public GpuEffectTest {
protected:
    // The effect's output for the input frame with its settings made by setup; the render must
    // answer success.
    SCpuImage RenderFrame(const char* name, IVxVideoFrame* input, const SettingsSetup& setup);
    SCpuImage Render(const char* name, const SCpuImage& picture, const SettingsSetup& setup, bool halfFloat = false,
        ETestRows rows = ETestRows::Uploaded);
    // A half-float frame holding the picture's values as half precision, values above 1 included.
    CVxComPtr<IVxVideoFrame> HalfFloatFrameOf(const SCpuImage& picture);
};

// 16 x 8 in 8-bit steps, premultiplied: hues across, darker downwards, the lowest two rows half
// and a fifth opaque and one pixel fully transparent, so that alpha handling shows.
SCpuImage ColorTestPicture();

// Each pixel's straight colour (zero where alpha is 0) and alpha through map, premultiplied again
// by the alpha map gives back.
SCpuImage MapStraight(const SCpuImage& picture, const std::function<RgbaF(const RgbaF& straight)>& map);

// The sRGB transfer function of IEC 61966-2-1 and its inverse, unclamped.
float SrgbDecode(float value);
float SrgbEncode(float value);
