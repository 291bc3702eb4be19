/*
 * Lets placement code run without a GPU and leaves a record of what it did. The code under test
 * takes an effect from the fake manager, creates and fills settings, gets a target frame from the
 * fake allocator and calls Render, which stores the call and returns a preset result. Tests cause
 * failures through public members, by resetting a pointer or setting a flag or result, and read
 * the stored calls afterwards. The lists have no locking, so use them from one thread.
 */
#pragma once

// Test-only stand-ins for the render thread's resource manager, its internal effects and a frame
// allocator: effects record what they were asked to render, frames have no pixels.

#include "CTestVideoFrame.h"
#include "CVxBaseEffectDescriptor.h"
#include "CVxLightUnknown.h"
#include "IVxEffectSettings.h"
#include "IVxVideoEffect.h"
#include "IVxVideoEffectResourceManager.h"
#include "IVxVideoFrameAllocator.h"

#include <vector>

// Frames are kept as raw pointers for comparing identity, and the record doesn't keep them alive.
// The settings are held by reference, so they can be read after the caller has dropped its own.
struct SRenderCall {
    std::vector<IVxVideoFrame*> inputs;
    IVxVideoFrame* output = nullptr;
    std::int32_t renderFlags = 0;
    // The settings as they were handed over; later changes by the caller show through.
    CVxComPtr<IVxEffectSettings> settings;
};

// Declares every parameter id that the placement routines set on the internal effects, wide open,
// so that the settings keep what they are given.
class CPlacementParamsDesc : public CVxBaseEffectDescriptor {
public:
    CPlacementParamsDesc()
        : CVxBaseEffectDescriptor("placement params")
    {
    }

protected:
    std::uint32_t GetFlags() override { return 0; }
    void DeclareParams() override
    {
        // If the placement code starts to set another parameter, add its id here, or in the
        // matching call below, before a test reads it back. The wide limits leave room for pixel
        // offsets such as -480.
        for (std::int32_t id : { 100, 200, 300, 400, 500, 600, 700, 800, 1800, 1900, 2000, 2100 })
            DeclareFloatParam(id, 0.0, -1.0e6, 1.0e6);
        // Defaults to all zeros, so a non-zero channel read back in a test was set by the code
        // under test.
        DeclareColorParam(1700, 0.0f, 0.0f, 0.0f, 0.0f);
        DeclareBooleanParam(2200, 0);
    }
};

class CRecordingVideoEffect : public CVxLightUnknown, public IVxVideoEffect {
public:
    VX_DECLARE_IUNKNOWN

    std::vector<SRenderCall> calls;
    // Returned only after the call is stored, so a render made to fail still shows up in the list.
    VxResult renderResult = VxResultSuccess;

    VxResult Render(IVxVideoFrame* const* inputs, std::uint32_t count, IVxVideoFrame* output,
        IVxEffectSettings* settings, IVxEffectContext*, std::int32_t renderFlags) override
    {
        CVxComPtr<IVxEffectSettings> held;
        // Null settings are accepted and recorded as null. Otherwise the record takes a reference
        // of its own, because the caller is free to release its one after the render.
        if (settings) {
            settings->AddRef();
            held.reset(settings);
        }
        // The input array is copied, since the caller may build it on the stack just for this
        // call.
        calls.push_back({ std::vector<IVxVideoFrame*>(inputs, inputs + count), output, renderFlags, held });
        return renderResult;
    }

    // Queries that the tests don't need report that they aren't implemented, so code that comes to
    // depend on one gets an error result rather than made-up data.
    VxResult GetEffectDescriptor(IVxEffectDescriptor**) override { return VxResultNotImplemented; }
    VxResult GetEffectInfo(SVxEffectInfo*) override { return VxResultNotImplemented; }
    VxResult GetResourceManager(IVxVideoEffectResourceManager**) override { return VxResultNotImplemented; }
    // Without settings when the descriptor is cleared.
    CVxComPtr<CPlacementParamsDesc> descriptor { newDescriptor() };

