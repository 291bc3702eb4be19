/*
 * Copies one camera picture into a newly allocated host frame. The picture's size is checked
 * first, then a frame of the matching pixel format is allocated, the planes inside the camera's
 * single buffer are located and the image is copied. Colour properties and the picture's time go
 * on last.
 */
#include "VxCameraFrameToHostFrame_p.h"

#include "SVxImagePosition.h"
#include "VxImageRowOperations.h"
#include "VxPixelFormat.h"
#include "VxVideoFrameProperties.h"

namespace {

int pixelFormatOf(EVxCameraPixelLayout layout)
{
    switch (layout) {
    case EVxCameraPixelLayout::Nv12:
        return VxPixelFormatNV12;
    case EVxCameraPixelLayout::Yuv420:
        return VxPixelFormatYUV420P;
    default:
        // Every other layout is taken as packed YUYV, for which cameraPlanes fills the first plane
        // alone.
        return VxPixelFormatYUYV422;
    }
}

// The planes of the picture as the hardware layer lays them out.
SVxImagePlanes cameraPlanes(const SVxCameraFrame& picture)
{
    SVxImagePlanes planes;
    std::uint8_t* data = const_cast<std::uint8_t*>(picture.data);
    const int line = picture.lineSize;
    // Planes follow each other without a gap, so a line of 640 bytes and a height of 480 put the
    // second plane at byte 307200.
    const std::size_t lumaBytes = std::size_t(line) * std::size_t(picture.format.height);
    planes.data[0] = data;
    planes.lineSize[0] = line;
    if (picture.format.layout == EVxCameraPixelLayout::Nv12) {
        planes.data[1] = data + lumaBytes;
        planes.lineSize[1] = line;
    } else if (picture.format.layout == EVxCameraPixelLayout::Yuv420) {
        // Chroma rows round up for an odd height: a line of 640 and a height of 481 give 320 * 241
        // = 77120 bytes per chroma plane.
        const std::size_t chromaBytes = std::size_t(line / 2) * std::size_t((picture.format.height + 1) / 2);
        planes.data[1] = data + lumaBytes;
        planes.data[2] = data + lumaBytes + chromaBytes;
        planes.lineSize[1] = line / 2;
        planes.lineSize[2] = line / 2;
    }
    return planes;
}

} // namespace

CVxComPtr<IVxVideoFrame> VxCameraFrameToHostFrame(const SVxCameraFrame& picture, IVxVideoFrameAllocator* allocator)
{
    const SVxCameraFormat& format = picture.format;
    // This has to come before cameraPlanes, which computes its offsets from line size and height
    // without looking at the byte count.
    if (!picture.data || format.width <= 0 || format.height <= 0
        || picture.bytes < VxCameraFrameBytes(format, picture.lineSize))
        return nullptr;
    const int pixelFormat = pixelFormatOf(format.layout);
    IVxVideoFrame* made = nullptr;
    const SVxImagePosition position { std::uint32_t(format.width), std::uint32_t(format.height), 0, 0 };
    if (allocator->AllocateVideoFrame(pixelFormat, position, { 1, 1 }, { 1, 1 }, 0, &made) != VxResultSuccess)
        return nullptr;
    CVxComPtr<IVxVideoFrame> frame(made);
    SVxImagePlanes target;
    frame->GetHostPlanes(&target);
    const SVxImagePlanes source = cameraPlanes(picture);
    VxCopyImage(&source, &target, pixelFormat, format.width, format.height);
    frame->SetProperty(VxPropertyYuvColorMatrix, CVxVariant(1));
    frame->SetProperty(VxPropertyFullRangeYuv, CVxVariant(false));
    frame->SetStreamTime(picture.timeUs);
    return frame;
}
