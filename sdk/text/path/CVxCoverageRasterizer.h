#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Scan-converts closed polygons into an 8-bit coverage mask under the non-zero winding rule, on the
// CPU. Aliased, a pixel is covered when its centre is, as a GPU samples it without multisampling.
// Anti-aliased, every pixel row is sampled on kSubRows rows, each with the exact horizontal extent
// of its covered spans, so overlapping contours count by winding as they do in a stencil buffer.
//
// Coordinates are the mask's pixels, rows down; edges may reach far beyond the mask. Plain object
// whose arrays only grow, for one thread at a time.
class CVxCoverageRasterizer {
public:
    static constexpr std::int32_t kSubRows = 8;

    // Starts a mask of that size, without edges.
    void Reset(std::int32_t width, std::int32_t height);
    // One edge of a closed polygon; the edges of each polygon must close it. Horizontal edges and
    // edges that miss every row are dropped.
    void AddEdge(double x0, double y0, double x1, double y1);
    bool HasEdges() const { return !m_edges.empty(); }
    // Writes the mask, rows stride bytes apart. The edges stay until the next Reset.
    void Rasterize(bool antialias, std::uint8_t* mask, std::ptrdiff_t stride);
    // Drops the memory of the arrays.
    void Release();

private:
    struct SEdge {
        double top;
        double bottom;
        // x at the top and its change per row.
        double x;
        double slope;
        std::int32_t direction;
    };
    // An active edge, kept with it for the memory's sake, and where it crosses the sample row.
    struct SCrossing {
        double x;
        SEdge edge;
    };

    void BucketEdgesByRow();
    // Brings the active edges to the sample row y, ordered by where they cross it.
    void AdvanceTo(double y);
    template <typename Fill> void FillSpans(Fill&& fill);
    void AddCoverage(double from, double to);
    void ResolveRow(std::uint8_t* row);

    std::int32_t m_width = 0;
    std::int32_t m_height = 0;
    std::vector<SEdge> m_edges;
    // The edges by the row they start in; row r's are [m_rowStarts[r], m_rowStarts[r + 1]).
    std::vector<SEdge> m_bucketed;
    std::vector<std::size_t> m_rowStarts;
    // Edges of the current row that no sample has reached yet, and those the last sample crossed.
    std::vector<SEdge> m_pending;
    std::vector<SCrossing> m_active;
    // Anti-aliased rows: the partial coverage of each pixel, and the starts (+) and ends (-) of
    // fully covered runs, summed along the row when it is resolved; a pixel is fully covered on one
    // sample row by 256.
    std::vector<std::int32_t> m_cells;
    std::vector<std::int32_t> m_runs;
    std::int32_t m_touchedLeft = 0;
    std::int32_t m_touchedRight = 0;
};
