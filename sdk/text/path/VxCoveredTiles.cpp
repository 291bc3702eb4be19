#include "VxCoveredTiles.h"

#include <algorithm>
#include <cstring>

namespace {

enum ETileState : std::uint8_t { kAnyCovered = 1, kAnyUncovered = 2 };

// What the bytes hold, eight at a time.
std::uint8_t stateOf(const std::uint8_t* bytes, std::int32_t count)
{
    std::uint8_t state = 0;
    std::int32_t i = 0;
    for (; i + 8 <= count; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, bytes + i, sizeof(word));
        state |= std::uint8_t((word != 0 ? kAnyCovered : 0) | (word != ~std::uint64_t(0) ? kAnyUncovered : 0));
    }
    for (; i < count; ++i)
        state |= std::uint8_t((bytes[i] != 0 ? kAnyCovered : 0) | (bytes[i] != 0xff ? kAnyUncovered : 0));
    return state;
}

} // namespace

void VxCoveredTiles(const std::uint8_t* mask, std::int32_t width, std::int32_t height, std::ptrdiff_t stride,
    std::int32_t tile, std::vector<SVxPathViewport>& partial, std::vector<SVxPathViewport>& full)
{
    partial.clear();
    full.clear();
    if (width <= 0 || height <= 0 || tile <= 0)
        return;
    const std::int32_t columns = (width + tile - 1) / tile;
    std::vector<std::uint8_t> states(static_cast<std::size_t>(columns));
    for (std::int32_t top = 0; top < height; top += tile) {
        const std::int32_t bandHeight = std::min(tile, height - top);
        std::fill(states.begin(), states.end(), 0);
        for (std::int32_t y = top; y < top + bandHeight; ++y) {
            const std::uint8_t* row = mask + std::ptrdiff_t(y) * stride;
            for (std::int32_t column = 0, x = 0; column < columns; ++column, x += tile)
                states[std::size_t(column)] |= stateOf(row + x, std::min(tile, width - x));
        }
        for (std::int32_t column = 0; column < columns;) {
            const std::uint8_t state = states[std::size_t(column)];
            const std::int32_t first = column;
            while (column < columns && states[std::size_t(column)] == state)
                ++column;
            if (!(state & kAnyCovered))
                continue;
            const std::int32_t left = first * tile;
            const SVxPathViewport run { left, top, std::min(column * tile, width) - left, bandHeight };
            (state & kAnyUncovered ? partial : full).push_back(run);
        }
    }
}
