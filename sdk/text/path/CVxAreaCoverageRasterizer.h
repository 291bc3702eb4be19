#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

enum EVxFillRule : std::int32_t { VxFillNonZero = 0, VxFillEvenOdd = 1 };

// Scan-converts closed polygons into a coverage mask by exact area, on the CPU. Every line adds, to
// each pixel of the rows it crosses, the signed share of the pixel that lies right of it; summed
// along a row this is the winding number integrated over each pixel, which the fill rule turns into
// coverage. Within a pixel that edges of two overlapping contours both cross, the windings add up
// before the rule applies, as they do in FreeType's and Qt's anti-aliasing rasterisers.
//
// Coordinates are the mask's pixels, rows down; lines may reach far beyond the mask. Plain object
// whose buffer only grows, for one thread at a time.
class CVxAreaCoverageRasterizer {
public:
    // Starts a mask of that size, without lines.
    void Reset(std::int32_t width, std::int32_t height);
    // One line of a closed polygon; the lines of each polygon must close it. Lines with a coordinate
    // that is not finite are dropped.
    void AddLine(double x0, double y0, double x1, double y1);
    // Writes each pixel as premultiplied white RGBA, four equal bytes of its coverage, rows stride
    // bytes apart. Aliased, a pixel is set when at least half of it is covered: where one straight
    // edge crosses it, that is when its centre is.
    void WriteWhiteRgba(EVxFillRule rule, bool antialias, std::uint8_t* pixels, std::ptrdiff_t stride) const;

private:
    // The part of a line within the mask's columns, its y range within the rows.
    void AddClippedLine(double x0, double y0, double x1, double y1);
    // The part of a line within one row, height high, downwards (direction 1) or upwards (-1).
    void AddRowSpan(std::int32_t row, double xa, double xb, double height, std::int32_t direction);

    std::int32_t m_width = 0;
    std::int32_t m_height = 0;
    // Per row: a cell for each pixel and two past the last, which a line on the right edge reaches.
    // Signed covers in 16.16 fixed point, added modulo 2^32: only windings over 32767 deep wrap.
    std::size_t m_stride = 0;
    std::vector<std::uint32_t> m_cells;
};
