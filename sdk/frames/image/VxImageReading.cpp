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

// Runs look on the reader's device from its first byte, past the handler, and puts the device back
// where it was; false, without looking, on a device that cannot seek.
bool lookAtFileStart(QImageReader& reader, const std::function<void(QIODevice&)>& look)
{
    QIODevice* device = reader.device();
    if (!device || device->isSequential())
        return false;
    const qint64 at = device->pos();
    if (device->seek(0))
        look(*device);
    device->seek(at);
    return true;
}

int little16(const QByteArray& bytes, int at)
{
    return int(quint8(bytes[at])) | int(quint8(bytes[at + 1])) << 8;
}

int big16(const QByteArray& bytes, int at)
{
    return int(quint8(bytes[at])) << 8 | int(quint8(bytes[at + 1]));
}

// Qt's GIF reader draws the first frame on the logical screen, widened and heightened to take the
// frame, even where it gives only the frame's extent as the image's size.
QSize gifScreenOf(QImageReader& reader)
{
    QByteArray header;
    lookAtFileStart(reader, [&](QIODevice& device) { header = device.read(10); });
    if (header.size() < 10)
        return QSize();
    return QSize(little16(header, 6), little16(header, 8));
}

// Qt's PNG reader reads a smaller picture row by row only for 8-bit RGB, RGBA and grey with alpha
// that is not interlaced; every other PNG it decodes whole first (measured: a 20000 x 20000 grey
// PNG read at 2000 x 2000 takes 1.9 GB, an RGB one 34 MB).
EVxReducedDecode pngReducedDecode(QIODevice& device)
{
    const QByteArray header = device.read(29);
    if (header.size() < 29 || header.mid(12, 4) != "IHDR")
        return EVxReducedDecode::None;
    const int depth = quint8(header[24]);
    const int colourType = quint8(header[25]);
    const bool interlaced = header[28] != 0;
    const bool streamed = depth == 8 && (colourType == 2 || colourType == 4 || colourType == 6) && !interlaced;
    return streamed ? EVxReducedDecode::Streamed : EVxReducedDecode::WholeHeld;
}

// The segments looked through for the first scan: ICC profiles and other application data come in
// many of them.
constexpr int kJpegSegmentsLooked = 512;

bool isJpegFrameMarker(int marker)
{
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// libjpeg decodes a sequential JPEG whose first scan holds every component straight into the
// smaller picture, an eighth of the sides at the most; a progressive one, or one of several scans,
// needs the coefficients of the whole image first (a 12000 x 12000 progressive JPEG read at
// 1000 x 1000 takes 436 MB, a sequential one 28 MB).
EVxReducedDecode jpegReducedDecode(QIODevice& device)
{
    if (device.read(2) != QByteArray("\xFF\xD8", 2))
        return EVxReducedDecode::None;
    int frame = 0;
    int frameComponents = 0;
    for (int segment = 0; segment < kJpegSegmentsLooked; ++segment) {
        const QByteArray marker = device.read(2);
        if (marker.size() < 2 || quint8(marker[0]) != 0xFF)
            return EVxReducedDecode::None;
        const int code = quint8(marker[1]);
        if (code == 0xFF) {
            device.seek(device.pos() - 1); // a fill byte
            continue;
        }
        if (code == 0x01 || (code >= 0xD0 && code <= 0xD7))
            continue;
        const QByteArray length = device.read(2);
        if (code == 0xD9 || length.size() < 2 || big16(length, 0) < 2)
            return EVxReducedDecode::None;
        const qint64 next = device.pos() + big16(length, 0) - 2;
        if (code == 0xDA) {
            const QByteArray scan = device.read(1);
            const bool sequential = frame == 0xC0 || frame == 0xC1 || frame == 0xC9;
            const bool progressive = frame == 0xC2 || frame == 0xCA;
            if (scan.size() == 1 && sequential && quint8(scan[0]) == frameComponents)
                return EVxReducedDecode::Streamed;
            return sequential || progressive ? EVxReducedDecode::WholeHeld : EVxReducedDecode::None;
        }
        if (isJpegFrameMarker(code)) {
            const QByteArray parameters = device.read(6);
            if (parameters.size() < 6)
                return EVxReducedDecode::None;
            frame = code;
            frameComponents = quint8(parameters[5]);
        }
        if (!device.seek(next))
            return EVxReducedDecode::None;
    }
    return EVxReducedDecode::None;
}

// How many times the pixel limit an image may declare to be read smaller: a streaming decoder
// reads the whole file for each read (a limit of 4 times smaller each way keeps one read of the
// largest within seconds); one that holds the whole image holds up to 8 times the largest picture
// the limit allows, so that a picture of 16000 x 16000 of any kind still reads (at about 1 GB).
constexpr std::uint64_t kStreamedDecodeFactor = 16;
constexpr std::uint64_t kWholeHeldDecodeFactor = 8;

EVxReducedDecode reducedDecodeOf(QImageReader& reader, const QByteArray& format)
{
    if (format == "svg" || format == "svgz")
        return EVxReducedDecode::Streamed;
    EVxReducedDecode found = EVxReducedDecode::None;
    if (format == "png")
        lookAtFileStart(reader, [&](QIODevice& device) { found = pngReducedDecode(device); });
    else if (format == "jpeg" || format == "jpg")
        lookAtFileStart(reader, [&](QIODevice& device) { found = jpegReducedDecode(device); });
    return found;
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
    outInfo->reducedDecode
        = reader.supportsOption(QImageIOHandler::ScaledSize) ? reducedDecodeOf(reader, format) : EVxReducedDecode::None;
    const QSize canvas = format == "gif" ? gifScreenOf(reader).expandedTo(size) : QSize();
    outInfo->canvasWidth = canvas.width();
    outInfo->canvasHeight = canvas.height();
}

std::uint64_t VxLargestDeclaredImagePixels(const SVxImageInfo& info)
{
    const std::uint64_t limit = VxLargestImagePixels();
    // A decoder that draws on a canvas allocates all of it, whatever it is asked for.
    if (pixelsOf(info.canvasWidth, info.canvasHeight) > pixelsOf(info.width, info.height))
        return limit;
    switch (info.reducedDecode) {
    case EVxReducedDecode::Streamed:
        return limit * kStreamedDecodeFactor;
    case EVxReducedDecode::WholeHeld:
        return limit * kWholeHeldDecodeFactor;
    case EVxReducedDecode::None:
        break;
    }
    return limit;
}

QSize VxDecodedImageSize(const SVxImageInfo& info, const CVxString& source)
{
    const QSize size(info.width, info.height);
    const bool onCanvas = pixelsOf(info.canvasWidth, info.canvasHeight) > pixelsOf(info.width, info.height);
    const QSize declared = onCanvas ? QSize(info.canvasWidth, info.canvasHeight) : size;
    const std::uint64_t limit = VxLargestImagePixels();
    const std::uint64_t declaredPixels = pixelsOf(declared.width(), declared.height());
    if (declaredPixels <= limit)
        return size;
    const QSize reduced = declaredPixels <= VxLargestDeclaredImagePixels(info) ? sizeWithin(size, limit) : QSize();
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
