#pragma once

#include <cstddef>

// Host pixel and sample buffers start on cache-line boundaries, which the vector kernels rely on;
// picture rows are padded to 4 bytes unless a caller asks for more.
constexpr std::size_t kVxHostBufferAlignment = 64;
constexpr int kVxHostLineAlignment = 4;
