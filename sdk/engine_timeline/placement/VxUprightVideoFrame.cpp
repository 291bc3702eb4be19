/*
 * Produces an unrotated frame by passing an unturned one straight through or by having the GPU
 * resizer draw a turned one into a newly allocated frame. The allocated frame's size comes from
 * the image position, the pixel aspect ratio and the rotation. Each failing step returns early and
 * leaves *out at the null set on entry.
 */
#include "VxUprightVideoFrame.h"

#include "CVxLightUnknown.h"
#include "IVxVideoEffect.h"
#include "IVxVideoEffectResourceManager.h"
#include "IVxVideoFrameAllocator.h"
#include "VxPixelFormat.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int VxRenderDownscaleQuality = 2;

double positionArea(const SVxImagePosition& position)
{
    return double(position.width) * double(position.height);
}

// A quarter turn swaps the sides, each measured in the other's pixels.
SVxImagePosition uprightPosition(const SVxImagePosition& position, const SVxRational& par, int rotation)
{
    SVxImagePosition upright { position.width, position.height, 0, 0 };
    if (rotation != 1 && rotation != 3)
        return upright;
    const double aspect = double(par.num) / double(par.den);
    // A 1920x1080 image with a 4:3 pixel aspect becomes 810 wide (1080 / 1.333) and 2560 high
    // (1920 * 1.333). Adding 0.5 before floor rounds to nearest, and the minimum of 1 prevents an
    // empty side.
    upright.width = unsigned(std::max(1.0, std::floor(double(position.height) / aspect + 0.5)));
    upright.height = unsigned(std::max(1.0, std::floor(double(position.width) * aspect + 0.5)));
    return upright;
}

} // namespace

int VxShrinkRenderFlags(int base, bool quality, double inputArea, double outputArea)
{
    // With base 1, an input of 900 and an output of 300 give 3; an output of 301 gives 903 > 900
    // and leaves 1.
    if (quality && outputArea * 3.0 <= inputArea)
        return base | VxRenderDownscaleQuality;
    return base;
}

void VxUprightVideoFrame(IVxVideoFrame* frame, IVxVideoEffectResourceManager* manager,
    IVxVideoFrameAllocator* allocator, IVxVideoFrame** out, bool quality)
{
    *out = nullptr;
    const int rotation = frame->GetDisplayRotation();
    if (rotation == 0) {
        // The caller releases *out either way, so a passed-through frame needs a reference of its
        // own.
        frame->AddRef();
        *out = frame;
        return;
    }
    SVxImagePosition position {};
    SVxRational par { 1, 1 };
    SVxRational proxy { 1, 1 };
    frame->GetImagePosition(&position);
    frame->GetPixelAspectRatio(&par);
    frame->GetProxyScale(&proxy);
    const SVxImagePosition upright = uprightPosition(position, par, rotation);
    // Half-float input keeps its format; other formats are drawn into RGBA8.
    const int format = frame->GetPixelFormat() == VxPixelFormatTextureRGBA16F ? VxPixelFormatTextureRGBA16F
                                                                              : VxPixelFormatTextureRGBA8;
    IVxVideoFrame* made = nullptr;
    if (allocator->AllocateVideoFrame(format, upright, par, proxy, 0, &made) != VxResultSuccess || !made)
        return;
    const CVxComPtr<IVxVideoFrame> output(made);
    IVxVideoEffect* effect = nullptr;
    if (manager->GetGpuResizer(&effect) != VxResultSuccess || !effect)
        return;
    const CVxComPtr<IVxVideoEffect> resizer(effect);
    const int flags = VxShrinkRenderFlags(1, quality, positionArea(position), positionArea(upright));
    if (resizer->Render(&frame, 1, output.get(), nullptr, nullptr, flags) != VxResultSuccess)
        return;
    // The local pointer drops its reference on return, so the caller's is added first.
    output->AddRef();
    *out = output.get();
}
