#pragma once

#include "SVxInputGeometry.h"
#include "VxResult.h"

#include <cstdint>

class IVxEffectContext;
class IVxEffectSettings;
class IVxVideoEffect;
class IVxVideoFrame;

// Flags of RenderVideoEffect's dispatch word.
enum EVxDispatchFlag : std::uint32_t {
    // The output geometry comes from the effect (or the inputs), not the default.
    VxDispatchDeriveGeometry = 0x1,
    // Keep the default geometry even with VxDispatchDeriveGeometry.
    VxDispatchKeepDefaultGeometry = 0x2,
    // With VxDispatchDeriveGeometry alone: the output covers every input.
    VxDispatchUnionOfInputs = 0x4,
};

// The render flag RenderVideoEffect adds when the geometry is derived.
inline constexpr std::int32_t kVxRenderFlagDerivedGeometry = 0x20000000;

// At most this many inputs per render.
inline constexpr std::uint32_t kVxMaxEffectInputs = 128;

// Renders any effect on any frames, on the thread of the effect's resource manager with its QELA
// context current: a pass-through hands the chosen input on; otherwise the output geometry is
// decided (derived outputs larger than the default's area, at most 3840 x 2160, are reduced through
// the proxy scale), the inputs are brought to the geometry, memory and pixel format the effect
// takes, and the effect renders into a new frame of its manager's allocator. A failed render is
// reported with its code; VxResultNoGpuContext when a GPU effect's thread has no GPU frames.
VxResult RenderVideoEffect(IVxVideoEffect* effect, IVxVideoFrame* const* inputs, std::uint32_t count,
    IVxEffectSettings* settings, IVxEffectContext* context, std::int32_t renderFlags,
    const SVxDefaultGeometry* defaultGeometry, std::uint32_t dispatchFlags, IVxVideoFrame** out);

// The same into the caller's frame, whose geometry and rotation the inputs are brought to; a
// pass-through input of exactly that geometry is copied. defaultGeometry must be given.
VxResult RenderVideoEffectToFrame(IVxVideoEffect* effect, IVxVideoFrame* const* inputs, std::uint32_t count,
    IVxEffectSettings* settings, IVxEffectContext* context, std::int32_t renderFlags,
    const SVxDefaultGeometry* defaultGeometry, IVxVideoFrame* output);
