#pragma once

#include <cstdint>
#include <vector>

// The grid effect's lattice for a mode (0 horizontal and vertical lines, 1 horizontal lines, 2
// points) and an output of width x height: vertices of (x, y, z, u, v), rows from the top, over -1
// to 1 with z 0, and the index pairs of its line segments (points draw the same pairs).
struct SVxGridLattice {
    std::uint32_t columns = 0;
    std::uint32_t rows = 0;
    std::vector<float> vertices;
    std::vector<std::uint32_t> indices;
};

// The texture coordinates suit a rendered texture, or an uploaded one when uploaded.
SVxGridLattice VxGridLattice(std::uint32_t mode, std::uint32_t width, std::uint32_t height, bool uploaded);
