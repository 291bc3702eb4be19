#include "DetectionFrames.h"

#include "VxPixelFormat.h"
#include "VxcConvertImage.h"

#include <QPainter>

#include <algorithm>

#include <gtest/gtest.h>

QImage drawDetectionPicture(int width, int height)
{
    QImage picture(width, height, QImage::Format_RGBA8888);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.setPixelColor(
                x, y, QColor(x * 255 / std::max(1, width - 1), y * 255 / std::max(1, height - 1), 60));
    QPainter painter(&picture);
    painter.fillRect(QRect(width / 8, height / 8, width / 4, height / 4), Qt::white);
    return picture;
}

void fillDetectionFrame(SDetectionFrame* frame, const QImage& picture, int format)
{
    const QImage rgba = picture.convertToFormat(QImage::Format_RGBA8888);
    frame->format = format;
    frame->width = rgba.width();
    frame->height = rgba.height();
    frame->bytes.assign(VxImageBufferSize(format, frame->width, frame->height, 64), 0);
    VxFillImagePlanes(&frame->planes, frame->bytes.data(), format, frame->width, frame->height, 64);
    SVxImagePlanes source;
    source.data[0] = const_cast<std::uint8_t*>(rgba.constBits());
    source.lineSize[0] = static_cast<int>(rgba.bytesPerLine());
    VxcConvertContext context;
    ASSERT_TRUE(VxcConvertImage(
        &context, &source, VxPixelFormatRGBA, frame->width, frame->height, &frame->planes, format, 0, 1));
}
