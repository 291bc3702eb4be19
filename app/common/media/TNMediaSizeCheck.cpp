#include "TNMediaSizeCheck.h"

#include "CVxString.h"
#include "VxFFMpegStreams.h"
#include "VxImageReading.h"

#include <QCoreApplication>

#include <cmath>
#include <cstdint>

namespace {

std::uint64_t pixelsIn(const QSize& size)
{
    return std::uint64_t(std::max(size.width(), 0)) * std::uint64_t(std::max(size.height(), 0));
}

// The largest size of the shape within the pixels, each side at least 1.
QSize shapeWithin(const QSize& shape, std::uint64_t pixels)
{
    const double scale = std::sqrt(double(pixels) / double(pixelsIn(shape)));
    return QSize(std::max(1, int(shape.width() * scale)), std::max(1, int(shape.height() * scale)));
}

QString sizeCheckText(const char* source)
{
    return QCoreApplication::translate("TNMediaSizeCheck", source);
}

} // namespace

STNMediaSize pictureSizeOf(const QString& path)
{
    STNMediaSize size;
    SVxImageInfo info;
    if (!VxDetectImageInfoFromFile(CVxString::fromQString(path), &info))
        return size;
    const QSize own(info.width, info.height);
    const QSize canvas(info.canvasWidth, info.canvasHeight);
    size.declared = pixelsIn(canvas) > pixelsIn(own) ? canvas : own;
    const std::uint64_t largest = VxLargestDeclaredImagePixels(info);
    size.readable = pixelsIn(size.declared) <= largest;
    if (!size.readable)
        size.largestReadable = shapeWithin(size.declared, largest);
    return size;
}

STNMediaSize videoSizeOf(int width, int height)
{
    STNMediaSize size;
    size.declared = QSize(width, height);
    size.readable = width <= 0 || height <= 0 || VxIsDecodableVideoSize(width, height);
    return size;
}

QString pictureTooLargeText(const QString& fileName, const STNMediaSize& size)
{
    return sizeCheckText(
        "\"%1\" is not used: it declares a picture of %2 x %3 pixels, more than the editor reads (at most "
        "%4 x %5 of its shape). Make it smaller in a picture editor and use the smaller file.")
        .arg(fileName, QString::number(size.declared.width()), QString::number(size.declared.height()),
            QString::number(size.largestReadable.width()), QString::number(size.largestReadable.height()));
}

QString videoTooLargeText(const QString& fileName, const STNMediaSize& size)
{
    return sizeCheckText(
        "\"%1\" is not used: its video declares frames of %2 x %3 pixels, more than the editor's decoders "
        "take. Convert it to a smaller size and use the converted file.")
        .arg(fileName, QString::number(size.declared.width()), QString::number(size.declared.height()));
}

QImage readPictureForBox(const QString& path, const QSize& box, int scaleMode)
{
    // The SDK's read checks the header first, as pictureSizeOf does.
    return path.isEmpty() ? QImage() : VxReadImageFromFile(CVxString::fromQString(path), true, box, scaleMode);
}

bool isAnimationReadable(const QString& path)
{
    return pictureSizeOf(path).readable;
}
