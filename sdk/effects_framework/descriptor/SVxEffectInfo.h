#pragma once

#include "CVxByteArray.h"

#include <cstdint>

// Bits of an effect's flag word (SVxEffectInfo::flags) for video effects.
enum EVxVideoEffectFlag : std::uint32_t {
    // Inputs and output are GPU frames; clear: host frames.
    VxVideoEffectGpu = 0x1,
    // Every render needs a settings object.
    VxVideoEffectNeedsSettings = 0x2,
    // The effect has contexts: CreateEffectContext is allowed and every render needs one.
    VxVideoEffectUsesContext = 0x4,
    // Null entries are allowed in the input array.
    VxVideoEffectAllowsNullInputs = 0x8,
    // The effect may be created without a resource manager.
    VxVideoEffectNoResourceManager = 0x10,
    // Inputs are brought to the output's image position; checked at render time unless
    // VxVideoEffectSkipPositionCheck is set too.
    VxVideoEffectMatchPosition = 0x20,
    VxVideoEffectMatchAspectRatio = 0x40,
    VxVideoEffectMatchProxyScale = 0x80,
    VxVideoEffectSkipPositionCheck = 0x100,
};

// Bits of an audio effect's flag word.
enum EVxAudioEffectFlag : std::uint32_t {
    VxAudioEffectNeedsSettings = 0x1,
    VxAudioEffectUsesContext = 0x2,
};

// An audio transition that declares this float parameter beside its progress moves its progress
// by that much from each frame to the next within a render, so that a crossfade ramps smoothly
// across the buffers it falls in instead of stepping at each one.
inline constexpr std::int32_t kVxAudioProgressStepParam = 200;

// An audio transition that declares this float parameter takes it for where its cut lies in its
// window, as a fraction of the window's length: strictly between 0 and 1, the outgoing sound fades
// out before the cut and the incoming fades in after it, for cuts where neither side has sound
// across the cut to crossfade with; elsewhere the two crossfade across the whole window.
inline constexpr std::int32_t kVxAudioCutParam = 201;

// What kind of effect a descriptor describes. Plain value.
struct SVxEffectInfo {
    // The internal name, the one the built-in registries know it by.
    CVxByteArray name;
    std::uint32_t flags = 0;
    std::int32_t minInputCount = 0;
    std::int32_t maxInputCount = 0;
    // The parameter that carries a transition's progress; 0 for effects without one.
    std::int32_t progressParamId = 0;
};
