#include "VxSwapBytes.h"

#include <algorithm>
#include <cstring>

namespace {

typedef std::uint8_t Lane16 __attribute__((vector_size(16)));
typedef std::uint8_t Lane32 __attribute__((vector_size(32)));

// Lanes travel by reference: a 32-byte vector passed by value would change the calling convention
// of these helpers outside the AVX2 function.
template <typename Lane> __attribute__((always_inline)) inline void load(Lane& lane, const std::uint8_t* p)
{
    std::memcpy(&lane, p, sizeof lane);
}

template <typename Lane> __attribute__((always_inline)) inline void store(std::uint8_t* p, const Lane& lane)
{
    std::memcpy(p, &lane, sizeof lane);
}

// Loads four lanes of each side before storing any, so that the loads of both rows are in flight
// together. Returns how many bytes it swapped: a multiple of four lanes.
template <typename Lane>
__attribute__((always_inline)) inline std::size_t swapLanes(std::uint8_t* a, std::uint8_t* b, std::size_t bytes)
{
    constexpr std::size_t L = sizeof(Lane);
    std::size_t done = 0;
    for (; done + 4 * L <= bytes; done += 4 * L) {
        std::uint8_t* const x = a + done;
        std::uint8_t* const y = b + done;
        Lane x0, x1, x2, x3, y0, y1, y2, y3;
        load(x0, x), load(x1, x + L), load(x2, x + 2 * L), load(x3, x + 3 * L);
        load(y0, y), load(y1, y + L), load(y2, y + 2 * L), load(y3, y + 3 * L);
        store(x, y0), store(x + L, y1), store(x + 2 * L, y2), store(x + 3 * L, y3);
        store(y, x0), store(y + L, x1), store(y + 2 * L, x2), store(y + 3 * L, x3);
    }
    return done;
}

void swapTail(std::uint8_t* a, std::uint8_t* b, std::size_t bytes)
{
    std::uint8_t scratch[128];
    for (std::size_t done = 0; done < bytes; done += sizeof scratch) {
        const std::size_t n = std::min(sizeof scratch, bytes - done);
        std::memcpy(scratch, a + done, n);
        std::memcpy(a + done, b + done, n);
        std::memcpy(b + done, scratch, n);
    }
}

} // namespace

__attribute__((target("avx2"))) void VxSwapBytesAvx2(std::uint8_t* a, std::uint8_t* b, std::size_t bytes)
{
    const std::size_t done = swapLanes<Lane32>(a, b, bytes);
    swapTail(a + done, b + done, bytes - done);
}

void VxSwapBytesSse2(std::uint8_t* a, std::uint8_t* b, std::size_t bytes)
{
    const std::size_t done = swapLanes<Lane16>(a, b, bytes);
    swapTail(a + done, b + done, bytes - done);
}

bool VxProcessorHasAvx2()
{
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2");
}

void VxSwapBytes(std::uint8_t* a, std::uint8_t* b, std::size_t bytes)
{
    static const auto swap = VxProcessorHasAvx2() ? VxSwapBytesAvx2 : VxSwapBytesSse2;
    swap(a, b, bytes);
}
