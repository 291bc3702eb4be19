#pragma once

#include "GpuEffectTest.h"
#include "IVxVideoFrame.h"

#include <gtest/gtest.h>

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
