#pragma once

#include "IVxVideoFrame.h"
#include "IVxVideoFrameAllocator.h"

#include <cstdint>

// The frame geometry clip frames are fitted into.
struct SVxTargetGeometry {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    SVxRational pixelAspectRatio = { 1, 1 };
    SVxRational proxyScale = { 1, 1 };
    // 1 asks for an RGBA16F result.
    std::int32_t halfFloat = 0;
};

// The geometry of a new frame: size, aspect ratio, proxy scale and display rotation.
struct SVxFrameFormat {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    SVxRational pixelAspectRatio = { 1, 1 };
    SVxRational proxyScale = { 1, 1 };
    int displayRotation = 0;
};

// How the streaming engine would have one clip frame fitted. Plain value.
struct SVxFitOptions {
    // Use fillOffset and fillAmount as they are.
    bool hasExplicitFill = false;
    // Never fill a frame whose aspect ratio is merely close to the target's.
    bool disableAmbiguousCrop = false;
    float fillOffset = 0.0f;
    float fillAmount = 0.0f;
    float opacity = 1.0f;
    float sdrToHdrRgbGain = 1.0f;
    // Horizontal mirror.
    bool mirror = false;
    // 1: the picture over a blurred, filled copy of itself; else over backgroundColor.
    std::int32_t backgroundMode = 0;
    float backgroundColor[4] = { 0.0f, 0.0f, 0.0f, 1.0f };
};

class IVxVideoEffectResourceManager;

// A GPU frame of the target geometry (in *out, one reference) showing the source fitted inside,
// filled or over a blurred copy, drawn through the manager's "gpu_resizer", "fast blur" and
// "gpu_compositor" into frames of the allocator. A source that already has the target's geometry
// comes back itself unless force, an opacity or a mirror asks for a drawing. The first failure of
// the manager, the allocator or a render is returned, with *out null.
VxResult FitVideoFrameToGeometry(IVxVideoFrame* source, const SVxTargetGeometry& target,
    IVxVideoEffectResourceManager* manager, IVxVideoFrameAllocator* allocator, bool force, const SVxFitOptions& options,
    IVxVideoFrame** out, bool highQuality);

// False when the frame already has the target's size, pixel aspect ratio and proxy scale and no
// display rotation. Otherwise true, with fill (when given) telling whether the display aspect
// ratios are so close that filling the target, cropping the difference, beats fitting inside it;
// disableAmbiguousCrop rules that out.
bool VxFrameNeedsFit(IVxVideoFrame* frame, const SVxTargetGeometry& target, bool disableAmbiguousCrop, bool* fill);

// The largest window of the aspect with even sides inside the size, turned by the rotation's
// quarter turns; square pixels, no rotation. A non-positive aspect keeps the size.
SVxFrameFormat VxFitSizeToAspect(std::uint32_t width, std::uint32_t height, int rotation, const SVxRational& aspect);
