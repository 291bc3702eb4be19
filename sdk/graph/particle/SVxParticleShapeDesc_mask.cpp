// A mask shape's cells: the set pixels of its image, sampled on a grid of the emitter rectangle.
#include "CVxMessageLogger.h"
#include "SVxParticleSystemDesc.h"
#include "VxImageReading.h"
#include "VxParticleNumbers_p.h"

#include <QImage>

namespace {

// Beyond this a rectangle from a description could hang the first sampling or exhaust memory.
constexpr std::int64_t kMaskMaximumCells = std::int64_t(1) << 24;

bool maskIsSingleChannel(QImage::Format format)
{
    // In these formats the one byte of a pixel is itself the value tested, coverage or grey level.
    return format == QImage::Format_Alpha8 || format == QImage::Format_Grayscale8;
}

// Four-byte formats whose last byte is alpha. The two without alpha keep 255 there, so every pixel
// of such an image counts as set.
bool maskIsWord(QImage::Format format)
{
    switch (format) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
    case QImage::Format_RGBX8888:
    case QImage::Format_RGBA8888:
    case QImage::Format_RGBA8888_Premultiplied:
        return true;
    default:
        return false;
    }
}

} // namespace

void SVxParticleShapeDesc::LoadMask(const SVxParticleRect& rect, const CVxString& resourceFolder)
{
    if (maskLoaded)
        return;
    // Set before anything can fail, so a bad image is tried and logged once, and a later call with
    // another rectangle keeps the first cells.
    maskLoaded = true;
    maskPoints.clear();
    // The subtraction is done in 64 bits, since two 32-bit edges far apart would overflow.
    const std::int64_t width = std::int64_t(VxTruncateToInt32(rect.right)) - VxTruncateToInt32(rect.left);
    const std::int64_t height = std::int64_t(VxTruncateToInt32(rect.top)) - VxTruncateToInt32(rect.bottom);
    // Dividing the limit avoids multiplying two large sides; the sign tests come first and keep
    // the division from a zero height.
    const bool tooManyCells = width > 0 && height > 0 && width > kMaskMaximumCells / height;
    QImage image = tooManyCells ? QImage() : VxReadImageFromFile(resourceFolder + mask, true, QSize(), 0);
    if (image.isNull()) {
        CVxMessageLogger().error("Failed to load mask image %s", mask.toUtf8().constData());
        return;
    }
    const bool singleChannel = maskIsSingleChannel(image.format());
    if (!singleChannel && !maskIsWord(image.format())) {
        // Palette, 16-bit and other layouts are brought to a four-byte one, so the loop below has
        // two cases only.
        image = image.convertToFormat(QImage::Format_RGBA8888_Premultiplied);
        if (image.isNull())
            return;
    }
    if (width <= 0 || height <= 0)
        return;
    // Little-endian words: the alpha is the fourth byte of every pixel.
    const int bytesPerPixel = singleChannel ? 1 : 4;
    const int setByte = singleChannel ? 0 : 3;
    // 16.16 fixed-point steps in image pixels per cell: an image 10 wide over 4 columns gives
    // 163840, or 2.5, so the columns read pixels 0, 2, 5 and 7.
    const std::int64_t stepX = std::int64_t(image.width()) * 65536 / width;
    const std::int64_t stepY = std::int64_t(image.height()) * 65536 / height;
    for (std::int64_t row = 0; row < height; ++row) {
        // Image rows run downward and cells upward, so row 0 reads the last image line.
        const int pixelRow = image.height() - 1 - int((row * stepY) >> 16);
        const uchar* line = image.constScanLine(pixelRow);
        for (std::int64_t column = 0; column < width; ++column) {
            const int pixelColumn = int((column * stepX) >> 16);
            // A single pixel decides for its cell and any non-zero value sets it; nothing is
            // averaged.
            if (line[pixelColumn * bytesPerPixel + setByte])
                maskPoints.emplace_back(std::int32_t(column), std::int32_t(row));
        }
    }
}
