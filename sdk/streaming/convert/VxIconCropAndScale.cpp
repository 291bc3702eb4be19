/*
 * Makes a thumbnail without an intermediate copy of the crop. The crop is computed from the
 * display aspects, the plane pointers of a local SVxImagePlanes are moved to its corner, and the
 * scaler reads from there with the frame's own line sizes and writes into the image's memory.
 */
#include "VxIconCropAndScale_p.h"

#include "VxFrameColorProperties.h"
#include "VxPixelFormat.h"

namespace {

struct SCrop {
    int x0;
    int y0;
    int width;
    int height;
};

double pixelAspectOf(IVxVideoFrame* frame)
{
    SVxRational ratio { 1, 1 };
    frame->GetPixelAspectRatio(&ratio);
    // A ratio without a positive value would divide by zero below.
    if (ratio.num <= 0 || ratio.den <= 0)
        return 1.0;
    return double(ratio.num) / ratio.den;
}

// Cuts either the sides or the top and bottom, never both. With square pixels, 1920x1080 for a
// square target gives a width of 1080 and an x0 of 420, lowered to 416; 1080x1920 gives a height
// of 1080 and a y0 of 420.
SCrop centredCrop(int width, int height, double pixelAspect, double targetAspect)
{
    SCrop crop { 0, 0, width, height };
    if (width * pixelAspect / height >= targetAspect) {
        crop.width = int(height * targetAspect / pixelAspect);
        crop.x0 = (width - crop.width) / 2;
    } else {
        crop.height = int(width * pixelAspect / targetAspect);
        crop.y0 = (height - crop.height) / 2;
    }
    // All values are rounded down, so the crop cannot reach past the picture. A side of 1 becomes
    // 0, which the caller rejects.
    crop.x0 &= ~15;
    crop.y0 &= ~1;
    crop.width &= ~1;
    crop.height &= ~1;
    return crop;
}

void offset(SVxImagePlanes* planes, int plane, int bytes)
{
    planes->data[plane] += bytes;
}

// Moves each plane's origin to the crop's corner; false for formats a thumbnail is not made from.
bool moveToCorner(int format, SVxImagePlanes* planes, int x0, int y0)
{
    // Steps by the line size and not the width, as lines may be padded.
    const auto row = [&](int plane, int y) { return y * planes->lineSize[plane]; };
    switch (format) {
    case VxPixelFormatYUV420P:
        offset(planes, 0, x0 + row(0, y0));
        // Chroma is halved both ways: an x0 of 416 moves these planes by 208 bytes, a y0 of 420 by
        // 210 lines. The rounding of the crop makes both halves exact.
        offset(planes, 1, x0 / 2 + row(1, y0 / 2));
        offset(planes, 2, x0 / 2 + row(2, y0 / 2));
        return true;
    case VxPixelFormatYUV422P:
        offset(planes, 0, x0 + row(0, y0));
        // 4:2:2 halves chroma only across, so y0 is used in full.
        offset(planes, 1, x0 / 2 + row(1, y0));
        offset(planes, 2, x0 / 2 + row(2, y0));
        return true;
    case VxPixelFormatYUYV422:
    case VxPixelFormatUYVY422:
        offset(planes, 0, 2 * x0 + row(0, y0));
        return true;
    case VxPixelFormatNV12:
    case VxPixelFormatNV21:
        offset(planes, 0, x0 + row(0, y0));
        // The two chroma samples are interleaved, two bytes for two pixels, so x0 counts as bytes
        // unhalved while the rows are halved.
        offset(planes, 1, x0 + row(1, y0 / 2));
        return true;
    case VxPixelFormatGRAY8:
        offset(planes, 0, x0 + row(0, y0));
        return true;
    case VxPixelFormatRGB24:
    case VxPixelFormatBGR24:
        offset(planes, 0, 3 * x0 + row(0, y0));
        return true;
    case VxPixelFormatARGB:
    case VxPixelFormatRGBA:
    case VxPixelFormatBGRA:
        offset(planes, 0, 4 * x0 + row(0, y0));
        return true;
    default:
        return false;
    }
}

} // namespace

bool VxIconCropAndScale(IVxVideoFrame* frame, QImage* image, VxcScaleContext* context)
{
    const int targetWidth = image->width();
    const int targetHeight = image->height();
    if (targetWidth % 2 != 0 || targetHeight % 2 != 0)
        return false;
    SVxImagePosition position {};
    if (frame->GetImagePosition(&position) != VxResultSuccess || position.width == 0 || position.height == 0)
        return false;
    const SCrop crop = centredCrop(
        int(position.width), int(position.height), pixelAspectOf(frame), double(targetWidth) / targetHeight);
    if (crop.width <= 0 || crop.height <= 0)
        return false;
    SVxImagePlanes source;
    if (frame->GetHostPlanes(&source) != VxResultSuccess || !source.data[0])
        return false;
    const int format = frame->GetPixelFormat();
    // Only the local pointers move; the frame itself is unchanged.
    if (!moveToCorner(format, &source, crop.x0, crop.y0))
        return false;
    int matrix = 0;
    int fullRange = 0;
    VxGetYuvColorSpace(frame, &matrix, &fullRange);
    SVxImagePlanes target;
    // RGBA is a single packed plane, so the first pointer and line size describe the whole target.
    target.data[0] = image->bits();
    target.lineSize[0] = image->bytesPerLine();
    return VxcScaleImage(context, &source, format, crop.width, crop.height, &target, VxPixelFormatRGBA, targetWidth,
        targetHeight, matrix, fullRange);
}
