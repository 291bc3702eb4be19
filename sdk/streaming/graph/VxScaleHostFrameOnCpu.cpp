#include "VxScaleHostFrameOnCpu.h"

#include "CVxAlignedBuffer.h"
#include "CVxHostVideoFrameWrapper.h"
#include "CVxSourceVideoFrameDesc.h"
#include "QelSoftwareRenderer.h"
#include "SVxImagePlanes.h"
#include "SVxImagePosition.h"
#include "VxFrameColorProperties.h"
#include "VxFrameHdrProperties.h"
#include "VxPixelFormat.h"
#include "VxUploadHostVideoFrame.h"
#include "VxUprightVideoFrame.h"
#include "VxcScaleImage.h"

#include <cmath>
#include <cstdint>

namespace {

constexpr int kBufferAlignment = 64;
constexpr int kLineAlignment = 64;
// The placement's own bound for a shape that needs no bars.
constexpr double kSameAspect = 0.001;
// Bilinear taps keep their detail down to half size; smaller fits go through mipmaps.
constexpr int kMostShrink = 2;

bool isFourTwoZero(int format)
{
    return format == VxPixelFormatYUV420P || format == VxPixelFormatNV12 || format == VxPixelFormatNV21;
}

double displayAspect(double width, double height, const SVxRational& pixelAspect)
{
    return width * pixelAspect.num / (height * pixelAspect.den);
}

bool coversWholeOutput(const SVxRectF& visible)
{
    return visible.left == -1.0f && visible.top == 1.0f && visible.right == 1.0f && visible.bottom == -1.0f;
}

// The fit draws the frame over the whole output and nothing else.
bool onlyScales(const CVxSourceVideoFrameDesc& desc)
{
    const std::uint32_t needed = VxSourceFramePlace | VxSourceFramePlainFit | VxSourceFrameFreezeAnimation;
    return (desc.flags & needed) == needed && !desc.fitMode && !desc.hasPositioner && desc.placementMode != 2
        && desc.rotation == 0 && desc.opacity == 1.0f && coversWholeOutput(desc.visibleRect) && desc.referenceWidth <= 0
        && desc.referenceHeight <= 0;
}

// The drawn fit asks for a downscale of quality where the timeline's quality flag meets a large
// enough shrink, which the kernels do not give.
bool drawnWithDownscaleQuality(const SVxImagePosition& position, const SVxVideoResolution& output, bool quality)
{
    const double sourceArea = double(position.width) * double(position.height);
    const double outputArea = double(output.width) * double(output.height);
    return VxShrinkRenderFlags(0, quality, sourceArea, outputArea) != 0;
}

bool fitsExactly(IVxVideoFrame* frame, const SVxImagePosition& position, const SVxVideoResolution& output)
{
    SVxRational pixelAspect { 1, 1 };
    frame->GetPixelAspectRatio(&pixelAspect);
    if (pixelAspect.num <= 0 || pixelAspect.den <= 0 || output.pixelAspectRatio.num <= 0
        || output.pixelAspectRatio.den <= 0)
        return false;
    const double source = displayAspect(position.width, position.height, pixelAspect);
    const double target = displayAspect(output.width, output.height, output.pixelAspectRatio);
    return std::fabs(source - target) <= kSameAspect && output.width * kMostShrink >= int(position.width)
        && output.height * kMostShrink >= int(position.height);
}

} // namespace

CVxComPtr<IVxVideoFrame> VxScaleHostFrameOnCpu(
    IVxVideoFrame* frame, const SVxVideoResolution& output, const CVxSourceVideoFrameDesc& desc, bool quality)
{
    if (!frame || frame->GetMemoryLocation() != VxMemoryLocationHost || !onlyScales(desc) || !QelRendererIsSoftware()
        || IsHalfFloatUploadRequested(frame))
        return nullptr;
    const int format = frame->GetPixelFormat();
    SVxImagePosition position {};
    SVxImagePlanes source;
    if (!isFourTwoZero(format) || frame->GetDisplayRotation() != 0 || VxReadFrameHdrProperties(frame).transfer != 0
        || frame->GetImagePosition(&position) < 0 || position.centerX != 0 || position.centerY != 0
        || position.width == 0 || position.height == 0 || output.width <= 0 || output.height <= 0
        || !fitsExactly(frame, position, output) || drawnWithDownscaleQuality(position, output, quality)
        || frame->GetHostPlanes(&source) < 0)
        return nullptr;
    CVxAlignedBuffer buffer(kBufferAlignment, 1);
    const std::uint32_t size = VxImageBufferSize(format, output.width, output.height, kLineAlignment);
    if (size == 0 || !buffer.reserve(size))
        return nullptr;
    SVxImagePlanes target;
    VxFillImagePlanes(&target, buffer.data(), format, output.width, output.height, kLineAlignment);
    if (!VxcScaleImageDirect(
            &source, format, int(position.width), int(position.height), &target, output.width, output.height))
        return nullptr;
    CVxComPtr<IVxVideoFrame> scaled(new CVxHostVideoFrameWrapper(
        std::move(buffer), target, format, output.width, output.height, output.pixelAspectRatio, 0, output.proxyScale));
    VxCopyYuvColorSpace(frame, scaled.get());
    return scaled;
}
