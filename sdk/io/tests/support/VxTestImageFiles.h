#pragma once

#include "CVxByteArray.h"

#include <QImage>

// A small image with a pattern in every pixel, and its bytes in an image file format that Qt
// writes ("PNG", "JPEG").
QImage VxPatternImage();
CVxByteArray VxImageFileBytes(const QImage& image, const char* format);
