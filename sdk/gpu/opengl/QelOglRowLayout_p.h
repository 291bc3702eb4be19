#pragma once

#include <cstdint>

// How a pixel transfer hands host rows to GL: directly, with an alignment and maybe a row length
// (0: none), or through scratch memory when GL cannot describe the stride.
struct SQelOglRowLayout {
    bool direct = false;
    std::int32_t alignment = 4;
    std::int32_t rowLength = 0;
};

// The layout for rows of rowSize bytes at the address, stride bytes apart; a negative stride
// never goes directly.
SQelOglRowLayout QelOglChooseRowLayout(
    std::uintptr_t address, std::int32_t stride, std::int32_t rowSize, std::int32_t pixelSize, bool hasRowLength);
