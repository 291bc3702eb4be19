/*
 * Finds how a pixel format splits into planes for mirroring and quarter turns, by searching a
 * constant table. The result points into that table, so it stays valid for the whole run and must
 * not be freed. Null means that the format has no entry or, when a quarter turn is asked for, that
 * it can only be mirrored.
 */
#include "VxcTurnPlanes_p.h"

#include "VxPixelFormat.h"

namespace {

constexpr SVxcTurnPlane kBytes = { 1, false, false };
constexpr SVxcTurnPlane kTurnQuarterBytes = { 1, true, true };
// The unit is the whole pixel, so its four bytes keep their order.
constexpr SVxcTurnPlane kPixels = { 4, false, false };

struct SEntry {
    int format;
    bool quarterTurns;
    SVxcTurnFormat planes;
};

// YUV422P only mirrors: its chroma would not stay 4:2:2 across a quarter turn.
constexpr SEntry kFormats[] = {
    { VxPixelFormatYUV420P, true, { 3, { kBytes, kTurnQuarterBytes, kTurnQuarterBytes } } },
    { VxPixelFormatYUV422P, false, { 3, { kBytes, { 1, true, false }, { 1, true, false } } } },
    { VxPixelFormatNV12, true, { 2, { kBytes, { 2, true, true } } } },
    { VxPixelFormatNV21, true, { 2, { kBytes, { 2, true, true } } } },
    { VxPixelFormatYUVA420P, true, { 4, { kBytes, kTurnQuarterBytes, kTurnQuarterBytes, kBytes } } },
    { VxPixelFormatGRAY8, true, { 1, { kBytes } } },
    { VxPixelFormatARGB, true, { 1, { kPixels } } },
    { VxPixelFormatRGBA, true, { 1, { kPixels } } },
    { VxPixelFormatBGRA, true, { 1, { kPixels } } },
};

} // namespace

const SVxcTurnFormat* VxcTurnFormatOf(int format, bool forQuarterTurns)
{
    for (const SEntry& entry : kFormats) {
        if (entry.format == format)
            return forQuarterTurns && !entry.quarterTurns ? nullptr : &entry.planes;
    }
    return nullptr;
}
