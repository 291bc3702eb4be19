#pragma once

#include "CVxPositionerGpuObjects_p.h"
#include "GpuEffectTest.h"
#include "IVxEffectContext.h"
#include "IVxVideoFrame.h"
#include "VxPositionerMeshDraw_p.h"

#include <gtest/gtest.h>

// "gpu_positioner" made on the test's resource manager, with a context and settings of its own.
class GpuPositionerTest : public GpuEffectTest {
protected:
    void SetUp() override
    {
        GpuEffectTest::SetUp();
        positioner = CreateEffect("gpu_positioner");
        ASSERT_NE(positioner.get(), nullptr);
        IVxEffectContext* made = nullptr;
        ASSERT_EQ(positioner->CreateEffectContext(false, &made), VxResultSuccess);
        positionerContext.reset(made);
        settings = CreateSettings(positioner.get());
    }
    void TearDown() override
    {
        settings.reset();
        positionerContext.reset();
        positioner.reset();
        GpuEffectTest::TearDown();
    }
    // The output after the positioner rendered the input into it with the settings.
    SCpuImage Position(IVxVideoFrame* input, IVxVideoFrame* output)
    {
        IVxVideoFrame* inputs[] = { input };
        EXPECT_EQ(positioner->Render(inputs, 1, output, settings.get(), positionerContext.get(), 0), VxResultSuccess);
        return Read(output);
    }

    CVxComPtr<IVxVideoEffect> positioner;
    CVxComPtr<IVxEffectContext> positionerContext;
    CVxComPtr<IVxEffectSettings> settings;
};

// The positioner's draws on GPU objects made in the test's context for what the device can do.
class PositionerDrawTest : public GpuEffectTest {
protected:
    void SetUp() override
    {
        GpuEffectTest::SetUp();
        device = SVxPositionerDevice::Of(*context);
        ASSERT_TRUE(gpu.Init(*context, device));
    }
    void TearDown() override
    {
        gpu.Release();
        GpuEffectTest::TearDown();
    }
    // The destination after the transform draw of the source into it.
    SCpuImage Drawn(SVxPositionerDraw draw, IVxVideoFrame* source, IVxVideoFrame* destination)
    {
        draw.source = source;
        draw.destination = destination;
        EXPECT_EQ(VxDrawPositionedClip(gpu, manager.get(), draw), VxResultSuccess);
        return Read(destination);
    }

    SVxPositionerDevice device;
    CVxPositionerGpuObjects gpu;
};
