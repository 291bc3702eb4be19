/*
 * Classifies format codes by number alone, so a negative or unknown code gets false from each
 * test.
 */
#include "VxPixelFormatTraits.h"

bool VxIsYuvPixelFormat(int format)
{
    return (format >= 0 && format <= 6) || VxIsHighBitDepthPixelFormat(format);
}

bool VxIsHighBitDepthPixelFormat(int format)
{
    return format >= 15 && format <= 17;
}

bool VxIsGpuPixelFormat(int format)
{
    return format == 13 || format == 14;
}

bool VxIsHalfFloatPixelFormat(int format)
{
    return format == 14;
}
