#pragma once

#include "SVxImagePlanes.h"

#include <climits>
#include <cstddef>
#include <cstdint>

// Row addressing shared by the kernels; line sizes may be negative (bottom-up views).

inline std::uint8_t* VxcRowOf(const SVxImagePlanes& planes, int plane, int row)
{
    return planes.data[plane] + std::ptrdiff_t(row) * planes.lineSize[plane];
}

// Calls visit(top, bottom, chromaRow) for each pair of rows 2k, 2k + 1 of a 4:2:0 image that share
// chroma row k; the last row of an odd height forms a pair with itself.
template <typename Visit> void VxcForEachRowPair(int height, Visit&& visit)
{
    for (int top = 0; top < height; top += 2)
        visit(top, top + 1 < height ? top + 1 : top, top >> 1);
}

// Calls run(sourceRow, targetRow, units) for each of rows rows of a plane of units, or once for
// all of them when both planes keep their rows back to back: one long run streams better.
template <typename Run>
void VxcForEachRun(const SVxImagePlanes& source, int sourcePlane, int sourceUnitBytes, const SVxImagePlanes& target,
    int targetPlane, int targetUnitBytes, int units, int rows, Run&& run)
{
    const std::int64_t all = std::int64_t(units) * rows;
    if (source.lineSize[sourcePlane] == units * sourceUnitBytes
        && target.lineSize[targetPlane] == units * targetUnitBytes && all * 4 <= INT_MAX) {
        run(source.data[sourcePlane], target.data[targetPlane], int(all));
        return;
    }
    for (int r = 0; r < rows; ++r)
        run(VxcRowOf(source, sourcePlane, r), VxcRowOf(target, targetPlane, r), units);
}
