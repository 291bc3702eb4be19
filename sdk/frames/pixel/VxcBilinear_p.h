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

// Byte i of a row halved both ways: rows blended with weight 128, then units 2u and 2u + 1 with
// fraction one half, where the block form and the tail form give the same byte.
inline int VxcHalvedByte(const unsigned char* top, const unsigned char* bottom, int i, int unitBytes)
{
    const int source = i / unitBytes * 2 * unitBytes + i % unitBytes;
    const int a = VxcBlendRows(top[source], bottom[source], 128);
    const int b = VxcBlendRows(top[source + unitBytes], bottom[source + unitBytes], 128);
    return VxcBlendInTail(a, b, 32768);
}

} // namespace
