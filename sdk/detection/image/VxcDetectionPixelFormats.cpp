/*
 * Answers from a fixed switch, so a further format is refused until it gets a case here.
 */
#include "VxcDetectionPixelFormats.h"

#include "VxPixelFormat.h"

bool VxcIsDetectionPixelFormat(int pixelFormat)
{
    switch (pixelFormat) {
    case VxPixelFormatYUV420P:
    case VxPixelFormatNV12:
    case VxPixelFormatNV21:
    case VxPixelFormatARGB:
    case VxPixelFormatRGBA:
    case VxPixelFormatBGRA:
        return true;
    default:
        return false;
    }
}
