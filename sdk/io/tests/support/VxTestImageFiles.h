#pragma once

#include "CVxByteArray.h"

#include <QImage>

// A small image with a pattern in every pixel, and its bytes in an image file format that Qt
// writes ("PNG", "JPEG").
QImage VxPatternImage();
CVxByteArray VxImageFileBytes(const QImage& image, const char* format);
// JPEG bytes of the image that carry an EXIF orientation tag (1-8) in an APP1 segment after SOI.
CVxByteArray VxJpegBytesWithOrientation(const QImage& image, int exifOrientation);
