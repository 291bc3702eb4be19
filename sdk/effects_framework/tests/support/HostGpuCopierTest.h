#pragma once

#include "IVxVideoEffect.h"
#include "OglEffectTest.h"
#include "VxFrameTesting.h"

#include <gtest/gtest.h>

// "host_gpu_copier" of the test's resource manager on llvmpipe, with an allocator of host frames.
class HostGpuCopierTest : public OglEffectTest {
protected:
    void SetUp() override
    {
        OglEffectTest::SetUp();
        IVxVideoEffect* effect = nullptr;
        ASSERT_EQ(manager->GetHostGpuCopier(&effect), VxResultSuccess);
        copier.reset(effect);
        allocator = makeHostAllocator(16);
    }
    void TearDown() override
    {
        copier.reset();
        OglEffectTest::TearDown();
    }

    CVxComPtr<IVxVideoEffect> copier;
    CVxComPtr<IVxVideoFrameAllocator> allocator;
};
