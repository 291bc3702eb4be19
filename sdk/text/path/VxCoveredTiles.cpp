#include "VxCoveredTiles.h"

#include <algorithm>
#include <cstring>

namespace {

// Marks the tile columns of the row that hold a non-zero byte, eight bytes at a time.
void markRow(const std::uint8_t* row, std::int32_t width, std::int32_t tile, std::vector<char>& covered)
{
    std::int32_t x = 0;
    for (; x + 8 <= width; x += 8) {
        std::uint64_t word;
        std::memcpy(&word, row + x, sizeof(word));
        if (word == 0)
            continue;
        covered[std::size_t(x / tile)] = 1;
        covered[std::size_t((x + 7) / tile)] = 1;
    }
    for (; x < width; ++x) {
        if (row[x] != 0)
            covered[std::size_t(x / tile)] = 1;
    }
}

} // namespace

void VxCoveredTiles(const std::uint8_t* mask, std::int32_t width, std::int32_t height, std::ptrdiff_t stride,
    std::int32_t tile, std::vector<SVxPathViewport>& runs)
{
    runs.clear();
    if (width <= 0 || height <= 0 || tile <= 0)
        return;
    const std::int32_t columns = (width + tile - 1) / tile;
    std::vector<char> covered(std::size_t(columns) + 1);
    for (std::int32_t top = 0; top < height; top += tile) {
        const std::int32_t bandHeight = std::min(tile, height - top);
        std::fill(covered.begin(), covered.end(), 0);
        for (std::int32_t y = top; y < top + bandHeight; ++y)
            markRow(mask + std::ptrdiff_t(y) * stride, width, tile, covered);
        for (std::int32_t column = 0; column < columns;) {
            if (!covered[std::size_t(column)]) {
                ++column;
                continue;
            }
            const std::int32_t first = column;
            while (covered[std::size_t(column)])
                ++column;
            const std::int32_t left = first * tile;
            runs.push_back({ left, top, std::min(column * tile, width) - left, bandHeight });
        }
    }
}
