#include "CVxAreaCoverageRasterizer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// A pixel's whole cover by a winding of one, in the fixed point of the cells.
constexpr std::uint32_t kFullCover = 1u << 16;

} // namespace

void CVxAreaCoverageRasterizer::Reset(std::int32_t width, std::int32_t height)
{
    // Without pixels there is nothing to write: no rows either.
    const bool empty = width <= 0 || height <= 0;
    m_width = empty ? 0 : width;
    m_height = empty ? 0 : height;
    m_stride = std::size_t(m_width) + 2;
    m_cells.assign(m_stride * std::size_t(m_height), 0u);
}

void CVxAreaCoverageRasterizer::AddLine(double x0, double y0, double x1, double y1)
{
    // Most lines of a glyph lie within its mask (and no NaN passes these).
    const auto inside = [this](double x, double y) { return x >= 0 && x <= m_width && y >= 0 && y <= m_height; };
    if (inside(x0, y0) && inside(x1, y1)) {
        AddClippedLine(x0, y0, x1, y1);
        return;
    }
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
        // In the order the line meets them.
        const double edges[2] = { dx > 0 ? 0.0 : double(m_width), dx > 0 ? double(m_width) : 0.0 };
        for (const double edge : edges) {
            const double t = (edge - x0) / dx;
            if (t > from && t < to)
                cuts[count++] = t;
        }
    }
    cuts[count++] = to;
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
    std::int32_t direction = 1;
    if (y0 > y1) {
        std::swap(x0, x1);
        std::swap(y0, y1);
        direction = -1;
    }
    const auto first = std::int32_t(y0);
    const std::int32_t last = std::min(std::int32_t(std::ceil(y1)), m_height);
    if (last - first <= 1) {
        AddRowSpan(first, x0, x1, y1 - y0, direction);
        return;
    }
    // Finite: to cross a row's edge the line rises by at least the spacing of doubles there.
    const double slope = (x1 - x0) / (y1 - y0);
    for (std::int32_t row = first; row < last; ++row) {
        const double top = std::max(double(row), y0);
        const double bottom = std::min(double(row + 1), y1);
        const double xa = std::clamp(x0 + (top - y0) * slope, 0.0, double(m_width));
        const double xb = std::clamp(x0 + (bottom - y0) * slope, 0.0, double(m_width));
        AddRowSpan(row, xa, xb, bottom - top, direction);
    }
}

void CVxAreaCoverageRasterizer::AddRowSpan(
    std::int32_t row, double xa, double xb, double height, std::int32_t direction)
{
    // Cell i takes the change from pixel i - 1 to pixel i of the share right of the line, rounded
    // from the running share so that the cells add up to the line's whole cover.
    std::uint32_t* const cells = m_cells.data() + std::size_t(row) * m_stride;
    const double cover = height * kFullCover;
    const auto scaled = [cover](double share) { return std::int32_t(cover * share + 0.5); };
    const auto add = [cells, direction](std::int32_t x, std::int32_t value) {
        cells[x] += std::uint32_t(direction * value);
    };
    const std::int32_t total = scaled(1);
    const double left = std::min(xa, xb);
    const double right = std::max(xa, xb);
    const auto first = std::int32_t(left);
    if (right <= first + 1) {
        const std::int32_t share = scaled(first + 1 - (left + right) / 2);
        add(first, share);
        add(first + 1, total - share);
        return;
    }
    // Over its width the line's share of a pixel grows by inverse per pixel crossed, from the
    // triangle it leaves in the first pixel to the triangle it leaves uncovered in the last.
    const auto end = std::int32_t(std::ceil(right));
    const double inverse = 1 / (right - left);
    const double leftFraction = left - first;
    const double rightFraction = right - (end - 1);
    std::int32_t previous = scaled(0.5 * inverse * (1 - leftFraction) * (1 - leftFraction));
    add(first, previous);
    double share = inverse * (1.5 - leftFraction);
    for (std::int32_t x = first + 1; x < end - 1; ++x, share += inverse) {
        const std::int32_t current = scaled(share);
        add(x, current - previous);
        previous = current;
    }
    const std::int32_t beforeLast = scaled(1 - 0.5 * inverse * rightFraction * rightFraction);
    add(end - 1, beforeLast - previous);
    add(end, total - beforeLast);
}

void CVxAreaCoverageRasterizer::WriteWhiteRgba(
    EVxFillRule rule, bool antialias, std::uint8_t* pixels, std::ptrdiff_t stride) const
{
    constexpr std::uint32_t half = kFullCover / 2;
    for (std::int32_t y = 0; y < m_height; ++y) {
        const std::uint32_t* cells = m_cells.data() + std::size_t(y) * m_stride;
        std::uint8_t* out = pixels + std::ptrdiff_t(y) * stride;
        std::uint32_t winding = 0;
        for (std::int32_t x = 0; x < m_width; ++x) {
            winding += cells[x];
            std::uint32_t coverage = std::int32_t(winding) < 0 ? 0u - winding : winding;
            if (rule == VxFillEvenOdd) {
                coverage &= 2 * kFullCover - 1;
                coverage = coverage > kFullCover ? 2 * kFullCover - coverage : coverage;
            } else {
                coverage = std::min(coverage, kFullCover);
            }
            const std::uint32_t level
                = antialias ? (coverage * 255 + half) / kFullCover : (coverage >= half ? 255u : 0u);
            const std::uint32_t pixel = level * 0x01010101u;
            std::memcpy(out + 4 * std::ptrdiff_t(x), &pixel, sizeof pixel);
        }
    }
}
