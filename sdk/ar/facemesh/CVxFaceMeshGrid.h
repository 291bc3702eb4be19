#pragma once

#include <cstdint>
#include <vector>

// The render mesh of the face mesh effect: a regular grid of n by n cells over the unit square,
// two triangles a cell. Vertices within two cells of the edge are marked as border. Plain value.
class CVxFaceMeshGrid {
public:
    struct SVertex {
        float x = 0;
        float y = 0;
        float border = 0; // 1 on the border, else 0
    };

    // n from 2 to 255; other counts leave the grid as it was.
    void build(int cells);

    // 0 the triangles, 1 their edges (three pairs per triangle), 2 the point numbers.
    const std::vector<std::uint16_t>& listData(int which) const;
    int listSize(int which) const { return int(listData(which).size()); }
    int vertexCount() const { return int(m_vertices.size()); }
    const std::vector<SVertex>& vertices() const { return m_vertices; }

private:
    std::vector<std::uint16_t> m_triangles;
    std::vector<std::uint16_t> m_edges;
    std::vector<std::uint16_t> m_pointNumbers;
    std::vector<SVertex> m_vertices;
};
