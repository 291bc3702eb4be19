#pragma once

#include "GpuEffectTest.h"
#include "IVxVideoFrame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

// One radius of a blur with the frame it is given: whether the blur passes an 8 x 6 input centred
// at (3, -2) through, and the output's position.
struct SBlurGeometryCase {
    double radius;
    SVxRational proxy;
    bool keepGeometry;
    bool passes;
    SVxImagePosition expected;
};

// Rounds every channel to 8 bits, as an 8-bit frame holds a pass's result.
inline SCpuImage InEightBitSteps(SCpuImage image)
{
    for (RgbaF& pixel : image.pixels) {
        for (float& channel : pixel)
            channel = std::round(std::clamp(channel, 0.0f, 1.0f) * 255.0f) / 255.0f;
    }
    return image;
}

// Sharp coloured blocks and a half-transparent band, premultiplied, in 8-bit steps.
inline SCpuImage BlockPattern(int width, int height)
{
    return SCpuImage::Generate(width, height, [&](int x, int y) {
        const float alpha = y < height / 3 ? 128.0f / 255.0f : 1.0f;
        const float red = ((x / 5 + y / 3) % 2 ? 250.0f : 20.0f) / 255.0f;
        const float blue = std::round(255.0f * float(y) / float(std::max(height - 1, 1))) / 255.0f;
        const auto premultiplied = [&](float c) { return std::round(c * alpha * 255.0f) / 255.0f; };
        return RgbaF { premultiplied(red), premultiplied(x > width / 2 ? 1.0f : 0.0f), premultiplied(blue), alpha };
    });
}

// Both passes of a separable blur on the CPU: 2n + 1 taps step texels apart weighed by their
// distance from the centre, sampled as the GPU does (nearest at whole steps, else bilinear), each
// pass in 8-bit steps when the frames are. A pass along no axis adds its taps at one point.
inline SCpuImage SeparableBlurModel(const SCpuImage& input, int n, const float* weights, float step,
    bool horizontal, bool vertical, bool eightBit)
{
    const auto pass = [&](const SCpuImage& source, float dx, float dy) {
        const SCpuImage passed = SCpuImage::Generate(source.width, source.height, [&](int x, int y) {
            RgbaF sum {};
            for (int i = -n; i <= n; ++i) {
                const float u = (float(x) + 0.5f + float(i) * step * dx) / float(source.width);
                const float v = (float(y) + 0.5f + float(i) * step * dy) / float(source.height);
                const RgbaF tap = source.Bilinear(u, v);
                for (std::size_t c = 0; c < 4; ++c)
                    sum[c] += tap[c] * weights[std::abs(i)];
            }
            return sum;
        });
        return eightBit ? InEightBitSteps(passed) : passed;
    };
    return pass(pass(input, horizontal ? 1.0f : 0.0f, 0), 0, vertical ? 1.0f : 0.0f);
}

// The blurs of the blur family, which pass small radii through and grow their output by the rest.
class BlurEffectTest : public GpuEffectTest {
protected:
    void ExpectPassThroughAndGeometry(const char* name, const std::vector<SBlurGeometryCase>& cases)
    {
        const CVxComPtr<IVxVideoEffect> blur = CreateEffect(name);
        ASSERT_NE(blur.get(), nullptr);
        for (const SBlurGeometryCase& c : cases) {
            SCOPED_TRACE(testing::Message() << "radius " << c.radius << " proxy " << c.proxy.num << "/" << c.proxy.den);
            const CVxComPtr<IVxEffectSettings> settings = CreateSettings(blur.get());
            settings->SetFloatParam(100, c.radius);
            settings->SetForceIdenticalPosition(c.keepGeometry);
            const CVxComPtr<IVxVideoFrame> input = NewFrame(false, { 8, 6, 3, -2 }, c.proxy);
            IVxVideoFrame* inputs[] = { input.get() };
            std::uint32_t passIndex = 7;
            EXPECT_EQ(blur->IsPassThrough(inputs, 1, settings.get(), nullptr, 0, &passIndex), c.passes);
            EXPECT_EQ(passIndex, c.passes ? 0u : 7u);
            SVxImagePosition position {};
            SVxRational aspect {};
            SVxRational proxy {};
            const SVxDefaultGeometry fallback;
            ASSERT_EQ(
                blur->GetOutputGeometry(inputs, 1, settings.get(), nullptr, 0, &fallback, &position, &aspect, &proxy),
                VxResultSuccess);
            EXPECT_EQ(position.width, c.expected.width);
            EXPECT_EQ(position.height, c.expected.height);
            EXPECT_EQ(position.centerX, c.expected.centerX);
            EXPECT_EQ(position.centerY, c.expected.centerY);
            EXPECT_EQ(proxy.den, c.proxy.den);
        }
    }
};
