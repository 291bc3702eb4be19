#include "VxTestImageFiles.h"

#include <QBuffer>
#include <QByteArray>

QImage VxPatternImage()
{
    QImage image(37, 21, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x * 6, y * 12, (x + y) * 4));
    return image;
}

CVxByteArray VxImageFileBytes(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return CVxByteArray(bytes.constData(), bytes.size());
}

CVxByteArray VxJpegBytesWithOrientation(const QImage& image, int exifOrientation)
{
    const CVxByteArray jpeg = VxImageFileBytes(image, "JPEG");
    // A big-endian TIFF header and one IFD with the single entry 0x0112 (SHORT, count 1).
    const char exif[] = { 'E', 'x', 'i', 'f', 0, 0, 'M', 'M', 0, 42, 0, 0, 0, 8, 0, 1, 0x01, 0x12, 0, 3, 0, 0, 0, 1, 0,
        char(exifOrientation), 0, 0, 0, 0, 0, 0 };
    const int segmentLength = int(sizeof(exif)) + 2;
    const char header[] = { char(0xFF), char(0xE1), char(segmentLength >> 8), char(segmentLength & 0xFF) };
    CVxByteArray bytes = jpeg.left(2);
    bytes.append(header, int(sizeof(header)));
    bytes.append(exif, int(sizeof(exif)));
    bytes.append(jpeg.mid(2));
    return bytes;
}
