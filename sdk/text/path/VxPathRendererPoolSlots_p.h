#pragma once

#include <cstdint>

// The renderer's pool of render buffers: the stencils, then one colour buffer per target format
// (a draw picks kColorRgba8 + its format).
enum EVxPathPoolSlot : std::uint32_t { kStencil = 0, kMultisampleStencil = 1, kColorRgba8 = 2, kColorRgba16F = 3 };
