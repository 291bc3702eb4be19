/*
 * Brings a GPU frame's picture into host memory in one or two passes. The GPU copier writes either
 * the destination itself or an intermediate host frame, and in the second case the host copier
 * then converts the intermediate into the destination. Colour settings travel as frame properties,
 * so they have to be on the frame that the GPU copier writes before it renders. The entry point
 * that creates a frame builds on the one that fills an existing frame.
 */
#include "VxDownloadVideoFrame.h"

#include "CVxByteArray.h"
#include "IVxVideoEffect.h"
#include "IVxVideoEffectResourceManager.h"
#include "SVxFrameGeometry.h"
#include "VxFrameColorProperties.h"
#include "VxPixelFormat.h"
#include "VxPixelFormatTraits.h"

namespace {

constexpr int kHdrInfoBytes = 12;

// The format the read-back writes for a host format: the format itself where it can, else one that
// "host_copier" turns into it.
int readBackFormat(int format)
{
    switch (format) {
    case VxPixelFormatYUV420P:
    case VxPixelFormatYUYV422:
    case VxPixelFormatYUV422P:
    case VxPixelFormatYUVA420P:
    case VxPixelFormatYUV420P10LE:
    case VxPixelFormatYUV422P10LE:
    case VxPixelFormatP010LE:
    case VxPixelFormatRGBA:
    case VxPixelFormatBGRA:
        return format;
    // NV12 and NV21 store chroma for every second line and YUYV422 for each line, so the detour
    // drops no chroma ahead of the host conversion.
    case VxPixelFormatNV12:
    case VxPixelFormatNV21:
        return VxPixelFormatYUYV422;
    case VxPixelFormatRGB24:
        return VxPixelFormatRGBA;
    case VxPixelFormatBGR24:
        return VxPixelFormatBGRA;
    default:
        return VxPixelFormatYUV420P;
    }
}

// Leaves out the image centre, unlike VxSameFrameGeometry: a host frame of equal size that lies
// elsewhere can still receive the pixels.
bool geometryMatches(IVxVideoFrame* gpu, IVxVideoFrame* host)
{
    const SVxFrameGeometry a = VxFrameGeometryOf(gpu);
    const SVxFrameGeometry b = VxFrameGeometryOf(host);
    return a.position.width == b.position.width && a.position.height == b.position.height
        && VxRationalEquals(a.pixelAspectRatio, b.pixelAspectRatio) && VxRationalEquals(a.proxyScale, b.proxyScale)
        && a.displayRotation == b.displayRotation;
}

// The destination itself, or a new host frame of the read-back format with its geometry.
VxResult intermediateFor(IVxVideoFrame* host, IVxVideoEffectResourceManager* manager, CVxComPtr<IVxVideoFrame>* out)
{
    const int format = host->GetPixelFormat();
    const int readBack = readBackFormat(format);
    if (readBack == format) {
        // Handing back the destination itself is also the signal for a single pass, as
        // CopyGpuFrameToHostFrame compares the two pointers after the read-back.
        out->reset(host);
        host->AddRef();
        return VxResultSuccess;
    }
    const VxResult result = VxAllocateHostFrame(manager, readBack, VxFrameGeometryOf(host), out);
    if (result < 0)
        return result;
    // The intermediate needs the destination's YUV colour space before the copier writes it, or
    // the two passes could work with different matrices.
    VxCopyYuvColorSpace(host, out->get());
    return VxResultSuccess;
}

} // namespace

VxResult CopyGpuFrameToHostFrame(IVxVideoFrame* gpu, IVxVideoEffectResourceManager* manager, std::int32_t transfer,
    const float* hdrInfo, IVxVideoFrame* host)
{
    if (!gpu || !manager || !host)
        return VxResultNullPointer;
    if (gpu->GetMemoryLocation() != VxMemoryLocationGpu || host->GetMemoryLocation() != VxMemoryLocationHost
        || !geometryMatches(gpu, host))
        return VxResultInvalidArgument;
    CVxComPtr<IVxVideoFrame> intermediate;
    VxResult result = intermediateFor(host, manager, &intermediate);
    if (result < 0)
        return result;
    // The copier is rendered without settings, so the transfer and the HDR record reach it only as
    // properties of its output. A transfer of 0 leaves the property as it was.
    if (transfer != 0)
        intermediate->SetProperty(kVxColorTransferKey, CVxVariant(int(transfer)));
    if (hdrInfo) {
        intermediate->SetProperty(
            kVxHdrInfoKey, CVxVariant(CVxByteArray(reinterpret_cast<const char*>(hdrInfo), kHdrInfoBytes)));
    }

    CVxComPtr<IVxVideoEffect> copier;
    result = VxTakeFromManager(manager, &IVxVideoEffectResourceManager::GetHostGpuCopier, &copier);
    if (result < 0)
        return result;
    result = VxRenderInternalEffect(copier.get(), &gpu, 1, intermediate.get());
    // With a single pass the picture is already in the destination, and converting it would mean
    // copying the frame onto itself.
    if (result < 0 || intermediate.get() == host)
        return result;

    result = VxConvertOnHost(manager, intermediate.get(), host);
    if (result < 0)
        return result;
    // The HDR record was put on the intermediate, so after a second pass it is carried over here;
    // an empty one leaves the destination's property alone.
    const CVxVariant info = intermediate->GetProperty(kVxHdrInfoKey);
    if (!info.toByteArray().isEmpty())
        host->SetProperty(kVxHdrInfoKey, info);
    return VxResultSuccess;
}

VxResult DownloadVideoFrame(IVxVideoFrame* gpu, IVxVideoEffectResourceManager* manager, std::int32_t pixelFormat,
    std::int32_t yuvMatrix, std::int32_t transfer, const float* hdrInfo, IVxVideoFrame** out)
{
    if (!out)
        return VxResultNullPointer;
    *out = nullptr;
    if (!gpu || !manager)
        return VxResultNullPointer;
    CVxComPtr<IVxVideoFrame> host;
    VxResult result = VxAllocateHostFrame(manager, pixelFormat, VxFrameGeometryOf(gpu), &host);
    if (result < 0)
        return result;
    // Set before the copy starts, because an intermediate frame takes its colour space from this
    // one.
    if (VxIsYuvPixelFormat(pixelFormat))
        host->SetProperty(kVxYuvColorMatrixKey, CVxVariant(int(yuvMatrix)));
    result = CopyGpuFrameToHostFrame(gpu, manager, transfer, hdrInfo, host.get());
    if (result < 0)
        return result;
    // The caller receives the frame only after the copy succeeded; on an earlier return *out stays
    // null and the holder releases the frame.
    VxHandOutFrame(host, out);
    return VxResultSuccess;
}

VxResult ConvertVideoFrameFormat(
    IVxVideoFrame* gpu, IVxVideoEffectResourceManager* manager, std::int32_t pixelFormat, IVxVideoFrame** out)
{
    return DownloadVideoFrame(gpu, manager, pixelFormat, 0, 0, nullptr, out);
}
