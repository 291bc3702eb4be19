#pragma once

#include "CVxFxArbitraryData.h"

#include <array>
#include <cstdint>
#include <vector>

// One Bezier patch of a mesh warp: twelve points (x, y) in display units, y up: for the upper-left,
// lower-left, lower-right and upper-right corners in turn, the corner, its backward handle and its
// forward handle (upper left: backward along the top edge, forward along the left edge; and so on
// round the path).
struct SVxMeshWarpUnit {
    static constexpr std::size_t kPointCount = 12;
    std::array<float, 2 * kPointCount> points {};
};

// The grid of patches a mesh warp deforms its input through, laid over a reference rectangle in
// display units (top above bottom). Units run row by row from the top, left to right; a usable info
// holds exactly rows x columns of them and at most kMaxUnits. It keeps the base's stepping between
// keyframes and cannot be copied into another value.
class CVxMeshWarpInfo final : public CVxFxArbitraryData {
public:
    static constexpr std::uint32_t kMaxUnits = 64;

    // The info that leaves a width x height picture centred on the origin unchanged: straight
    // edges with their handles a third and two thirds along.
    static CVxRefPtr<CVxMeshWarpInfo> CreateRegular(
        std::uint32_t rows, std::uint32_t columns, float width, float height);

    // Rows and columns of at least one, no more than kMaxUnits units, and one unit for each.
    bool IsUsable() const;

    std::uint32_t rows = 0;
    std::uint32_t columns = 0;
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;
    std::vector<SVxMeshWarpUnit> units;

protected:
    ~CVxMeshWarpInfo() override = default;
};
