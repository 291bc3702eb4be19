/*
 * Holds a constant table of convertible format pairs and answers lookups in it. A lookup
 * binary-searches the rows by source and then target, and the row it returns says which formats an
 * image passes through on the way. The search is correct only while the rows stay sorted by the
 * numeric values of the formats, so the same comparison that drives the search also checks the
 * order at build time. The returned pointers refer to the static table, so they stay valid for the
 * whole run and callers never free them.
 */
#include "VxcConversionPathTable.h"

#include <algorithm>
#include <iterator>

namespace {

// Marks an unused via slot. The slots fill from the front, so a first slot holding this value
// means a direct pair.
constexpr int kNone = VxPixelFormatNone;

// Nothing converts into the packed 4:2:2 formats, YUV422P, YUVA420P, GRAY8 or the 10-bit formats,
// and nothing out of RGB24, BGR24 or the 10-bit formats.
constexpr SVxcConversionPath kPaths[] = {
    // clang-format off
    { VxPixelFormatYUV420P,  VxPixelFormatNV12,    { kNone, kNone } },
    { VxPixelFormatYUV420P,  VxPixelFormatNV21,    { kNone, kNone } },
    { VxPixelFormatYUV420P,  VxPixelFormatRGB24,   { kNone, kNone } },
    { VxPixelFormatYUV420P,  VxPixelFormatARGB,    { VxPixelFormatRGBA, kNone } },
    { VxPixelFormatYUV420P,  VxPixelFormatRGBA,    { kNone, kNone } },
    { VxPixelFormatYUV420P,  VxPixelFormatBGRA,    { VxPixelFormatRGBA, kNone } },

    { VxPixelFormatYUYV422,  VxPixelFormatYUV420P, { kNone, kNone } },
    { VxPixelFormatYUYV422,  VxPixelFormatNV12,    { kNone, kNone } },
    { VxPixelFormatYUYV422,  VxPixelFormatNV21,    { kNone, kNone } },
    { VxPixelFormatYUYV422,  VxPixelFormatRGB24,   { VxPixelFormatYUV420P, kNone } },
    { VxPixelFormatYUYV422,  VxPixelFormatARGB,    { VxPixelFormatYUV420P, VxPixelFormatRGBA } },
    { VxPixelFormatYUYV422,  VxPixelFormatRGBA,    { VxPixelFormatYUV420P, kNone } },
    { VxPixelFormatYUYV422,  VxPixelFormatBGRA,    { VxPixelFormatYUV420P, VxPixelFormatRGBA } },

    { VxPixelFormatYUV422P,  VxPixelFormatYUV420P, { kNone, kNone } },
    { VxPixelFormatYUV422P,  VxPixelFormatNV12,    { VxPixelFormatYUV420P, kNone } },
    { VxPixelFormatYUV422P,  VxPixelFormatNV21,    { VxPixelFormatYUV420P, kNone } },
    { VxPixelFormatYUV422P,  VxPixelFormatRGB24,   { VxPixelFormatYUV420P, kNone } },
    { VxPixelFormatYUV422P,  VxPixelFormatARGB,    { VxPixelFormatYUV420P, VxPixelFormatRGBA } },
    { VxPixelFormatYUV422P,  VxPixelFormatRGBA,    { VxPixelFormatYUV420P, kNone } },
    { VxPixelFormatYUV422P,  VxPixelFormatBGRA,    { VxPixelFormatYUV420P, VxPixelFormatRGBA } },

    { VxPixelFormatUYVY422,  VxPixelFormatYUV420P, { kNone, kNone } },
    { VxPixelFormatUYVY422,  VxPixelFormatNV12,    { VxPixelFormatYUV420P, kNone } },
    { VxPixelFormatUYVY422,  VxPixelFormatNV21,    { VxPixelFormatYUV420P, kNone } },
    { VxPixelFormatUYVY422,  VxPixelFormatRGB24,   { VxPixelFormatYUV420P, kNone } },
    { VxPixelFormatUYVY422,  VxPixelFormatARGB,    { VxPixelFormatYUV420P, VxPixelFormatRGBA } },
    { VxPixelFormatUYVY422,  VxPixelFormatRGBA,    { VxPixelFormatYUV420P, kNone } },
    { VxPixelFormatUYVY422,  VxPixelFormatBGRA,    { VxPixelFormatYUV420P, VxPixelFormatRGBA } },

    { VxPixelFormatNV12,     VxPixelFormatYUV420P, { kNone, kNone } },
    { VxPixelFormatNV12,     VxPixelFormatNV21,    { kNone, kNone } },
    { VxPixelFormatNV12,     VxPixelFormatRGB24,   { kNone, kNone } },
    { VxPixelFormatNV12,     VxPixelFormatARGB,    { VxPixelFormatRGBA, kNone } },
    { VxPixelFormatNV12,     VxPixelFormatRGBA,    { kNone, kNone } },
    { VxPixelFormatNV12,     VxPixelFormatBGRA,    { VxPixelFormatRGBA, kNone } },

    { VxPixelFormatNV21,     VxPixelFormatYUV420P, { kNone, kNone } },
    { VxPixelFormatNV21,     VxPixelFormatNV12,    { kNone, kNone } },
    { VxPixelFormatNV21,     VxPixelFormatRGB24,   { kNone, kNone } },
    { VxPixelFormatNV21,     VxPixelFormatARGB,    { VxPixelFormatRGBA, kNone } },
    { VxPixelFormatNV21,     VxPixelFormatRGBA,    { kNone, kNone } },
    { VxPixelFormatNV21,     VxPixelFormatBGRA,    { VxPixelFormatRGBA, kNone } },

    { VxPixelFormatYUVA420P, VxPixelFormatRGBA,    { kNone, kNone } },

    { VxPixelFormatGRAY8,    VxPixelFormatYUV420P, { kNone, kNone } },
    { VxPixelFormatGRAY8,    VxPixelFormatNV12,    { VxPixelFormatYUV420P, kNone } },
    { VxPixelFormatGRAY8,    VxPixelFormatNV21,    { VxPixelFormatYUV420P, kNone } },
    { VxPixelFormatGRAY8,    VxPixelFormatRGB24,   { VxPixelFormatYUV420P, kNone } },
    { VxPixelFormatGRAY8,    VxPixelFormatARGB,    { VxPixelFormatYUV420P, VxPixelFormatRGBA } },
    { VxPixelFormatGRAY8,    VxPixelFormatRGBA,    { VxPixelFormatYUV420P, kNone } },
    { VxPixelFormatGRAY8,    VxPixelFormatBGRA,    { VxPixelFormatYUV420P, VxPixelFormatRGBA } },

    { VxPixelFormatARGB,     VxPixelFormatYUV420P, { kNone, kNone } },

    { VxPixelFormatRGBA,     VxPixelFormatYUV420P, { kNone, kNone } },
    { VxPixelFormatRGBA,     VxPixelFormatNV12,    { kNone, kNone } },
    { VxPixelFormatRGBA,     VxPixelFormatNV21,    { kNone, kNone } },
    { VxPixelFormatRGBA,     VxPixelFormatRGB24,   { kNone, kNone } },
    { VxPixelFormatRGBA,     VxPixelFormatARGB,    { kNone, kNone } },
    { VxPixelFormatRGBA,     VxPixelFormatBGRA,    { kNone, kNone } },

    { VxPixelFormatBGRA,     VxPixelFormatYUV420P, { VxPixelFormatRGBA, kNone } },
    { VxPixelFormatBGRA,     VxPixelFormatNV12,    { VxPixelFormatRGBA, kNone } },
    { VxPixelFormatBGRA,     VxPixelFormatBGR24,   { kNone, kNone } },
    { VxPixelFormatBGRA,     VxPixelFormatRGBA,    { kNone, kNone } },
    // clang-format on
};

// Orders rows by source, then by target, and ignores via. That lets a key with empty via slots be
// compared with full rows. Two rows with the same pair do not precede each other in either
// direction, which both the duplicate check and the lookup rely on.
constexpr bool precedes(const SVxcConversionPath& a, const SVxcConversionPath& b)
{
    // The targets decide only when the sources are equal: NV12 to RGB24 comes before NV12 to ARGB,
    // and both come before every NV21 row.
    return a.source != b.source ? a.source < b.source : a.target < b.target;
}

// Has to be constexpr, since the static_assert below evaluates it while compiling; a misplaced row
// then stops the build.
constexpr bool isStrictlyOrdered()
{
    // Starts at 1 because each row is compared with the one before it. An equal pair fails as
    // well, since precedes is strict.
    for (std::size_t i = 1; i < std::size(kPaths); ++i) {
        if (!precedes(kPaths[i - 1], kPaths[i]))
            return false;
    }
    return true;
}

// Looked up by binary search: rows out of order, or one pair twice, would hide paths.
static_assert(isStrictlyOrdered(), "conversion paths are ordered by source, then target, each pair once");

} // namespace

