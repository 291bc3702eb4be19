#pragma once

#include <cstdint>
#include <random>
#include <vector>

// The CPU half of "line": the per-line random speeds and phases, and from them one frame's row of
// offset texels with the shader's switches. Plain values.

// Speeds in [1, 2.999] and phases in [0, 0.499], one per line, drawn from the generator.
struct SVxLineTables {
    std::vector<float> speeds;
    std::vector<float> phases;
};
SVxLineTables VxLineRandomTables(std::uint32_t lines, std::minstd_rand& generator);

struct SVxLineOffsets {
    // One RGBA texel (offset, 0, 0, 0) per line.
    std::vector<std::uint8_t> texels;
    float blurCoeff = 1.0f;
    bool horizontal = false;
    bool swipeInverse = false;
};

// swipe: the "swipe" style, else "blur"; angle the parameter truncated to an integer; progress in
// [0, 1]; topDown: the input's first row is the top of the picture.
SVxLineOffsets VxLineOffsets(const SVxLineTables& tables, bool swipe, std::int32_t angle, float progress, bool topDown);
