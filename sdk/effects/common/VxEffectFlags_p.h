#pragma once

#include "SVxEffectInfo.h"

// The flag word most GPU effects share: GPU frames, settings required, and every input brought to
// the output's image position, pixel aspect ratio and proxy scale.
inline constexpr std::uint32_t kVxCommonGpuEffectFlags = VxVideoEffectGpu | VxVideoEffectNeedsSettings
    | VxVideoEffectMatchPosition | VxVideoEffectMatchAspectRatio | VxVideoEffectMatchProxyScale;
