#include "VxImageReading.h"

#include "CVxByteArrayIODevice.h"
#include "CVxFile.h"
#include "CVxFileIODevice.h"
#include "CVxMessageLogger.h"
#include "VxImagePixelLimit.h"

#include <QIODevice>
#include <QImageReader>
#include <QtDebug>

#include <algorithm>
#include <cmath>
#include <cstdint>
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

// Qt's GIF reader draws the first frame on the logical screen, widened and heightened to take the
// frame, even where it gives only the frame's extent as the image's size. The header is read past
// the handler, which is put back where it was.
QSize gifScreenOf(QImageReader& reader)
{
    QIODevice* device = reader.device();
    if (!device || device->isSequential())
        return QSize();
    const qint64 at = device->pos();
    const QByteArray header = device->seek(0) ? device->read(10) : QByteArray();
    device->seek(at);
    if (header.size() < 10)
        return QSize();
    const auto little16 = [&](int i) { return int(quint8(header[i])) | int(quint8(header[i + 1])) << 8; };
    return QSize(little16(6), little16(8));
}

std::uint64_t pixelsOf(int width, int height)
{
    return std::uint64_t(std::max(width, 0)) * std::uint64_t(std::max(height, 0));
}

// The largest size of the shape of size within pixels, never larger than size; a side that would
// fall below one pixel stays at one and the other takes the rest. Empty when pixels is 0.
QSize sizeWithin(const QSize& size, std::uint64_t pixels)
{
    const std::uint64_t width = std::uint64_t(size.width());
    const std::uint64_t height = std::uint64_t(size.height());
    if (width * height <= pixels)
        return size;
    if (pixels == 0)
        return QSize();
    const double scale = std::sqrt(double(pixels) / (double(width) * double(height)));
    std::uint64_t fittedWidth = std::uint64_t(double(width) * scale);
    std::uint64_t fittedHeight = std::uint64_t(double(height) * scale);
    if (fittedWidth < 1) {
        fittedWidth = 1;
        fittedHeight = std::min(height, pixels);
    } else if (fittedHeight < 1) {
        fittedHeight = 1;
        fittedWidth = std::min(width, pixels);
    } else {
        fittedWidth = std::min(fittedWidth, width);
        fittedHeight = std::min({ fittedHeight, height, pixels / fittedWidth });
    }
    return QSize(int(fittedWidth), int(fittedHeight));
}

// The declared size of an image about to be decoded and the size to decode it at: both empty when
// the declared size tells nothing or the image is refused, so that nothing is decoded.
struct SDecodeSizes {
    QSize declared;
    QSize decoded;
};

SDecodeSizes decodeSizesOf(QImageReader& reader)
{
    SVxImageInfo info;
    VxReadImageInfo(reader, &info);
    if (info.width < 1 || info.height < 1)
        return {};
    const QByteArray name = reader.fileName().toUtf8();
    const QSize decoded = VxDecodedImageSize(info, CVxString::fromUtf8(name.constData(), name.size()));
    if (decoded.isEmpty())
        return {};
    return { QSize(info.width, info.height), decoded };
}

// The part of rect inside an image of size declared, in the pixels of the image decoded at size
// decoded: the edges move outwards, so that the region stays whole.
QRect scaledRegion(const QRect& rect, const QSize& declared, const QSize& decoded)
{
    const QRect inside = rect.intersected(QRect(QPoint(0, 0), declared));
    const auto down = [](int edge, int to, int from) { return int(std::int64_t(edge) * to / from); };
    const auto up = [](int edge, int to, int from) { return int((std::int64_t(edge) * to + from - 1) / from); };
    const int left = down(inside.left(), decoded.width(), declared.width());
    const int top = down(inside.top(), decoded.height(), declared.height());
    const int right = up(inside.right() + 1, decoded.width(), declared.width());
    const int bottom = up(inside.bottom() + 1, decoded.height(), declared.height());
    return QRect(left, top, right - left, bottom - top);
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
    outInfo->decodesReduced = reader.supportsOption(QImageIOHandler::ScaledSize);
    const QSize canvas = format == "gif" ? gifScreenOf(reader).expandedTo(size) : QSize();
    outInfo->canvasWidth = canvas.width();
    outInfo->canvasHeight = canvas.height();
}

QSize VxDecodedImageSize(const SVxImageInfo& info, const CVxString& source)
{
    const QSize size(info.width, info.height);
    const bool onCanvas = pixelsOf(info.canvasWidth, info.canvasHeight) > pixelsOf(info.width, info.height);
    const QSize declared = onCanvas ? QSize(info.canvasWidth, info.canvasHeight) : size;
    const std::uint64_t limit = VxLargestImagePixels();
    if (pixelsOf(declared.width(), declared.height()) <= limit)
        return size;
    const QSize reduced = info.decodesReduced && !onCanvas ? sizeWithin(size, limit) : QSize();
    if (reduced.isEmpty()) {
        CVxMessageLogger().error() << "Image size " << declared.width() << "x" << declared.height() << " is too large! "
                                   << source;
        return QSize();
    }
    CVxMessageLogger().info() << "Image size " << info.width << "x" << info.height << " is above "
                              << static_cast<unsigned long long>(limit) << " pixels, decoded at " << reduced.width()
                              << "x" << reduced.height() << ": " << source;
    return reduced;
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
    const SDecodeSizes sizes = decodeSizesOf(reader);
    if (sizes.decoded.isEmpty())
        return QImage();
    if (size.width() >= 1 && size.height() >= 1)
        reader.setScaledSize(decodeSizeOf(sizes.decoded, size, scaleMode));
    else if (sizes.decoded != sizes.declared)
        reader.setScaledSize(sizes.decoded);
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
    const SDecodeSizes sizes = decodeSizesOf(reader);
    if (sizes.decoded.isEmpty())
        return QImage();
    const QRect rect(region.left, region.top, region.right - region.left + 1, region.bottom - region.top + 1);
    if (!QRect(QPoint(0, 0), sizes.declared).contains(rect))
        qWarning("ROI is out of bound!");
    if (sizes.decoded == sizes.declared) {
        reader.setClipRect(rect);
        return reader.read();
    }
    // A clip of the full-size image would make some decoders decode all of it at full size first.
    const QRect scaled = scaledRegion(rect, sizes.declared, sizes.decoded);
    if (scaled.isEmpty())
        return QImage();
    reader.setScaledSize(sizes.decoded);
    reader.setScaledClipRect(scaled);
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
