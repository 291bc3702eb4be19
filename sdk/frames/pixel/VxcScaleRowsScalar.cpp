// The scalar reference of the bilinear rows of 8-bit units.
#include "VxcBilinear_p.h"
#include "VxcPixelRules_p.h"
#include "VxcRowKernels_p.h"

namespace {

// The block form, with a 15-bit weight and the high half of a 16-bit product, as 16-byte vector
// blocks compute it.
int blendInBlock(int a, int b, std::uint32_t fraction)
{
    const int t = VxcPixelRules::highHalf((b - a) * 4 * int(fraction >> 1));
    return VxcPixelRules::clampByte(a + ((t + 1) >> 1));
}

void horizontal(const std::uint8_t* paddedRow, std::uint8_t* out, const SVxcHorizontalPlan& plan)
{
    const int unitBytes = plan.unitBytes;
    const int blockUnits = plan.blockCount * (16 / unitBytes);
    for (int i = 0; i < plan.targetUnits; ++i) {
        const std::uint32_t x = plan.start + std::uint32_t(i) * plan.step;
        const std::uint8_t* const a = paddedRow + (x >> 16) * unitBytes;
        const std::uint8_t* const b = a + unitBytes;
        const std::uint32_t fraction = x & 0xFFFF;
        for (int c = 0; c < unitBytes; ++c) {
            // The tail form agrees with the block form to within one.
            const int value
                = i < blockUnits ? blendInBlock(a[c], b[c], fraction) : VxcBlendInTail(a[c], b[c], fraction);
            out[i * unitBytes + c] = std::uint8_t(value);
        }
    }
}

void vertical(const std::uint8_t* top, const std::uint8_t* bottom, std::uint8_t* out, int bytes, int weight)
{
    for (int i = 0; i < bytes; ++i)
        out[i] = std::uint8_t(VxcBlendRows(top[i], bottom[i], weight));
}

void halve(const std::uint8_t* top, const std::uint8_t* bottom, std::uint8_t* out, int targetUnits, int unitBytes)
{
    for (int i = 0; i < targetUnits * unitBytes; ++i)
        out[i] = std::uint8_t(VxcHalvedByte(top, bottom, i, unitBytes));
}

} // namespace

const SVxcScaleRows kVxcScaleRowsScalar = { horizontal, vertical, halve };
