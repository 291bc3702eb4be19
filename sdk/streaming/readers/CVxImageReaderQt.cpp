#include "CVxImageReaderQt_p.h"

#include "CVxMediaInput_p.h"
#include "CVxMessageLogger.h"
#include "CVxQImageVideoFrame.h"
#include "VxImageReading.h"
#include "VxVideoFrameProperties.h"

#include <algorithm>
#include <cstdint>

namespace {

int formatKindOfName(const CVxByteArray& name)
{
    if (name == "jpeg")
        return VxImageFormatJpeg;
    if (name == "png")
        return VxImageFormatPng;
    if (name == "tiff")
        return VxImageFormatTiff;
    if (name == "tga")
        return VxImageFormatTga;
    if (name == "bmp")
        return VxImageFormatBmp;
    return VxImageFormatUnknown;
}

} // namespace

int CVxImageReaderQt::detectInfo(const CVxString& path)
{
    SVxImageInfo info;
    if (imageBytes().isEmpty())
        VxDetectImageInfoFromFile(VxStripFileScheme(path), &info);
    else
        VxDetectImageInfoFromData(imageBytes(), &info);
    if (info.formatName.isEmpty()) {
        CVxMessageLogger().error() << "Failed to detect information from image file: " << path;
        return VxImageReadNoInformation;
    }
    if (info.width < 1 || info.height < 1) {
        CVxMessageLogger().error() << "Invalid size of image file: " << path;
        return VxImageReadUnusable;
    }
    if (VxDecodedImageSize(info, path).isEmpty())
        return VxImageReadUnusable;
    setImageInfo(info.width, info.height, info.displayRotation);
    const int kind = formatKindOfName(info.formatName);
    if (kind != VxImageFormatUnknown)
        setFormatKind(kind);
    return 0;
}

// The centre of the image with the requested shape, at full resolution as far as the pixel limit
// allows.
QImage CVxImageReaderQt::decodeCentreCrop(const SVxVideoSize& requested, SVxRect* crop) const
{
    const std::int64_t w = width();
    const std::int64_t h = height();
    const bool sized = requested.width > 0 && requested.height > 0;
    const std::int64_t shapeWidth = sized ? requested.width : w;
    const std::int64_t shapeHeight = sized ? requested.height : h;
    *crop = { 0, 0, int(w), int(h) };
    if (w * shapeHeight > h * shapeWidth) {
        const int cropWidth = int(std::max<std::int64_t>(1, h * shapeWidth / shapeHeight));
        crop->left = int((w - cropWidth) / 2);
        crop->right = crop->left + cropWidth;
    } else {
        const int cropHeight = int(std::max<std::int64_t>(1, w * shapeHeight / shapeWidth));
        crop->top = int((h - cropHeight) / 2);
        crop->bottom = crop->top + cropHeight;
    }
    const SVxImageRegion region = { crop->left, crop->top, crop->right - 1, crop->bottom - 1 };
    if (!imageBytes().isEmpty())
        return VxReadImageRegionFromData(imageBytes(), region);
    return VxReadImageRegionFromFile(VxStripFileScheme(path()), region);
}

QImage CVxImageReaderQt::decodeScaled(const SVxVideoSize& target) const
{
    const QSize size = target.width > 0 && target.height > 0 ? QSize(target.width, target.height) : QSize();
    if (!imageBytes().isEmpty())
        return VxReadImageFromData(imageBytes(), false, size, VxImageScaleCover);
    return VxReadImageFromFile(VxStripFileScheme(path()), false, size, VxImageScaleCover);
}

int CVxImageReaderQt::decodeImage(const SVxImageDecodeParameters& parameters, IVxVideoFrame** out)
{
    SVxRect crop = {};
    const QImage image
        = parameters.large ? decodeCentreCrop(parameters.requested, &crop) : decodeScaled(parameters.target);
    if (image.isNull())
        return VxImageReadUnusable;
    VxCreateQImageVideoFrame(image, orientation(), out);
    if (!*out)
        return VxImageReadFailed;
    if (parameters.large) {
        (*out)->SetProperty(VxPropertySubImage, CVxVariant(true));
        (*out)->SetProperty(VxPropertySubImageRect, CVxVariant(crop));
    }
    return 0;
}
