#include "CVxAreaCoverageRasterizer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

void CVxAreaCoverageRasterizer::Reset(std::int32_t width, std::int32_t height)
{
    // Without pixels there is nothing to write: no rows either.
    const bool empty = width <= 0 || height <= 0;
    m_width = empty ? 0 : width;
    m_height = empty ? 0 : height;
    m_stride = std::size_t(m_width) + 2;
    m_cells.assign(m_stride * std::size_t(m_height), 0.0f);
}

void CVxAreaCoverageRasterizer::AddLine(double x0, double y0, double x1, double y1)
{
    const double dx = x1 - x0;
    const double dy = y1 - y0;
    // The differences are finite only when every coordinate is, and neither overflows.
    if (m_cells.empty() || dy == 0 || !std::isfinite(dx) || !std::isfinite(dy))
        return;
    // The part between the first and the last row's edges.
    const double ta = (0 - y0) / dy;
    const double tb = (m_height - y0) / dy;
    const double from = std::max(0.0, std::min(ta, tb));
    const double to = std::min(1.0, std::max(ta, tb));
    if (!(from < to))
        return;
    // Cut where it crosses the left and right edges: left of the mask a piece only adds its winding
    // to whole rows, as it would on the left edge, and right of it it covers no pixel.
    double cuts[4] = { from };
    std::size_t count = 1;
    if (dx != 0) {
        for (const double edge : { 0.0, double(m_width) }) {
            const double t = (edge - x0) / dx;
            if (t > from && t < to)
                cuts[count++] = t;
        }
    }
    cuts[count++] = to;
    std::sort(cuts, cuts + count);
    for (std::size_t i = 0; i + 1 < count; ++i) {
        const double xa = x0 + cuts[i] * dx;
        const double xb = x0 + cuts[i + 1] * dx;
        const double middle = (xa + xb) / 2;
        if (middle >= m_width)
            continue;
        const double ya = y0 + cuts[i] * dy;
        const double yb = y0 + cuts[i + 1] * dy;
        if (middle <= 0)
            AddClippedLine(0, ya, 0, yb);
        else
            AddClippedLine(xa, ya, xb, yb);
    }
}

void CVxAreaCoverageRasterizer::AddClippedLine(double x0, double y0, double x1, double y1)
{
    // Cut points computed from far-away ends may stray by a rounding error.
    x0 = std::clamp(x0, 0.0, double(m_width));
    x1 = std::clamp(x1, 0.0, double(m_width));
    y0 = std::clamp(y0, 0.0, double(m_height));
    y1 = std::clamp(y1, 0.0, double(m_height));
    if (y0 == y1)
        return;
    float direction = 1;
    if (y0 > y1) {
        std::swap(x0, x1);
        std::swap(y0, y1);
        direction = -1;
    }
    const double dx = x1 - x0;
    const double dy = y1 - y0;
    const auto first = std::int32_t(y0);
    const std::int32_t last = std::min(std::int32_t(std::ceil(y1)), m_height);
    for (std::int32_t row = first; row < last; ++row) {
        const double top = std::max(double(row), y0);
        const double bottom = std::min(double(row + 1), y1);
        if (!(bottom > top))
            continue;
        // Interpolated, not stepped by a slope, which a nearly horizontal line would make huge.
        const double xa = x0 + (top - y0) / dy * dx;
        const double xb = x0 + (bottom - y0) / dy * dx;
        AddRowSpan(row, std::clamp(xa, 0.0, double(m_width)), std::clamp(xb, 0.0, double(m_width)),
            direction * float(bottom - top));
    }
}

void CVxAreaCoverageRasterizer::AddRowSpan(std::int32_t row, double xa, double xb, float winding)
{
    // Cell i takes the change from pixel i - 1 to pixel i of the share right of the line, so that
    // the sums along the row give each pixel's share.
    float* const cells = m_cells.data() + std::size_t(row) * m_stride;
    const double left = std::min(xa, xb);
    const double right = std::max(xa, xb);
    const auto first = std::int32_t(left);
    const double leftFraction = left - first;
    if (right <= first + 1) {
        const double middle = (left + right) / 2 - first;
        cells[first] += winding * float(1 - middle);
        cells[first + 1] += winding * float(middle);
        return;
    }
    // Over its width the line's share of a pixel grows by inverse per pixel crossed, from the
    // triangle it leaves in the first pixel to the triangle it leaves uncovered in the last.
    const auto end = std::int32_t(std::ceil(right));
    const double inverse = 1 / (right - left);
    const double firstShare = 0.5 * inverse * (1 - leftFraction) * (1 - leftFraction);
    const double rightFraction = right - (end - 1);
    const double lastGap = 0.5 * inverse * rightFraction * rightFraction;
    cells[first] += winding * float(firstShare);
    if (end == first + 2) {
        cells[first + 1] += winding * float(1 - firstShare - lastGap);
    } else {
        const double secondShare = inverse * (1.5 - leftFraction);
        cells[first + 1] += winding * float(secondShare - firstShare);
        const float step = winding * float(inverse);
        for (std::int32_t x = first + 2; x < end - 1; ++x)
            cells[x] += step;
        const double beforeLast = secondShare + (end - first - 3) * inverse;
        cells[end - 1] += winding * float(1 - beforeLast - lastGap);
    }
    cells[end] += winding * float(lastGap);
}

void CVxAreaCoverageRasterizer::WriteWhiteRgba(
    EVxFillRule rule, bool antialias, std::uint8_t* pixels, std::ptrdiff_t stride) const
{
    for (std::int32_t y = 0; y < m_height; ++y) {
        const float* cells = m_cells.data() + std::size_t(y) * m_stride;
        std::uint8_t* out = pixels + std::ptrdiff_t(y) * stride;
        float winding = 0;
        for (std::int32_t x = 0; x < m_width; ++x) {
            winding += cells[x];
            float coverage = std::fabs(winding);
            if (rule == VxFillEvenOdd) {
                coverage -= 2 * std::floor(coverage / 2);
                coverage = coverage > 1 ? 2 - coverage : coverage;
            } else {
                coverage = std::min(coverage, 1.0f);
            }
            const std::uint32_t level
                = antialias ? std::uint32_t(coverage * 255 + 0.5f) : (coverage >= 0.5f ? 255u : 0u);
            const std::uint32_t pixel = level * 0x01010101u;
            std::memcpy(out + 4 * std::ptrdiff_t(x), &pixel, sizeof pixel);
        }
    }
}
