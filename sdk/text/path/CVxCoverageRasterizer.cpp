#include "CVxCoverageRasterizer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// A pixel's width on one sample row, in the fixed point of the anti-aliased spans.
constexpr std::int32_t kFullCell = 256;

} // namespace

void CVxCoverageRasterizer::Reset(std::int32_t width, std::int32_t height)
{
    m_width = std::max(width, 0);
    m_height = std::max(height, 0);
    m_edges.clear();
}

void CVxCoverageRasterizer::AddEdge(double x0, double y0, double x1, double y1)
{
    if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1) || y0 == y1)
        return;
    std::int32_t direction = 1;
    if (y0 > y1) {
        std::swap(x0, x1);
        std::swap(y0, y1);
        direction = -1;
    }
    if (y1 <= 0 || y0 >= m_height)
        return;
    double slope = (x1 - x0) / (y1 - y0);
    // So flat that it crosses at most one sample row: where along it hardly matters.
    if (!std::isfinite(slope))
        slope = 0;
    if (y0 < 0) {
        x0 -= y0 * slope;
        y0 = 0;
    }
    if (y1 > m_height) {
        x1 = x0 + (m_height - y0) * slope;
        y1 = m_height;
    }
    // Right of every pixel it only ends spans beyond the mask; left of them only its winding counts.
    if (std::min(x0, x1) >= m_width)
        return;
    if (std::max(x0, x1) <= 0) {
        m_edges.push_back({ y0, y1, -1, 0, direction });
        return;
    }
    m_edges.push_back({ y0, y1, x0, slope, direction });
}

void CVxCoverageRasterizer::Rasterize(bool antialias, std::uint8_t* mask, std::ptrdiff_t stride)
{
    std::sort(m_edges.begin(), m_edges.end(), [](const SEdge& a, const SEdge& b) { return a.top < b.top; });
    m_nextEdge = 0;
    m_active.clear();
    const std::int32_t subRows = antialias ? kSubRows : 1;
    if (antialias) {
        m_cells.assign(std::size_t(m_width) + 1, 0);
        m_runs.assign(std::size_t(m_width) + 1, 0);
    }
    const std::size_t width = std::size_t(m_width);
    for (std::int32_t y = 0; y < m_height; ++y) {
        std::uint8_t* row = mask + std::ptrdiff_t(y) * stride;
        const double lastSample = y + (subRows - 0.5) / subRows;
        if (m_active.empty() && (m_nextEdge == m_edges.size() || m_edges[m_nextEdge].top > lastSample)) {
            std::memset(row, 0, width);
            continue;
        }
        if (!antialias) {
            std::memset(row, 0, width);
            AdvanceTo(y + 0.5);
            FillSpans([this, row](double from, double to) {
                // Pixels whose centres lie in [from, to).
                const double limit = m_width + 1.0;
                const auto first = std::int32_t(std::ceil(std::clamp(from, -1.0, limit) - 0.5));
                const auto end = std::int32_t(std::ceil(std::clamp(to, -1.0, limit) - 0.5));
                const std::int32_t left = std::clamp(first, 0, m_width);
                const std::int32_t right = std::clamp(end, 0, m_width);
                if (right > left)
                    std::memset(row + left, 0xff, std::size_t(right - left));
            });
            continue;
        }
        m_touchedLeft = m_width;
        m_touchedRight = 0;
        for (std::int32_t sample = 0; sample < subRows; ++sample) {
            AdvanceTo(y + (sample + 0.5) / subRows);
            FillSpans([this](double from, double to) { AddCoverage(from, to); });
        }
        ResolveRow(row);
    }
}

void CVxCoverageRasterizer::Release()
{
    std::vector<SEdge>().swap(m_edges);
    std::vector<SCrossing>().swap(m_active);
    std::vector<std::int32_t>().swap(m_cells);
    std::vector<std::int32_t>().swap(m_runs);
}

void CVxCoverageRasterizer::AdvanceTo(double y)
{
    // An edge reaches the samples in [top, bottom): one that ends above y never reaches another.
    for (; m_nextEdge < m_edges.size() && m_edges[m_nextEdge].top <= y; ++m_nextEdge) {
        const SEdge& edge = m_edges[m_nextEdge];
        if (edge.bottom > y)
            m_active.push_back({ 0, edge });
    }
    // Finished edges drop out; the rest are kept in order of x by insertion, which is short since the
    // order changes only where edges cross.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < m_active.size(); ++i) {
        if (m_active[i].edge.bottom <= y)
            continue;
        SCrossing crossing = m_active[i];
        crossing.x = crossing.edge.x + (y - crossing.edge.top) * crossing.edge.slope;
        std::size_t j = kept;
        for (; j > 0 && m_active[j - 1].x > crossing.x; --j)
            m_active[j] = m_active[j - 1];
        m_active[j] = crossing;
        ++kept;
    }
    m_active.resize(kept);
}

template <typename Fill> void CVxCoverageRasterizer::FillSpans(Fill&& fill)
{
    std::int32_t winding = 0;
    double start = 0;
    for (const SCrossing& crossing : m_active) {
        const std::int32_t before = winding;
        winding += crossing.edge.direction;
        if (before == 0 && winding != 0)
            start = crossing.x;
        else if (before != 0 && winding == 0)
            fill(start, crossing.x);
    }
    // The edges that close it lie right of the mask.
    if (winding != 0)
        fill(start, m_width + 1.0);
}

void CVxCoverageRasterizer::AddCoverage(double from, double to)
{
    const double limit = m_width;
    // Both are at least 0, where truncation after adding a half rounds.
    const auto begin = std::int32_t(std::clamp(from, 0.0, limit) * kFullCell + 0.5);
    const auto end = std::int32_t(std::clamp(to, 0.0, limit) * kFullCell + 0.5);
    if (end <= begin)
        return;
    const std::int32_t first = begin / kFullCell;
    const std::int32_t last = end / kFullCell;
    m_touchedLeft = std::min(m_touchedLeft, first);
    m_touchedRight = std::max(m_touchedRight, last + 1);
    if (first == last) {
        m_cells[std::size_t(first)] += end - begin;
        return;
    }
    m_cells[std::size_t(first)] += kFullCell - begin % kFullCell;
    m_runs[std::size_t(first) + 1] += kFullCell;
    m_runs[std::size_t(last)] -= kFullCell;
    m_cells[std::size_t(last)] += end % kFullCell;
}

void CVxCoverageRasterizer::ResolveRow(std::uint8_t* row)
{
    const std::int32_t left = m_touchedLeft;
    const std::int32_t right = std::min(m_touchedRight, m_width);
    if (left >= right) {
        std::memset(row, 0, std::size_t(m_width));
        return;
    }
    std::memset(row, 0, std::size_t(left));
    std::memset(row + right, 0, std::size_t(m_width - right));
    constexpr std::uint32_t full = kFullCell * kSubRows;
    std::int32_t run = 0;
    for (std::int32_t x = left; x < right; ++x) {
        run += m_runs[std::size_t(x)];
        const auto coverage = std::min(std::uint32_t(run + m_cells[std::size_t(x)]), full);
        row[x] = std::uint8_t((coverage * 255 + full / 2) / full);
    }
    // Everything touched goes back to zero for the next row, the slot past the last pixel too.
    const std::size_t end = std::size_t(m_touchedRight);
    std::fill(m_cells.begin() + left, m_cells.begin() + std::ptrdiff_t(end), 0);
    std::fill(m_runs.begin() + left, m_runs.begin() + std::ptrdiff_t(end), 0);
}
