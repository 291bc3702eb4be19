/*
 * Fixes the number of cells first, then writes the vertices row by row, then the index pairs that
 * refer to them by position. The index arithmetic depends on that row order and on each row having
 * columns + 1 vertices.
 */
#include "VxGridLattice_p.h"

SVxGridLattice VxGridLattice(std::uint32_t mode, std::uint32_t width, std::uint32_t height, bool uploaded)
{
    SVxGridLattice lattice;
    const std::uint32_t count = mode != 0 ? 249 : 99;
    lattice.columns = count;
    lattice.rows = count;
    // The shorter side gets fewer cells so that they stay nearly square: 1920 x 1080 keeps 249
    // columns and gets 249 / 1.78 = 140 rows. A zero size keeps the full count on both sides.
    if (mode != 0 && width != height && height != 0 && width != 0) {
        const float ratio = float(width) / float(height);
        if (width < height)
            lattice.columns = std::uint32_t(float(count) * ratio);
        else
            lattice.rows = std::uint32_t(float(count) / ratio);
    }
    const std::uint32_t columns = lattice.columns;
    const std::uint32_t rows = lattice.rows;
    for (std::uint32_t i = 0; i <= rows; ++i) {
        for (std::uint32_t j = 0; j <= columns; ++j) {
            const float x = 2.0f * float(j) / float(columns) - 1.0f;
            const float y = 1.0f - 2.0f * float(i) / float(rows);
            const float v = (y + 1.0f) / 2.0f;
            lattice.vertices.insert(lattice.vertices.end(), { x, y, 0.0f, (x + 1.0f) / 2.0f, uploaded ? 1.0f - v : v });
        }
    }
    // Runs to i = rows inclusive, so the bottom line is drawn too.
    for (std::uint32_t i = 0; i <= rows; ++i) {
        for (std::uint32_t j = 0; j < columns; ++j) {
            const std::uint32_t along = i * (columns + 1) + j;
            lattice.indices.insert(lattice.indices.end(), { along, along + 1 });
            // Rows equal columns here: the segment runs down column i from row j to row j + 1.
            if (mode == 0) {
                const std::uint32_t down = i + j * (rows + 1);
                lattice.indices.insert(lattice.indices.end(), { down, down + rows + 1 });
            }
        }
    }
    return lattice;
}
