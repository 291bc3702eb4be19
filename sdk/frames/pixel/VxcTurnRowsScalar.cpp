// The scalar reference of the mirrored row and the transposed plane.
#include "VxcRowKernels_p.h"

#include <cstring>

namespace {

// Unit i lands at units - 1 - i with its own bytes in order, so in and out must not overlap.
void mirror(const std::uint8_t* in, std::uint8_t* out, int units, int unitBytes)
{
    for (int i = 0; i < units; ++i)
        std::memcpy(out + (units - 1 - i) * unitBytes, in + i * unitBytes, std::size_t(unitBytes));
}

// Source (x, y) goes to target (y, x): the target is height units wide and width rows high.
void transpose(
    const std::uint8_t* in, int inLineSize, std::uint8_t* out, int outLineSize, int width, int height, int unitBytes)
{
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::memcpy(out + std::ptrdiff_t(x) * outLineSize + y * unitBytes,
                in + std::ptrdiff_t(y) * inLineSize + x * unitBytes, std::size_t(unitBytes));
        }
    }
}

} // namespace

const SVxcTurnRows kVxcTurnRowsScalar = { mirror, transpose };
