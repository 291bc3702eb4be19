#pragma once

#include "SVxImagePlanes.h"
#include "VxPixelFormat.h"
#include "VxcScaleImage.h"
#include "VxcTransformImage.h"

// A frame scaled to width x height, then turned upright by degrees, into a detector's work images;
// the rotated pictures are height x width for 90 and 270. Buffer is any work image type with
// planes and setGeometry(format, width, height), which refuses a picture it cannot hold.
//
// A planar source (YUV420P, NV12, NV21) gives grey as the planar picture itself (its first plane is
// the luminance) and colour as RGBA. A packed source keeps its format in colour and gives grey as
// the first plane of an NV12 picture. Colour is always made for a packed source.
template <typename Buffer> struct SVxcConversionImages {
    Buffer& colour;
    Buffer& grey;
    Buffer& scratch;
};

inline bool VxcIsPackedDetectionFormat(int format)
{
    return format == VxPixelFormatARGB || format == VxPixelFormatRGBA || format == VxPixelFormatBGRA;
}

template <typename Buffer>
bool VxcScaleInto(VxcScaleContext* scaler, const SVxImagePlanes& source, int sourceFormat, int sourceWidth,
    int sourceHeight, Buffer& target, int targetFormat, int width, int height)
{
    return target.setGeometry(targetFormat, width, height)
        && VxcScaleImage(scaler, &source, sourceFormat, sourceWidth, sourceHeight, &target.planes, targetFormat, width,
            height, 0, 0);
}

// Scales the source into scratch, then turns it into target.
template <typename Buffer>
bool VxcScaleAndTurn(VxcScaleContext* scaler, const SVxImagePlanes& source, int format, int sourceWidth,
    int sourceHeight, Buffer& scratch, Buffer& target, int degrees, int width, int height)
{
    if (!VxcScaleInto(scaler, source, format, sourceWidth, sourceHeight, scratch, format, width, height))
        return false;
    const bool quarter = degrees == 90 || degrees == 270;
    return target.setGeometry(format, quarter ? height : width, quarter ? width : height)
        && VxcRotateImage(&scratch.planes, format, width, height, &target.planes, degrees);
}

template <typename Buffer>
bool VxcConvertRotateScale(VxcScaleContext* scaler, const SVxcConversionImages<Buffer>& images,
    const SVxImagePlanes& source, int sourceWidth, int sourceHeight, int format, int degrees, int width, int height,
    bool wantColour, bool wantGrey)
{
    if (!wantColour && !wantGrey)
        return true;
    const bool quarter = degrees == 90 || degrees == 270;
    const int rotatedWidth = quarter ? height : width;
    const int rotatedHeight = quarter ? width : height;
    if (!VxcIsPackedDetectionFormat(format)) {
        const bool upright = degrees == 0
            ? VxcScaleInto(scaler, source, format, sourceWidth, sourceHeight, images.grey, format, width, height)
            : VxcScaleAndTurn(
                scaler, source, format, sourceWidth, sourceHeight, images.scratch, images.grey, degrees, width, height);
        if (!upright || !wantColour)
            return upright;
        return VxcScaleInto(scaler, images.grey.planes, format, rotatedWidth, rotatedHeight, images.colour,
            VxPixelFormatRGBA, rotatedWidth, rotatedHeight);
    }
    const bool upright = degrees == 0
        ? VxcScaleInto(scaler, source, format, sourceWidth, sourceHeight, images.colour, format, width, height)
        : VxcScaleAndTurn(
            scaler, source, format, sourceWidth, sourceHeight, images.scratch, images.colour, degrees, width, height);
    if (!upright || !wantGrey)
        return upright;
    return VxcScaleInto(scaler, images.colour.planes, format, rotatedWidth, rotatedHeight, images.grey,
        VxPixelFormatNV12, rotatedWidth, rotatedHeight);
}
