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
