#pragma once

#include "CVxLightUnknown.h"
#include "IVxVideoFrame.h"

class IVxEffectSettings;
class IVxVideoEffect;
class IVxVideoEffectResourceManager;
class IVxVideoFrameAllocator;

// Where a frame's image lies and how it is shown: what a frame made in its place copies. Plain
// value.
struct SVxFrameGeometry {
    SVxImagePosition position {};
    SVxRational pixelAspectRatio { 1, 1 };
    SVxRational proxyScale { 1, 1 };
    int displayRotation = 0;
};

SVxFrameGeometry VxFrameGeometryOf(IVxVideoFrame* frame);
// Equal ratios (VxRationalEquals), all four position values and the rotation.
bool VxSameFrameGeometry(const SVxFrameGeometry& a, const SVxFrameGeometry& b);

// A new frame of the allocator in *out; the allocator's failure otherwise.
VxResult VxAllocateFrame(IVxVideoFrameAllocator* allocator, int pixelFormat, const SVxFrameGeometry& geometry,
    CVxComPtr<IVxVideoFrame>* out);

// A new frame of the manager's host allocator (VxResultFailure when it has none) or GPU allocator
// (VxResultNoGpuContext when the thread has no GPU frames).
VxResult VxAllocateHostFrame(IVxVideoEffectResourceManager* manager, int pixelFormat, const SVxFrameGeometry& geometry,
    CVxComPtr<IVxVideoFrame>* out);
VxResult VxAllocateGpuFrame(IVxVideoEffectResourceManager* manager, int pixelFormat, const SVxFrameGeometry& geometry,
    CVxComPtr<IVxVideoFrame>* out);

// Converts one host frame into another of the same size through the manager's "host_copier".
VxResult VxConvertOnHost(IVxVideoEffectResourceManager* manager, IVxVideoFrame* source, IVxVideoFrame* destination);

// A counted object from one of the manager's getters, held in *out; the getter's result. A getter
// may succeed with nothing, which leaves *out null.
template <typename T>
VxResult VxTakeFromManager(
    IVxVideoEffectResourceManager* manager, VxResult (IVxVideoEffectResourceManager::*getter)(T**), CVxComPtr<T>* out)
{
    T* made = nullptr;
    const VxResult result = (manager->*getter)(&made);
    out->reset(made);
    return result;
}

// Hands the held frame to the caller with a reference of its own.
inline void VxHandOutFrame(const CVxComPtr<IVxVideoFrame>& frame, IVxVideoFrame** out)
{
    *out = frame.get();
    if (*out)
        (*out)->AddRef();
}

// Renders an internal effect from the inputs into the output, without context or render flags.
VxResult VxRenderInternalEffect(IVxVideoEffect* effect, IVxVideoFrame* const* inputs, std::uint32_t count,
    IVxVideoFrame* output, IVxEffectSettings* settings = nullptr);
