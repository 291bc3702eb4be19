/*
 * Mirrors flat landmark arrays in place by exchanging the entries of left and right points. The
 * two public functions turn the array length into a point count, mirrorByPointCount picks the pair
 * table for it, and swapPairs moves the floats. Only positions in the array change: no coordinate
 * is negated or reflected here.
 */
#include "VxMirrorPairs.h"

#include <algorithm>

namespace {

// Pairs a block of N points with the block offset places later: offsetPairs<13>(44, 13) runs from
// { 44, 57 } to { 56, 69 }.
template <std::size_t N> constexpr std::array<SVxMirrorPair, N> offsetPairs(int first, int offset)
{
    std::array<SVxMirrorPair, N> pairs {};
    for (std::size_t i = 0; i < N; ++i)
        pairs[i] = { first + int(i), first + int(i) + offset };
    return pairs;
}

constexpr std::array<SVxMirrorPair, 1> kMirrorPairsCentres = { { { 0, 1 } } };

// An index may stand in one pair only, as a second swap would move its value again. With stride 2,
// the pair { 0, 32 } swaps values 0 and 64, then 1 and 65.
template <typename Pairs> void swapPairs(std::vector<float>& values, const Pairs& pairs, int stride)
{
    for (const SVxMirrorPair& pair : pairs) {
        for (int k = 0; k < stride; ++k)
            std::swap(values[std::size_t(pair.first * stride + k)], values[std::size_t(pair.second * stride + k)]);
    }
}

// Chooses the layout by the number of points; false when none has that many.
bool mirrorByPointCount(std::vector<float>& values, std::size_t points, int stride)
{
    switch (points) {
    case 106:
        swapPairs(values, VxMirrorPairs106, stride);
        return true;
    case 134:
        swapPairs(values, VxMirrorPairs134, stride);
        return true;
    case 38:
        swapPairs(values, VxMirrorPairs38, stride);
        return true;
    case 2:
        swapPairs(values, kMirrorPairsCentres, stride);
        return true;
    default:
        return false;
    }
}

} // namespace

// The ten points in no pair (16, 43 to 46, 49, 87, 93, 98 and 102) keep their place.
const std::array<SVxMirrorPair, 48> VxMirrorPairs106 = { {
    { 0, 32 },
    { 1, 31 },
    { 2, 30 },
    { 3, 29 },
    { 4, 28 },
    { 5, 27 },
    { 6, 26 },
    { 7, 25 },
    { 8, 24 },
    { 9, 23 },
    { 10, 22 },
    { 11, 21 },
    { 12, 20 },
    { 13, 19 },
    { 14, 18 },
    { 15, 17 },
    { 33, 42 },
    { 34, 41 },
    { 35, 40 },
    { 36, 39 },
    { 37, 38 },
    { 64, 71 },
    { 65, 70 },
    { 66, 69 },
    { 67, 68 },
    { 52, 61 },
    { 53, 60 },
    { 54, 59 },
    { 55, 58 },
    { 56, 63 },
    { 57, 62 },
    { 72, 75 },
    { 73, 76 },
    { 74, 77 },
    { 104, 105 },
    { 78, 79 },
    { 80, 81 },
    { 82, 83 },
    { 47, 51 },
    { 48, 50 },
    { 84, 90 },
    { 85, 89 },
    { 86, 88 },
    { 91, 95 },
    { 92, 94 },
    { 96, 100 },
    { 97, 99 },
    { 101, 103 },
} };

namespace {

// The 134 extra points: 22 per eye, 13 per eyebrow, then the four lip lines, each mirrored within
// itself around its middle point.
constexpr std::array<SVxMirrorPair, 65> mirrorPairs134()
{
    std::array<SVxMirrorPair, 65> pairs {};
    std::size_t next = 0;
    for (const SVxMirrorPair& pair : offsetPairs<22>(0, 22))
        pairs[next++] = pair;
    for (const SVxMirrorPair& pair : offsetPairs<13>(44, 13))
        pairs[next++] = pair;
    constexpr int kLipLines[4][2] = { { 70, 86 }, { 87, 103 }, { 104, 118 }, { 119, 133 } };
    // Walks inwards from both ends and stops at the middle: 70 to 86 gives 8 pairs and leaves 78
    // alone. The lines add 8 + 8 + 7 + 7 pairs to the 22 + 13 above, which fills the 65 exactly.
    for (const auto& line : kLipLines) {
        for (int a = line[0], b = line[1]; a < b; ++a, --b)
            pairs[next++] = { a, b };
    }
    return pairs;
}

} // namespace

const std::array<SVxMirrorPair, 65> VxMirrorPairs134 = mirrorPairs134();
const std::array<SVxMirrorPair, 19> VxMirrorPairs38 = offsetPairs<19>(0, 19);

void VxMirrorPointArray(std::vector<float>& points)
{
    // The division drops an odd trailing value, so 213 values still count as 106 points.
    mirrorByPointCount(points, points.size() / 2, 2);
}

void VxMirrorValueArray(std::vector<float>& values)
{
    mirrorByPointCount(values, values.size(), 1);
}
