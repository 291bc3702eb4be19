#pragma once

#include <array>
#include <vector>

// The left-right pairs of each landmark layout; a point in no pair is its own mirror image.
struct SVxMirrorPair {
    int first;
    int second;
};
extern const std::array<SVxMirrorPair, 48> VxMirrorPairs106;
extern const std::array<SVxMirrorPair, 65> VxMirrorPairs134;
extern const std::array<SVxMirrorPair, 19> VxMirrorPairs38;

// Swaps the pairs of an x, y point array, the layout chosen by its length: 106, 134 or 38 points
// (an odd trailing value allowed), or 2 points (the eyeball centres). Other lengths stay as they are.
void VxMirrorPointArray(std::vector<float>& points);
// The same for one value a point: 106, 134, 38 or 2 values.
void VxMirrorValueArray(std::vector<float>& values);
