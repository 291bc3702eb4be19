#pragma once

#include <cstdint>
#include <optional>

// How long a compile still needs, at the speed it has kept since it started. Computed from the
// elapsed milliseconds and a fractional percent, so that it follows every frame written: a speed in
// whole percent per second stands still, or reads zero, through an export slower than that.

// The whole seconds left once `percent` of the compile took `elapsedMs`; none before any progress.
std::optional<int> compileSecondsLeft(double percent, std::int64_t elapsedMs);