    // Resetting the descriptor gives an effect that exists but can't be configured, a different
    // failure from a missing effect. Otherwise the settings come from the descriptor's own base
    // class, not from a fake.
    VxResult CreateEffectSettings(IVxEffectSettings** out) override
    {
        if (!descriptor)
            return VxResultNotImplemented;
        return descriptor->CreateEffectSettings(out);
    }
    VxResult CreateEffectContext(bool, IVxEffectContext**) override { return VxResultNotImplemented; }
    bool IsPassThrough(IVxVideoFrame* const*, std::uint32_t, IVxEffectSettings*, IVxEffectContext*, std::int32_t,
        std::uint32_t*) override
    {
        return false;
    }
    void GetSupportedInputPixelFormats(std::uint32_t, std::vector<std::int32_t>*) override { }
    VxResult QueryOutputGeometry(const std::vector<SVxInputGeometry>&, IVxEffectSettings*, IVxEffectContext*,
        std::int32_t, const SVxDefaultGeometry*, SVxImagePosition*, SVxRational*, SVxRational*) override
    {
        return VxResultNotImplemented;
    }
    VxResult GetOutputGeometry(IVxVideoFrame* const*, std::uint32_t, IVxEffectSettings*, IVxEffectContext*,
        std::int32_t, const SVxDefaultGeometry*, SVxImagePosition*, SVxRational*, SVxRational*) override
    {
        return VxResultNotImplemented;
    }
    std::int32_t GetOutputPixelFormat(IVxVideoFrame* const*, std::uint32_t, IVxEffectSettings*, std::int32_t) override
    {
        return -1;
    }
    void SetResourceCacheLimit(std::uint32_t) override { }
    void PrepareResources() override { }
    void InitEffectContext(IVxEffectContext*, IVxEffectSettings*, void*, bool) override { }
    VxResult LoadContextResources(IVxEffectContext*, IVxEffectSettings*, void*) override
    {
        return VxResultNotImplemented;
    }
    VxResult AttachContext(std::int32_t, IVxEffectContext*) override { return VxResultNotImplemented; }
    void SetRenderHint(std::int32_t) override { }
    VxResult DetachContext(std::int32_t, IVxEffectContext*) override { return VxResultNotImplemented; }
    void PreRender(IVxEffectSettings*, IVxEffectContext*) override { }
    void PostRender(IVxEffectSettings*, IVxEffectContext*) override { }
    void ReleaseCachedResources() override { }
    void ReleaseRenderer() override { }
    void ServiceContexts() override { }
    void SetSubEffect(const CVxByteArray&, IVxVideoEffect*) override { }
    // Writes null so that the caller, who gets no result code here, doesn't read an uninitialised
    // pointer.
    void GetSubEffect(const CVxByteArray&, IVxVideoEffect** out) override { *out = nullptr; }

    // Initialisation is a separate step because a base class constructor can't reach overrides
    // such as DeclareParams. Static, as it runs from a member initialiser; the new object goes to
    // the descriptor member, which owns it.
    static CPlacementParamsDesc* newDescriptor()
    {
        auto* made = new CPlacementParamsDesc();
        made->Initialize(true);
        return made;
    }

    // Answers for its own interface and leaves other ids to the base class. The cast is needed
    // because the class has two bases, and the interface's address can differ from that of the
    // object.
    VxResult nonDelegatingQueryInterface(const IID& iid, void** out) override
    {
        if (VxIsEqualIID(iid, IID_IVxVideoEffect))
            return VxGetInterface(static_cast<IVxVideoEffect*>(this), out);
        return CVxLightUnknown::nonDelegatingQueryInterface(iid, out);
    }
};

// Hands out its internal effects; a cleared one is missing.
class CFakeResourceManager : public CVxLightUnknown, public IVxVideoEffectResourceManager {
public:
    VX_DECLARE_IUNKNOWN

    CVxComPtr<CRecordingVideoEffect> resizer { new CRecordingVideoEffect() };
    // Separate objects, so each effect's calls can be counted and cleared on their own. Resetting
    // one of these pointers makes its getter below fail.
    CVxComPtr<CRecordingVideoEffect> transform2d { new CRecordingVideoEffect() };
    CVxComPtr<CRecordingVideoEffect> fastBlur { new CRecordingVideoEffect() };
    CVxComPtr<CRecordingVideoEffect> compositor { new CRecordingVideoEffect() };

