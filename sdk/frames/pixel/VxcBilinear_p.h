#pragma once

// The bilinear formulas that the scalar reference and the vector forms' tails share. Kept free of
// library headers: the vector files include it under their own instruction sets.

namespace {

// Channel between a and b at a 16-bit fraction, for the units after a row's last whole block.
inline int VxcBlendInTail(int a, int b, unsigned fraction)
{
    return a + (((b - a) * int(fraction) + 32768) >> 16);
}

// (top x (256 - weight) + bottom x weight + 128) >> 8.
inline int VxcBlendRows(int top, int bottom, int weight)
{
    return (top * (256 - weight) + bottom * weight + 128) >> 8;
}

} // namespace
