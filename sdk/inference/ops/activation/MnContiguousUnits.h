#pragma once

#include "CMnCpuBackend.h"
#include "CMnTensor.h"
#include "CMnThreadPool.h"

#include <cstddef>

// Runs an element-wise activation over the flat elements: the 4-float units in one contiguous range
// per pool task (the last task takes what the even shares leave), then the remaining elements on the
// calling thread. units(dst, src, count) and scalar(x) must compute the same thing.
template <typename Units, typename Scalar>
void runOverUnits(CMnCpuBackend& cpu, const CMnTensor& input, CMnTensor& output, Units units, Scalar scalar)
{
    const std::size_t count = static_cast<std::size_t>(input.elementCount());
    const float* src = input.host<float>();
    float* dst = output.host<float>();
    const std::size_t quads = count / 4;
    const int threads = cpu.threadCount();
    const std::size_t share = quads / static_cast<std::size_t>(threads);
    if (quads > 0) {
        cpu.pool().runTask({ [=](int task) {
                                const std::size_t first = static_cast<std::size_t>(task) * share;
                                const std::size_t end = task == threads - 1 ? quads : first + share;
                                if (end > first)
                                    units(dst + first * 4, src + first * 4, end - first);
                            },
            threads });
    }
    for (std::size_t i = quads * 4; i < count; ++i)
        dst[i] = scalar(src[i]);
}
