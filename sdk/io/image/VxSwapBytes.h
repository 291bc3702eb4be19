#pragma once

#include <cstddef>
#include <cstdint>

// Exchanges bytes between two ranges that do not overlap. Internal to sdk_io: the row swap of the
// vertical flip, sized for whole image rows. Safe to call from any thread.
void VxSwapBytes(std::uint8_t* a, std::uint8_t* b, std::size_t bytes);

// The variants VxSwapBytes picks from once, visible for their tests. The AVX2 one may run only
// where VxProcessorHasAvx2() is true.
void VxSwapBytesSse2(std::uint8_t* a, std::uint8_t* b, std::size_t bytes);
void VxSwapBytesAvx2(std::uint8_t* a, std::uint8_t* b, std::size_t bytes);
bool VxProcessorHasAvx2();
