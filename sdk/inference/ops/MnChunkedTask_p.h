#pragma once

#include "CMnCpuBackend.h"
#include "CMnThreadPool.h"

#include <cstddef>

// Runs work(start, length) over `size` items in the contiguous chunks of multiThreadDivide, one pool
// index a chunk, the last one taking the rest; empty chunks do nothing.
template <typename Work> void runChunked(CMnCpuBackend& cpu, int size, Work work)
{
    const auto [chunk, chunks] = cpu.multiThreadDivide(size);
    cpu.pool().runTask({ [&work, size, chunk = chunk, chunks = chunks](int task) {
                            const int start = task * chunk;
                            const int length = task == chunks - 1 ? size - start : chunk;
                            if (length > 0)
                                work(start, static_cast<std::size_t>(length));
                        },
        chunks });
}
