#pragma once

#include "CVxLightUnknown.h"
#include "IVxVideoEffectResourceManager.h"
#include "OglDrawTest.h"

// A real OpenGL back end on llvmpipe with a video effect resource manager bound to the test's
// thread, for effects and helpers that draw through the manager's shared objects.
class OglEffectTest : public OglDrawTest {
protected:
    void SetUp() override
    {
        OglDrawTest::SetUp();
        IVxVideoEffectResourceManager* made = nullptr;
        ASSERT_EQ(CreateVideoEffectResourceManager(nullptr, nullptr, nullptr, true, &made), VxResultSuccess);
        manager.reset(made);
    }
    void TearDown() override
    {
        if (manager)
            manager->Cleanup();
        manager.reset();
        OglDrawTest::TearDown();
    }

    CVxComPtr<IVxVideoEffectResourceManager> manager;
};
