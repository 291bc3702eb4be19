/*
 * Works on the numbering itself: each planar code is its packed counterpart plus 5, so an offset
 * or a remainder converts between them.
 */
#include "VxSampleFormat.h"

namespace {

constexpr int kPlanarOffset = VxSampleFormatU8Planar - VxSampleFormatU8;

bool isKnown(int format)
{
    // As unsigned, -1 becomes a huge number, so one comparison rejects both ends.
    return unsigned(format) < unsigned(VxSampleFormatCount);
}

} // namespace

int VxBytesPerSample(int format)
{
    constexpr int kBytes[kPlanarOffset] = { 1, 2, 4, 4, 8 };
    if (!isKnown(format))
        return 0;
    // One table serves both layouts: 6 % 5 = 1 gives 2 bytes, as for code 1.
    return kBytes[format % kPlanarOffset];
}

bool VxIsPlanarSampleFormat(int format)
{
    return !(format >= VxSampleFormatU8 && format < VxSampleFormatU8Planar);
}

int VxPackedSampleFormat(int format)
{
    if (format >= VxSampleFormatU8Planar && format <= VxSampleFormatDoublePlanar)
        return format - kPlanarOffset;
    return format;
}