// Reads the count from the position of the first empty slot: YUV420P to NV12 gives 0, YUYV422 to
// RGB24 gives 1 and YUYV422 to ARGB gives 2.
int VxcIntermediateCount(const SVxcConversionPath& path)
{
    // Checked first, so a row whose first slot is empty counts as direct whatever the second slot
    // holds.
    if (path.via[0] == kNone)
        return 0;
    return path.via[1] == kNone ? 1 : 2;
}

// A pair of equal formats has no row and gives null, so a caller that wants a plain copy must
// handle it before the lookup.
const SVxcConversionPath* VxcFindConversionPath(int source, int target)
{
    // Only source and target matter in the key; the via slots are there to complete the struct.
    const SVxcConversionPath key = { source, target, { kNone, kNone } };
    const auto* const end = std::end(kPaths);
    // Finds the first row that does not precede the key: the wanted row if it exists, otherwise
    // the place where it would be inserted.
    const auto* const found = std::lower_bound(std::begin(kPaths), end, key, precedes);
    // The end test must come first, because end cannot be dereferenced. If the key precedes the
    // found row, the pair is absent: ARGB to NV12 lands on RGBA to YUV420P, which is a later row,
    // so the result is null.
    if (found == end || precedes(key, *found))
        return nullptr;
    return found;
}

bool VxcHasConversionPath(int source, int target)
{
    return VxcFindConversionPath(source, target) != nullptr;
}
