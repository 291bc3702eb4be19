#pragma once

#include "SVxEffectInfo.h"
#include "SVxInputGeometry.h"
#include "VxUnknown.h"

#include <cstdint>
#include <vector>

class IVxEffectContext;
class IVxEffectDescriptor;
class IVxEffectSettings;
class IVxVideoEffectResourceManager;
class IVxVideoFrame;

// {4FE12046-871B-4234-9DC5-60C42CBD7E89}
inline constexpr IID IID_IVxVideoEffect
    = { 0x4FE12046, 0x871B, 0x4234, { 0x9D, 0xC5, 0x60, 0xC4, 0x2C, 0xBD, 0x7E, 0x89 } };

// A video effect instance, bound at creation to its descriptor and to the resource manager of the
// rendering thread, on which it lives. Inputs are an array of frames with a count; renderFlags goes
// through to the effect, and a negative value skips the frame checks of Render. Every operation
// checks its frames and arguments before the effect sees them (CVxBaseVideoEffect).
class IVxVideoEffect : public IUnknown {
public:
    virtual VxResult GetEffectDescriptor(IVxEffectDescriptor** out) = 0;
    virtual VxResult GetEffectInfo(SVxEffectInfo* out) = 0;
    // May give null for effects made without one.
    virtual VxResult GetResourceManager(IVxVideoEffectResourceManager** out) = 0;
    virtual VxResult CreateEffectSettings(IVxEffectSettings** out) = 0;
    virtual VxResult CreateEffectContext(bool creationFlag, IVxEffectContext** out) = 0;
    // True when the output would be input *passIndex unchanged.
    virtual bool IsPassThrough(IVxVideoFrame* const* inputs, std::uint32_t count, IVxEffectSettings* settings,
        IVxEffectContext* context, std::int32_t renderFlags, std::uint32_t* passIndex)
        = 0;
    virtual void GetSupportedInputPixelFormats(std::uint32_t inputIndex, std::vector<std::int32_t>* out) = 0;
    virtual VxResult QueryOutputGeometry(const std::vector<SVxInputGeometry>& inputs, IVxEffectSettings* settings,
        IVxEffectContext* context, std::int32_t renderFlags, const SVxDefaultGeometry* defaultGeometry,
        SVxImagePosition* position, SVxRational* pixelAspectRatio, SVxRational* proxyScale)
        = 0;
    virtual VxResult GetOutputGeometry(IVxVideoFrame* const* inputs, std::uint32_t count, IVxEffectSettings* settings,
        IVxEffectContext* context, std::int32_t renderFlags, const SVxDefaultGeometry* defaultGeometry,
        SVxImagePosition* position, SVxRational* pixelAspectRatio, SVxRational* proxyScale)
        = 0;
    // A VxPixelFormat, or -1 when the inputs are not acceptable.
    virtual std::int32_t GetOutputPixelFormat(
        IVxVideoFrame* const* inputs, std::uint32_t count, IVxEffectSettings* settings, std::int32_t renderFlags)
        = 0;
    virtual void SetResourceCacheLimit(std::uint32_t limit) = 0;
    virtual void PrepareResources() = 0;
    virtual void InitEffectContext(IVxEffectContext* context, IVxEffectSettings* settings, void* value, bool flag) = 0;
    virtual VxResult LoadContextResources(IVxEffectContext* context, IVxEffectSettings* settings, void* value) = 0;
    virtual VxResult AttachContext(std::int32_t value, IVxEffectContext* context) = 0;
    virtual void SetRenderHint(std::int32_t hint) = 0;
    virtual VxResult DetachContext(std::int32_t value, IVxEffectContext* context) = 0;
    // Called by the video graph before the frame's renders start and after they all ended, for
    // effects that must see the whole frame (each with the settings and context of its filter).
    virtual void PreRender(IVxEffectSettings* settings, IVxEffectContext* context) = 0;
    virtual void PostRender(IVxEffectSettings* settings, IVxEffectContext* context) = 0;
    virtual VxResult Render(IVxVideoFrame* const* inputs, std::uint32_t count, IVxVideoFrame* output,
        IVxEffectSettings* settings, IVxEffectContext* context, std::int32_t renderFlags)
        = 0;
    virtual void ReleaseCachedResources() = 0;
    virtual void ReleaseRenderer() = 0;
    virtual void ServiceContexts() = 0;
    // A name already present keeps its first effect.
    virtual void SetSubEffect(const CVxByteArray& name, IVxVideoEffect* effect) = 0;
    // Null when there is none of that name.
    virtual void GetSubEffect(const CVxByteArray& name, IVxVideoEffect** out) = 0;

protected:
    ~IVxVideoEffect() = default;
};
