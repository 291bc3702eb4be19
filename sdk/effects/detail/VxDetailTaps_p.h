#pragma once

#include <array>

// The tap patterns of the detail effects: "sharpen" weighs eight taps of its Poisson disc by a
// Gaussian of the radius; "highpass" spreads seventeen by its radius and radius mode.

inline constexpr float kVxSharpenDisc[8][2] = { { 0, 0 }, { 0.589342f, -0.480574f }, { -0.425702f, 0.494492f },
    { -0.665518f, -0.540758f }, { 0.84991f, 0.949278f }, { 0.337566f, 0.390302f }, { -0.032746f, -0.950621f },
    { 0.220558f, 0.970824f } };

inline constexpr float kVxHighpassDisc[17][2] = { { -0.874264f, 0.896054f }, { -0.417768f, -0.83874f },
    { 0.36729f, 0.219824f }, { 0.984802f, -0.98706f }, { -0.65386f, 0.115208f }, { 0.392682f, 0.97113f },
    { 0.998292f, -0.231116f }, { 0.28898f, -0.568834f }, { -0.279274f, 0.57384f }, { 0.869258f, 0.636342f },
    { -0.949034f, -0.568956f }, { -0.224952f, -0.265542f }, { 0.514084f, -0.967833f },
    { 0.00723195f, -0.963134f }, { -0.43315f, 0.980224f }, { 0.163854f, 0.59038f }, { -0.156896f, 0.159582f } };

// The normalised weights of the sharpen disc's taps for the scaled radius r: a Gaussian of
// standard deviation r / 3 over the taps three times as far out. At r = 0 the centre takes all.
std::array<float, 8> VxSharpenWeights(float r);

// The highpass spread s: radius / 3 + 1 in the wide radius mode, radius / 10 + 1 in the narrow one;
// a tap lies 4 s times its disc point from the centre, in pixels.
float VxHighpassSpread(float radius, bool wideRadiusMode);
