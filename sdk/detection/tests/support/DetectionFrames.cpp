/*
 * Draws an asymmetric picture, converts it into a requested pixel format and measures which luma
 * values black and white end up with there. squareTrackerLevels sends a tiny picture through
 * fillDetectionFrame, so its levels come from the same conversion as the test frames.
 */
#include "DetectionFrames.h"

#include "VxPixelFormat.h"
#include "VxcConvertImage.h"
#include "VxcImageBuffer.h"
#include "VxcScaleImage.h"

#include <QPainter>

#include <algorithm>

#include <gtest/gtest.h>

QImage drawDetectionPicture(int width, int height)
{
    QImage picture(width, height, QImage::Format_RGBA8888);
    // The last column and row reach 255 exactly: a width of 5 gives 0, 63, 127, 191, 255. The max
    // keeps a one-pixel side from dividing by zero.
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
    // The planes are laid over this buffer, so size and layout must use the same 64, and resizing
    // bytes later would leave the planes dangling.
    frame->bytes.assign(VxImageBufferSize(format, frame->width, frame->height, 64), 0);
    VxFillImagePlanes(&frame->planes, frame->bytes.data(), format, frame->width, frame->height, 64);
    SVxImagePlanes source;
    source.data[0] = const_cast<std::uint8_t*>(rgba.constBits());
    source.lineSize[0] = static_cast<int>(rgba.bytesPerLine());
    VxcConvertContext context;
    // A failed assertion returns from this function alone; the caller carries on with the zeroed
    // frame.
    ASSERT_TRUE(VxcConvertImage(
        &context, &source, VxPixelFormatRGBA, frame->width, frame->height, &frame->planes, format, 0, 1));
}

SSquareTrackerLayout squareTrackerLevels(int format)
{
    QImage levels(2, 2, QImage::Format_RGBA8888);
    levels.fill(Qt::black);
    levels.setPixelColor(0, 0, Qt::white);
    levels.setPixelColor(1, 0, Qt::white);
    SDetectionFrame frame;
    fillDetectionFrame(&frame, levels, format);
    VxcImageBuffer luma;
    luma.ensureCapacity(2, 2, { VxPixelFormatNV12 });
    luma.setGeometry(VxPixelFormatNV12, 2, 2);
    const bool packed = format == VxPixelFormatRGBA || format == VxPixelFormatBGRA || format == VxPixelFormatARGB;
    VxcScaleContext scaler;
    if (packed)
        VxcScaleImage(&scaler, &frame.planes, format, 2, 2, &luma.planes, VxPixelFormatNV12, 2, 2, 0, 0);
    VxcReleaseScaleContext(&scaler);
    const SVxImagePlanes& grey = packed ? luma.planes : frame.planes;
    SSquareTrackerLayout layout;
    // The top row is white and the bottom row black, so one line size further on lies the first
    // black pixel.
    layout.white = grey.data[0][0];
    layout.black = grey.data[0][grey.lineSize[0]];
    return layout;
}
