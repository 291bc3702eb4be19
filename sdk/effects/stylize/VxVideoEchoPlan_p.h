#pragma once

#include <array>
#include <cstddef>
#include <vector>

// What "video echo" blends, worked out apart from the GPU.

// The slots of one blend pass.
constexpr std::size_t kVxVideoEchoSlots = 8;

// The history frames blended, as indices counted from the newest (0), oldest first: every interval-th
// frame from the newest, the oldest taken repeated until there are count of them. Empty for an
// empty history.
std::vector<std::size_t> VxVideoEchoSelection(std::size_t historySize, int count, int interval);

// The channel gains of the count blended frames, oldest first: the colours' red, green and blue (the
// last colour past their end), or without colours a trail from blue (oldest) over green to red (the
// current frame).
std::vector<std::array<float, 3>> VxVideoEchoGains(int count, const std::vector<std::array<float, 4>>& colors);

// The opacity of a frame in slot of a pass: the opacities' entry for that slot (the last one past
// their end), 0.2 without any.
float VxVideoEchoOpacity(std::size_t slot, const std::vector<float>& opacities);
