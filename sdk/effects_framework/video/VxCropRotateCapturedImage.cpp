/*
 * Cuts a centred window out of a captured image in host memory and writes it, turned and mirrored,
 * into a newly allocated frame. VxFitSizeToAspect gives the size of the result, from which the
 * window's size and origin in the unturned image follow; windowAt moves the plane pointers there
 * and VxcTransformImage does the pixel work. *out is filled only after that succeeds, so on an
 * earlier return the smart pointer releases the frame.
 */
#include "VxCropRotateCapturedImage.h"

#include "CVxLightUnknown.h"
#include "IVxVideoFrameAllocator.h"
#include "VxFrameFitting.h"
#include "VxPixelFormat.h"
#include "VxcTransformImage.h"

#include <utility>

namespace {

bool isCapturedFormat(int format)
{
    return format == VxPixelFormatYUV420P || format == VxPixelFormatNV12 || format == VxPixelFormatNV21
        || format == VxPixelFormatRGBA || format == VxPixelFormatBGRA || format == VxPixelFormatYUV420P10LE;
}

// Bytes into a row of the plane at which pixel column x (even) starts.
int columnBytes(int format, int plane, int x)
{
    switch (format) {
    case VxPixelFormatRGBA:
    case VxPixelFormatBGRA:
        return 4 * x;
    // Chroma planes have half the columns at one byte each: column 10 starts at byte 10 in the
    // luma and byte 5 in the chroma.
    case VxPixelFormatYUV420P:
        return plane == 0 ? x : x / 2;
    // Samples take two bytes here, so column 10 starts at byte 20 in the luma, and its chroma
    // column 5 at byte 10.
    case VxPixelFormatYUV420P10LE:
        return plane == 0 ? 2 * x : x;
    default: // NV12, NV21: the interleaved chroma pairs start at the same byte as the luma
        return x;
    }
}

// VxOffsetImagePlanes handles the rows and the loop the columns. A null plane stays null instead
// of becoming a small bogus address.
SVxImagePlanes windowAt(const SVxImagePlanes& image, int format, int x, int y)
{
    SVxImagePlanes window;
    VxOffsetImagePlanes(&image, format, y, &window);
    for (int plane = 0; plane < VxPlaneCountOfPixelFormat(format); ++plane) {
        if (window.data[plane])
            window.data[plane] += columnBytes(format, plane, x);
    }
    return window;
}

} // namespace

void VxCropRotateCapturedImage(const SVxImagePlanes& image, int pixelFormat, int width, int height, int rotation,
    bool mirror, bool flip, const SVxRational& aspect, IVxVideoFrameAllocator* allocator, IVxVideoFrame** out)
{
    if (!out)
        return;
    *out = nullptr;
    if (!isCapturedFormat(pixelFormat) || !allocator || width <= 0 || height <= 0)
        return;
    const SVxFrameFormat fitted = VxFitSizeToAspect(std::uint32_t(width), std::uint32_t(height), rotation, aspect);
    IVxVideoFrame* made = nullptr;
    if (allocator->AllocateVideoFrame(pixelFormat, { fitted.width, fitted.height, 0, 0 }, { 1, 1 }, { 1, 1 }, 0, &made)
            < 0
        || !made)
        return;
    CVxComPtr<IVxVideoFrame> frame(made);
    SVxImagePlanes target;
    if (frame->GetHostPlanes(&target) < 0)
        return;

    const bool turned = rotation == 1 || rotation == 3;
    int windowWidth = int(fitted.width);
    int windowHeight = int(fitted.height);
    // The fitted size is that of the turned result, so a quarter turn swaps it back to measure the
    // source. For a 1920x1080 image, rotation 1 and aspect 4:5, the result is 1080x1350 and the
    // window 1350x1080.
    if (turned)
        std::swap(windowWidth, windowHeight);
    // Masking the lowest bit keeps the origin even, so that luma and subsampled chroma start at
    // the same place: (1920 - 1350) / 2 = 285 becomes 284.
    const int x = (width - windowWidth) / 2 & ~1;
    const int y = (height - windowHeight) / 2 & ~1;
    const SVxImagePlanes window = windowAt(image, pixelFormat, x, y);
    // A rotation outside 0 to 3 counts as unturned, in agreement with the fitted size, which swaps
    // sides only for 1 and 3.
    const int degrees = rotation >= 0 && rotation <= 3 ? 90 * rotation : 0;
    if (!VxcTransformImage(&window, pixelFormat, windowWidth, windowHeight, &target, mirror, flip, degrees))
        return;
    // The caller gets a reference of its own, as the smart pointer drops its one on return.
    frame->AddRef();
    *out = frame.get();
}
