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
    if (m_width == 0 || m_height == 0 || !std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1)
        || !std::isfinite(y1) || y0 == y1)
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
    BucketEdgesByRow();
    m_active.clear();
    m_pending.clear();
    const std::int32_t subRows = antialias ? kSubRows : 1;
    if (antialias) {
        m_cells.assign(std::size_t(m_width) + 1, 0);
        m_runs.assign(std::size_t(m_width) + 1, 0);
    }
    const std::size_t width = std::size_t(m_width);
    for (std::int32_t y = 0; y < m_height; ++y) {
        std::uint8_t* row = mask + std::ptrdiff_t(y) * stride;
        const std::size_t first = m_rowStarts[std::size_t(y)];
        const std::size_t end = m_rowStarts[std::size_t(y) + 1];
        for (std::size_t i = first; i < end; ++i)
            m_pending.push_back(m_bucketed[i]);
        if (m_active.empty() && m_pending.empty()) {
            std::memset(row, 0, width);
            continue;
        }
        if (!antialias) {
            std::memset(row, 0, width);
            AdvanceTo(y + 0.5);
            FillSpans([this, row](double from, double to) {
                // Pixels whose centres lie in [from, to).
                const double limit = m_width + 1.0;
                const auto left = std::int32_t(std::ceil(std::clamp(from, -1.0, limit) - 0.5));
                const auto right = std::int32_t(std::ceil(std::clamp(to, -1.0, limit) - 0.5));
                const std::int32_t begin = std::clamp(left, 0, m_width);
                const std::int32_t stop = std::clamp(right, 0, m_width);
                if (stop > begin)
                    std::memset(row + begin, 0xff, std::size_t(stop - begin));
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

void CVxCoverageRasterizer::BucketEdgesByRow()
{
    // A counting sort by the row each edge starts in: samples then meet edges in row order, and the
    // few that start within a row wait there until a sample reaches them.
    m_rowStarts.assign(std::size_t(m_height) + 2, 0);
    const auto rowOf
        = [this](const SEdge& edge) { return std::size_t(std::min(std::int32_t(edge.top), m_height - 1)); };
    for (const SEdge& edge : m_edges)
        ++m_rowStarts[rowOf(edge) + 2];
    for (std::size_t row = 2; row < m_rowStarts.size(); ++row)
        m_rowStarts[row] += m_rowStarts[row - 1];
    m_bucketed.resize(m_edges.size());
    for (const SEdge& edge : m_edges)
        m_bucketed[m_rowStarts[rowOf(edge) + 1]++] = edge;
}

void CVxCoverageRasterizer::Release()
{
    std::vector<SEdge>().swap(m_edges);
    std::vector<SEdge>().swap(m_bucketed);
    std::vector<SEdge>().swap(m_pending);
    std::vector<std::size_t>().swap(m_rowStarts);
    std::vector<SCrossing>().swap(m_active);
    std::vector<std::int32_t>().swap(m_cells);
    std::vector<std::int32_t>().swap(m_runs);
}

void CVxCoverageRasterizer::AdvanceTo(double y)
{
    // An edge reaches the samples in [top, bottom): one that ends above y never reaches another.
    std::size_t waiting = 0;
    for (const SEdge& edge : m_pending) {
        if (edge.top > y)
            m_pending[waiting++] = edge;
        else if (edge.bottom > y)
            m_active.push_back({ 0, edge });
    }
    m_pending.resize(waiting);
    const auto finished = [y](const SCrossing& crossing) { return crossing.edge.bottom <= y; };
    m_active.erase(std::remove_if(m_active.begin(), m_active.end(), finished), m_active.end());
    // Kept in order of x by insertion, which is short since the order changes only where edges
    // cross.
    for (SCrossing& crossing : m_active)
        crossing.x = crossing.edge.x + (y - crossing.edge.top) * crossing.edge.slope;
    for (std::size_t i = 1; i < m_active.size(); ++i) {
        if (!(m_active[i].x < m_active[i - 1].x))
            continue;
        const SCrossing crossing = m_active[i];
        std::size_t j = i;
        for (; j > 0 && m_active[j - 1].x > crossing.x; --j)
            m_active[j] = m_active[j - 1];
        m_active[j] = crossing;
    }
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
