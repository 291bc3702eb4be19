/*
 * Describes every image plane by its start, line size, row bytes and rows, and refuses images that
 * the kernels could not read or write within bounds. VxcImageAreaOf builds the description from a
 * pixel format, and VxcAcceptImages tests it in two steps: pointers and line sizes first, then the
 * address spans of the planes against each other. Callers run VxcAcceptSize before either, because
 * the row bytes are held in an int.
 */
#include "VxcImageCheck_p.h"

#include "VxcImagePlane.h"
#include "VxcLog.h"

#include <cstdlib>

namespace {

// The bytes a plane covers, as addresses: [first, last).
struct SSpan {
    std::uintptr_t first;
    std::uintptr_t last;
};

// A plane without pixels passes as well formed even with a null pointer, and it overlaps nothing.
bool holdsPixels(const SVxcPlaneArea& plane)
{
    return plane.rowBytes > 0 && plane.rows > 0;
}

bool isWellFormed(const SVxcPlaneArea& plane)
{
    if (!holdsPixels(plane))
        return true;
    // The magnitude counts, since bottom-up views have negative line sizes: -64 is enough for rows
    // of 60 bytes.
    return plane.data && (plane.rows == 1 || std::llabs(plane.lineSize) >= plane.rowBytes);
}

SSpan spanOf(const SVxcPlaneArea& plane)
{
    // With a negative line size the last row lies lowest in memory. Start 1000, line size -100, 3
    // rows of 80 bytes: lastRow is -200 and the span is [800, 1080). The 64-bit product keeps
    // large images from overflowing.
    const std::int64_t lastRow = std::int64_t(plane.lineSize) * (plane.rows - 1);
    const std::uintptr_t start = reinterpret_cast<std::uintptr_t>(plane.data);
    if (lastRow >= 0)
        return { start, start + std::uintptr_t(lastRow) + std::uintptr_t(plane.rowBytes) };
    return { start - std::uintptr_t(-lastRow), start + std::uintptr_t(plane.rowBytes) };
}

bool overlap(const SVxcPlaneArea& a, const SVxcPlaneArea& b)
{
    if (!holdsPixels(a) || !holdsPixels(b))
        return false;
    const SSpan x = spanOf(a);
    const SSpan y = spanOf(b);
    // Planes that merely touch do not overlap, as the ends are exclusive. Gaps between rows belong
    // to the span, so planes interleaved line by line do count as overlapping.
    return x.first < y.last && y.first < x.last;
}

bool samePlace(const SVxcPlaneArea& a, const SVxcPlaneArea& b)
{
    return a.data == b.data && a.lineSize == b.lineSize && a.rowBytes == b.rowBytes && a.rows == b.rows;
}

bool wellFormed(const SVxcImageArea& image)
{
    for (int p = 0; p < image.count; ++p) {
        if (!isWellFormed(image.planes[p]))
            return false;
    }
    return true;
}

bool targetOverlaps(const SVxcImageArea& source, const SVxcImageArea& target, bool inPlace)
{
    for (int t = 0; t < target.count; ++t) {
        const SVxcPlaneArea& written = target.planes[t];
        // Overlap is symmetric, so comparing with the later target planes covers each pair once.
        for (int other = t + 1; other < target.count; ++other) {
            if (overlap(written, target.planes[other]))
                return true;
        }
        for (int s = 0; s < source.count; ++s) {
            const SVxcPlaneArea& read = source.planes[s];
            // In place excuses only the plane of the same index; a target plane lying on a
            // different source plane is still refused.
            if (overlap(written, read) && !(inPlace && s == t && samePlace(written, read)))
                return true;
        }
    }
    return false;
}

} // namespace

SVxcImageArea VxcImageAreaOf(const SVxImagePlanes& planes, int format, int width, int height)
{
    SVxcImageArea area {};
    area.count = VxPlaneCountOfPixelFormat(format);
    for (int p = 0; p < area.count; ++p) {
        int rowBytes = 0;
        VxcGetLineInfoForImagePlane(format, width, p, &rowBytes, nullptr, 1);
        area.planes[p]
            = { planes.data[p], planes.lineSize[p], rowBytes, VxPlaneHeightOfPixelFormat(format, height, p) };
    }
    return area;
}

bool VxcAcceptImages(const SVxcImageArea& source, const SVxcImageArea& target, bool inPlace)
{
    if (!wellFormed(source) || !wellFormed(target)) {
        VxcLogf("Image planes are missing or their lines are shorter than a row!");
        return false;
    }
    if (targetOverlaps(source, target, inPlace)) {
        VxcLogf("The target image overlaps the source or itself!");
        return false;
    }
    return true;
}

bool VxcAcceptSize(int width, int height)
{
    if (width >= 0 && height >= 0 && width <= kVxcMaxImageSide && height <= kVxcMaxImageSide)
        return true;
    VxcLogf("Invalid image size %dx%d!", width, height);
    return false;
}
