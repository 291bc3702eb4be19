#pragma once

#include "SVxImagePosition.h"
#include "SVxRational.h"
#include "SVxRect.h"
#include "SVxStoryboardResourceFolder.h"

#include <array>
#include <cstdint>

class CQelContext;
class IVxVideoFrame;

// The scratch of one render of the 3D storyboard: what the frame's evaluation found and every pass
// reads. Built on the stack of the render call and private to it.
struct SVxStoryboard3DRenderState {
    // Entries 0 to 31 are the inputs by index, entry 32 the output.
    static constexpr std::size_t kOutputEntry = 32;
    static constexpr std::size_t kEntryCount = 33;

    // A realtime use still preloads: input 0 is drawn alone.
    bool passThrough = false;
    // The render is a transition's (render-flag value 0x40000000).
    bool transition = false;
    std::int32_t renderFlags = 0;
    std::array<SVxImagePosition, kEntryCount> imagePositions {};
    std::array<SVxRational, kEntryCount> pixelAspectRatios;
    std::array<SVxRational, kEntryCount> proxyScales;
    std::array<SVxRectF, kEntryCount> imageRects {};
    // The output is a half-float GPU frame.
    bool hdrOutput = false;
    std::int32_t outputPixelFormat = 0;
    SVxStoryboardResourceFolder resourceFolder;
    float sceneHeight = 0;
    bool depthTest = false;
    bool multisample = false;
    // The settings' gain for SDR pictures drawn into a half-float output.
    float sdrGain = 1.0f;
    CQelContext* gpuContext = nullptr;
    IVxVideoFrame* const* inputs = nullptr;
    std::uint32_t inputCount = 0;

    SVxStoryboard3DRenderState();
};
