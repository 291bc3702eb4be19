/*
 * Builds the square grid and its three index lists row by row in one pass over the points. Each
 * point that has a right and a lower neighbour also writes its cell's triangles and edges into
 * places sized beforehand.
 */
#include "CVxFaceMeshGrid.h"

#include "VxFaceMeshLists_p.h"

#include <algorithm>
#include <cstddef>

void CVxFaceMeshGrid::build(int cells)
{
    // (n+1)² point numbers must fit 16 bits.
    if (cells < 2 || cells > 255)
        return;
    const int n = cells;
    const int points = (n + 1) * (n + 1);
    m_triangles.assign(std::size_t(6 * n * n), 0);
    m_edges.assign(std::size_t(12 * n * n), 0);
    m_pointNumbers.assign(std::size_t(points), 0);
    m_vertices.assign(std::size_t(points), SVertex());
    const float step = 1.0f / float(n);
    for (int i = 0; i <= n; ++i) {
        for (int j = 0; j <= n; ++j) {
            const int v = i * (n + 1) + j;
            // With 10 cells, rows and columns 0, 1, 9 and 10 are border; with 3 or fewer every
            // point is.
            const bool border = i < 2 || i > n - 2 || j < 2 || j > n - 2;
            m_vertices[std::size_t(v)] = SVertex { float(j) * step, float(i) * step, border ? 1.0f : 0.0f };
            m_pointNumbers[std::size_t(v)] = std::uint16_t(v);
            // The last row and column hold points but start no cell.
            if (i == n || j == n)
                continue;
            const auto below = std::uint16_t(v + n + 1);
            const auto right = std::uint16_t(v + 1);
            const auto belowRight = std::uint16_t(v + n + 2);
            const auto here = std::uint16_t(v);
            // Counts cells, n to a row, whereas v counts points, n + 1 to a row.
            const std::size_t m = std::size_t(i * n + j);
            const std::uint16_t triangles[6] = { here, below, right, right, below, belowRight };
            const std::uint16_t edges[12]
                = { here, below, below, right, right, here, right, below, below, belowRight, belowRight, right };
            std::copy(triangles, triangles + 6, m_triangles.begin() + std::ptrdiff_t(6 * m));
            std::copy(edges, edges + 12, m_edges.begin() + std::ptrdiff_t(12 * m));
        }
    }
}

const std::vector<std::uint16_t>& CVxFaceMeshGrid::listData(int which) const
{
    return VxFaceMeshList(which, m_triangles, m_edges, m_pointNumbers);
}
