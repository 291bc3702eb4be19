#include "VxImageReading.h"

#include "CVxByteArrayIODevice.h"
#include "CVxFile.h"
#include "CVxFileIODevice.h"

#include <QImageReader>
#include <QtDebug>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>

namespace {

// Runs use on a reader over the source; false when a resource file cannot be opened.
bool withReaderOfFile(const CVxString& path, const std::function<void(QImageReader&)>& use)
{
    if (!path.startsWith(CVxLatin1String(":/"))) {
        const CVxByteArray name = path.toUtf8();
        QImageReader reader(QString::fromUtf8(name.constData(), name.size()));
        use(reader);
        return true;
    }
    CVxFile file(path);
    if (!file.open(CVxIODevice::ReadOnly))
        return false;
    CVxFileIODevice device(&file);
    device.open(QIODevice::ReadOnly);
    QImageReader reader(&device);
    use(reader);
    return true;
}

void withReaderOfData(const CVxByteArray& data, const std::function<void(QImageReader&)>& use)
{
    CVxByteArrayIODevice device(data);
    device.open(QIODevice::ReadOnly);
    QImageReader reader(&device);
    use(reader);
}

QSize sourceSizeOf(QImageReader& reader)
{
    const QSize size = reader.size();
    return QSize(size.width(), std::abs(size.height()));
}

struct STransformation {
    int rotation;
    bool mirrored;
};

STransformation transformationOf(QImageIOHandler::Transformations transformation)
{
    switch (int(transformation)) {
    case QImageIOHandler::TransformationMirror:
        return { 0, true };
    case QImageIOHandler::TransformationFlip:
        return { 2, true };
    case QImageIOHandler::TransformationRotate180:
        return { 2, false };
    case QImageIOHandler::TransformationRotate90:
        return { 1, false };
    case QImageIOHandler::TransformationMirrorAndRotate90:
        return { 1, true };
    case QImageIOHandler::TransformationFlipAndRotate90:
        return { 3, true };
    case QImageIOHandler::TransformationRotate270:
        return { 3, false };
    default:
        return { 0, false };
    }
}

// Saturates: an extreme aspect ratio asks for more than an int holds, which no decode can give.
int roundHalfUp(double value)
{
    return static_cast<int>(std::min(std::floor(value + 0.5), double(std::numeric_limits<int>::max())));
}

QSize decodeSizeOf(const QSize& source, const QSize& requested, int scaleMode)
{
    if (scaleMode == VxImageScaleStretch)
        return requested;
    const double aspect = double(source.width()) / source.height();
    const bool wide = aspect >= double(requested.width()) / requested.height();
    const bool fitWidth = scaleMode == VxImageScaleFit ? wide : !wide;
    QSize size = requested;
    if (fitWidth)
        size.setHeight(roundHalfUp(requested.width() / aspect));
    else
        size.setWidth(roundHalfUp(requested.height() * aspect));
    return size;
}

bool isInverted(const SVxImageRegion& region)
{
    return region.right < region.left || region.bottom < region.top;
}

} // namespace

void VxReadImageInfo(QImageReader& reader, SVxImageInfo* outInfo)
{
    reader.setDecideFormatFromContent(true);
    const QSize size = sourceSizeOf(reader);
    const QByteArray format = reader.format();
    const STransformation transformation = transformationOf(reader.transformation());
    outInfo->formatName = CVxByteArray(format.constData(), format.size());
    outInfo->width = size.width();
    outInfo->height = size.height();
    outInfo->displayRotation = transformation.rotation;
    outInfo->mirrored = transformation.mirrored;
    outInfo->imageCount = std::max(reader.imageCount(), 0);
}

bool VxDetectImageInfoFromData(const CVxByteArray& data, SVxImageInfo* outInfo)
{
    if (data.isEmpty() || !outInfo)
        return false;
    withReaderOfData(data, [&](QImageReader& reader) { VxReadImageInfo(reader, outInfo); });
    return outInfo->width > 0 && outInfo->height > 0;
}

bool VxDetectImageInfoFromFile(const CVxString& path, SVxImageInfo* outInfo)
{
    if (path.isEmpty() || !outInfo)
        return false;
    if (!withReaderOfFile(path, [&](QImageReader& reader) { VxReadImageInfo(reader, outInfo); }))
        return false;
    return outInfo->width > 0 && outInfo->height > 0;
}

QImage VxReadScaledImage(QImageReader& reader, bool autoTransform, const QSize& size, int scaleMode)
{
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(autoTransform);
    const QSize source = sourceSizeOf(reader);
    if (source.width() < 1 || source.height() < 1)
        return QImage();
    if (size.width() >= 1 && size.height() >= 1)
        reader.setScaledSize(decodeSizeOf(source, size, scaleMode));
    return reader.read();
}

QImage VxReadImageFromData(const CVxByteArray& data, bool autoTransform, const QSize& size, int scaleMode)
{
    QImage image;
    if (data.isEmpty())
        return image;
    withReaderOfData(
        data, [&](QImageReader& reader) { image = VxReadScaledImage(reader, autoTransform, size, scaleMode); });
    return image;
}

QImage VxReadImageFromFile(const CVxString& path, bool autoTransform, const QSize& size, int scaleMode)
{
    QImage image;
    if (path.isEmpty())
        return image;
    withReaderOfFile(
        path, [&](QImageReader& reader) { image = VxReadScaledImage(reader, autoTransform, size, scaleMode); });
    return image;
}

QImage VxReadImageRegion(QImageReader& reader, const SVxImageRegion& region)
{
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(false);
    const QSize size = sourceSizeOf(reader);
    if (size.width() < 1 || size.height() < 1)
        return QImage();
    const QRect rect(region.left, region.top, region.right - region.left + 1, region.bottom - region.top + 1);
    if (!QRect(QPoint(0, 0), size).contains(rect))
        qWarning("ROI is out of bound!");
    reader.setClipRect(rect);
    return reader.read();
}

QImage VxReadImageRegionFromData(const CVxByteArray& data, const SVxImageRegion& region)
{
    QImage image;
    if (data.isEmpty() || isInverted(region))
        return image;
    withReaderOfData(data, [&](QImageReader& reader) { image = VxReadImageRegion(reader, region); });
    return image;
}

QImage VxReadImageRegionFromFile(const CVxString& path, const SVxImageRegion& region)
{
    QImage image;
    if (path.isEmpty() || isInverted(region))
        return image;
    withReaderOfFile(path, [&](QImageReader& reader) { image = VxReadImageRegion(reader, region); });
    return image;
}
