#pragma once

#include "CVxLightUnknown.h"
#include "CVxMatrix4x4.h"
#include "IVxVideoFrame.h"
#include "IVxVideoFrameAllocator.h"
#include "SVxImagePosition.h"
#include "VxPixelFormat.h"

#include <cstdint>
#include <vector>

// One more reference to a frame the caller holds.
inline CVxComPtr<IVxVideoFrame> VxRetainFrame(IVxVideoFrame* frame)
{
    frame->AddRef();
    return CVxComPtr<IVxVideoFrame>(frame);
}

// One layer of a composite. Plain value.
struct SVxCompositorLayer {
    CVxComPtr<IVxVideoFrame> frame;
    std::int32_t mode = 0;
    float opacity = 1.0f;
    // The background entry, which clears the target it is drawn into.
    bool first = false;
};

// Consecutive layers drawn the same way: straight onto the target by the blender, or one blend
// shader draw per layer into a fresh frame. Plain value.
struct SVxCompositorBatch {
    std::vector<SVxCompositorLayer> layers;
    bool fixedFunction = true;
    bool lastShaderBatch = false;
    bool holdsBackground = false;
};

// What one render of the compositor works from: the output's geometry in display coordinates,
// the projection onto it, the batches, and where intermediate frames come from.
struct SVxCompositorState {
    SVxImagePosition position = {};
    SVxRational pixelAspectRatio = { 1, 1 };
    SVxRational proxyScale = { 1, 1 };
    SVxRectF displayRect = {};
    CVxMatrix4x4 mvp;
    std::int32_t pixelFormat = VxPixelFormatTextureRGBA8;
    int halfFloat = 0;
    // Half-float blend shaders scale colours by this around the blend.
    float normalFactor = 1.0f;
    float rgbGain = 1.0f;
    std::vector<SVxCompositorBatch> batches;
    bool hasShaderBatch = false;
    // The output frame is input 0.
    bool inPlace = false;
    CVxComPtr<IVxVideoFrameAllocator> allocator;
};