    VxResult GetGpuResizer(IVxVideoEffect** out) override { return handOut(resizer, out); }
    VxResult GetGpuTransform2D(IVxVideoEffect** out) override { return handOut(transform2d, out); }
    VxResult GetFastBlur(IVxVideoEffect** out) override { return handOut(fastBlur, out); }
    VxResult GetGpuCompositor(IVxVideoEffect** out) override { return handOut(compositor, out); }
    // The tests pass their allocator to the code directly, so the manager offers none; a routine
    // that asks here gets an error.
    VxResult GetHostFrameAllocator(IVxVideoFrameAllocator**) override { return VxResultNotImplemented; }
    VxResult GetGpuFrameAllocator(IVxVideoFrameAllocator**) override { return VxResultNotImplemented; }
    VxResult GetAltGpuFrameAllocator(IVxVideoFrameAllocator**) override { return VxResultNotImplemented; }
    VxResult GetHostGpuCopier(IVxVideoEffect**) override { return VxResultNotImplemented; }
    VxResult GetHostCopier(IVxVideoEffect**) override { return VxResultNotImplemented; }
    VxResult GetSetAlpha(IVxVideoEffect**) override { return VxResultNotImplemented; }
    VxResult GetGaussianBlur(IVxVideoEffect**) override { return VxResultNotImplemented; }
    // This getter and the three after it return null, so code under test must not dereference
    // their results.
    CVxParallelRunner* GetParallelRunner() override { return nullptr; }
    const SVxSystemInfo* GetSystemInfo() override { return nullptr; }
    CVxCafCacheManagerBase* GetCafCacheManager(bool) override { return nullptr; }
    CVxSharedDrawPrograms* GetDrawingPrograms() override { return nullptr; }
    void ReleaseCachedResources() override { }
    void Cleanup() override { }

    static VxResult handOut(const CVxComPtr<CRecordingVideoEffect>& effect, IVxVideoEffect** out)
    {
        // Returns before writing the output, so a caller has to go by the result code or clear its
        // pointer first.
        if (!effect)
            return VxResultNotImplemented;
        // The caller receives a reference of its own and must release it; the manager keeps the
        // effect for the test to inspect.
        effect->AddRef();
        *out = effect.get();
        return VxResultSuccess;
    }

    VxResult nonDelegatingQueryInterface(const IID& iid, void** out) override
    {
        if (VxIsEqualIID(iid, IID_IVxVideoEffectResourceManager))
            return VxGetInterface(static_cast<IVxVideoEffectResourceManager*>(this), out);
        return CVxLightUnknown::nonDelegatingQueryInterface(iid, out);
    }
};

// Makes pixel-less GPU frames of the asked shape, or fails when told to.
class CFakeFrameAllocator : public CVxLightUnknown, public IVxVideoFrameAllocator {
public:
    VX_DECLARE_IUNKNOWN

    bool fails = false;
    // Holds a reference to each frame made. This keeps the raw pointers in the call records valid
    // for comparison, and it stops a later frame from reusing an earlier one's address and passing
    // for it.
    std::vector<CVxComPtr<IVxVideoFrame>> made;

    VxResult AllocateVideoFrame(int pixelFormat, const SVxImagePosition& imagePosition,
        const SVxRational& pixelAspectRatio, const SVxRational& proxyScale, int displayRotation,
        IVxVideoFrame** out) override
    {
        *out = nullptr;
        // The output is already null at this point, so a failed allocation never leaves a stale
        // pointer behind.
        if (fails)
            return VxResultFailure;
        // The five requested properties are copied into the shape; the memory location isn't among
        // the arguments and keeps its default.
        STestFrameShape shape;
        shape.pixelFormat = pixelFormat;
        shape.imagePosition = imagePosition;
        shape.pixelAspectRatio = pixelAspectRatio;
        shape.proxyScale = proxyScale;
        shape.displayRotation = displayRotation;
        made.push_back(CTestVideoFrame::create(shape));
        // The list keeps one reference and the caller gets a second, so releasing the returned
        // frame doesn't destroy it.
        made.back()->AddRef();
        *out = made.back().get();
        return VxResultSuccess;
    }
    // Leaves the list of made frames alone, so they can still be checked after a cleanup.
    VxResult Cleanup() override { return VxResultSuccess; }
    VxResult Shutdown() override { return VxResultSuccess; }
    void PrintDebugInfo() override { }

    VxResult nonDelegatingQueryInterface(const IID& iid, void** out) override
    {
        return CVxLightUnknown::nonDelegatingQueryInterface(iid, out);
    }
};
