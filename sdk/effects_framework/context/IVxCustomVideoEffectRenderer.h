#pragma once

#include "VxUnknown.h"

#include <cstdint>

class IVxCustomGpuVideoEffectCallback;
class IVxEffectSettings;
class IVxVideoFrame;

// The caller's own OpenGL drawing behind "custom gpu", installed on the effect's context
// (IVxCustomGpuVideoEffectContext). The SDK calls it on the rendering thread with the rendering
// context's OpenGL context current and the SDK's GL state set aside; every GL call of the renderer
// belongs inside those calls. Results are not looked at.
class IVxCustomVideoEffectRenderer : public IUnknown {
public:
    // Once per context preparation, before the first frame.
    virtual VxResult Initialize() = 0;
    // Draws into the output frame's OpenGL texture ("ogl-tex-target", and "ogl-tex-upside-down" when
    // its rows run top-down) from the inputs' textures (frames exposing the same properties). The
    // user object is the one last set on the context, or null.
    virtual VxResult Render(IVxVideoFrame* const* inputs, std::uint32_t count, IUnknown* userObject,
        IVxVideoFrame* output, IVxEffectSettings* settings, IVxCustomGpuVideoEffectCallback* callback)
        = 0;
    // Called by the timeline's clip filter; its meaning is the renderer's.
    virtual VxResult Notify() = 0;
    // The context lets go of cached resources: the renderer may drop its own.
    virtual VxResult ReleaseCaches() = 0;

protected:
    ~IVxCustomVideoEffectRenderer() = default;
};
