/*
 * Lets a test make a chosen video frame allocation fail, to see how effects behave when memory
 * runs out. SFailingManager places the counting allocator beneath a resource manager, so a test
 * makes its effect there, sets the countdown through failing and then renders.
 */
#pragma once

#include "CVxLightUnknown.h"
#include "IVxVideoEffect.h"
#include "IVxVideoEffectResourceManager.h"
#include "IVxVideoFrameAllocator.h"
#include "VxBuiltinEffects.h"

#include <gtest/gtest.h>

// Frames from the real allocator until the countdown reaches zero, then failures.
class CFailingAllocator : public CVxLightUnknown, public IVxVideoFrameAllocator {
public:
    explicit CFailingAllocator(IVxVideoFrameAllocator* real)
        : m_real(real)
    {
    }
    VX_DECLARE_IUNKNOWN

    void FailAfter(int allocations) { m_left = allocations; }

    VxResult AllocateVideoFrame(int pixelFormat, const SVxImagePosition& imagePosition,
        const SVxRational& pixelAspectRatio, const SVxRational& proxyScale, int displayRotation,
        IVxVideoFrame** out) override
    {
        // After FailAfter(2), two requests succeed and the third fails, leaving the count at -1; a
        // negative count means no countdown, so later requests reach the real allocator again
        // until FailAfter is called anew.
        if (m_left >= 0 && m_left-- == 0) {
            *out = nullptr;
            return VxResultOutOfMemory;
        }
        return m_real->AllocateVideoFrame(pixelFormat, imagePosition, pixelAspectRatio, proxyScale, displayRotation, out);
    }
    VxResult Cleanup() override { return m_real->Cleanup(); }
    // Not passed on, so the real allocator stays usable for its other users.
    VxResult Shutdown() override { return VxResultSuccess; }
    void PrintDebugInfo() override {}

private:
    // Held without a reference, so the real allocator must outlive this object.
    IVxVideoFrameAllocator* m_real;
    int m_left = -1;
};

// A resource manager whose GPU frames come from the real allocator through a CFailingAllocator, and
// built-in effects made on it.
struct SFailingManager {
    SFailingManager(IVxVideoFrameAllocator* host, IVxVideoFrameAllocator* real)
        : failing(new CFailingAllocator(real))
        , allocator(failing)
    {
        IVxVideoEffectResourceManager* made = nullptr;
        EXPECT_EQ(CreateVideoEffectResourceManager(host, allocator.get(), nullptr, true, &made), VxResultSuccess);
        manager.reset(made);
    }

    CVxComPtr<IVxVideoEffect> CreateEffect(const char* name) const
    {
        IVxVideoEffect* made = nullptr;
        EXPECT_EQ(CreateBuiltinVideoEffect(name, manager.get(), 1, &made), VxResultSuccess) << name;
        return CVxComPtr<IVxVideoEffect>(made);
    }

    // The same object that allocator holds, valid only as long as that reference; declared first
    // because allocator is initialised from it.
    CFailingAllocator* failing;
    CVxComPtr<IVxVideoFrameAllocator> allocator;
    CVxComPtr<IVxVideoEffectResourceManager> manager;
};
