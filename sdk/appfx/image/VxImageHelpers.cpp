/*
 * Thin wrappers that fix the options for reading, wrapping and saving images; the copy and save
 * functions also turn away empty input before they do any work.
 */
#include "VxImageHelpers.h"

#include "CVxImageCanvas.h"
#include "CVxQImageVideoFrame.h"
#include "VxImageReading.h"
#include "VxMakePath.h"

QImage loadImageFile(const CVxString& path)
{
    // The default QSize has no valid sides, so no scaling takes place and the cover mode has no
    // effect.
    return VxReadImageFromFile(path, true, QSize(), VxImageScaleCover);
}

QImage loadImageFileScaled(const CVxString& path, int width, int height)
{
    return VxReadImageFromFile(path, true, QSize(width, height), VxImageScaleCover);
}

QImage copyImageOfEntry(const CVxImageCanvas& entry)
{
    if (entry.isNull())
        return QImage();
    return entry.image();
}

void videoFrameFromQImage(const QImage& image, int value, IVxVideoFrame** out)
{
    VxCreateQImageVideoFrame(image, value, out);
}

bool saveImageToFile(const QImage& image, const CVxString& path, int quality)
{
    if (image.isNull() || path.isEmpty())
        return false;
    // The folder must exist before the write, because QImage::save does not create it.
    if (!VxMakePath(path))
        return false;
    const CVxByteArray name = path.toUtf8();
    return image.save(QString::fromUtf8(name.constData(), name.size()), nullptr, quality);
}
