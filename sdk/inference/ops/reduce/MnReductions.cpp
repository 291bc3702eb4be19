#include "MnReductions_p.h"

#include "CMnThreadPool.h"
#include "SMnCoreKernels.h"
#include "SMnMatrixKernels.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace {

// destination(o, i) = combine over a of source(o, a, i), in axis order from `start`.
template <typename T, typename Combine>
void foldLines(const T* source, T* destination, int inside, int outside, int axisSize, T start, Combine combine)
{
    for (int o = 0; o < outside; ++o) {
        for (int i = 0; i < inside; ++i) {
            const T* line = source + static_cast<std::int64_t>(o) * axisSize * inside + i;
            T value = start;
            for (int a = 0; a < axisSize; ++a)
                value = combine(value, line[static_cast<std::int64_t>(a) * inside]);
            destination[static_cast<std::int64_t>(o) * inside + i] = value;
        }
    }
}

// The same, starting from the line's first value.
template <typename T, typename Combine>
void foldLinesFromFirst(const T* source, T* destination, int inside, int outside, int axisSize, Combine combine)
{
    for (int o = 0; o < outside; ++o) {
        for (int i = 0; i < inside; ++i) {
            const T* line = source + static_cast<std::int64_t>(o) * axisSize * inside + i;
            T value = line[0];
            for (int a = 1; a < axisSize; ++a)
                value = combine(value, line[static_cast<std::int64_t>(a) * inside]);
            destination[static_cast<std::int64_t>(o) * inside + i] = value;
        }
    }
}

// A contiguous line summed in eight interleaved partial sums, which the compiler keeps in vector
// registers; the order of additions differs from a plain loop's only by rounding.
float contiguousSum(const float* line, int count)
{
    std::array<float, 8> partial {};
    int a = 0;
    for (; a + 8 <= count; a += 8) {
        for (int k = 0; k < 8; ++k)
            partial[static_cast<std::size_t>(k)] += line[a + k];
    }
    float sum = ((partial[0] + partial[4]) + (partial[1] + partial[5]))
        + ((partial[2] + partial[6]) + (partial[3] + partial[7]));
    for (; a < count; ++a)
        sum += line[a];
    return sum;
}

// Sums of the rows (o, ., .) over the pool, each row scaled by `scale` afterwards; rows of a multiple
// of 4 values go through the vector matrix kernel.
void poolSum(const CMnCpuBackend& cpu, const float* source, float* destination, int inside, int outside, int axisSize,
    float scale)
{
    const int threads = cpu.threadCount();
    const SMnMatrixKernels& kernels = *cpu.matrixKernels();
    cpu.pool().runTask({ [&](int t) {
                            for (int o = t; o < outside; o += threads) {
                                const float* block = source + static_cast<std::int64_t>(o) * axisSize * inside;
                                float* row = destination + static_cast<std::int64_t>(o) * inside;
                                if (inside % 4 == 0) {
                                    std::copy_n(block, inside, row);
                                    for (int a = 1; a < axisSize; ++a)
                                        kernels.matrixAdd(row, row, block + static_cast<std::int64_t>(a) * inside,
                                            static_cast<std::size_t>(inside), 0, 0, 0, 1);
                                } else if (inside == 1) {
                                    row[0] = contiguousSum(block, axisSize);
                                } else {
                                    for (int i = 0; i < inside; ++i) {
                                        float sum = 0;
                                        for (int a = 0; a < axisSize; ++a)
                                            sum += block[static_cast<std::int64_t>(a) * inside + i];
                                        row[i] = sum;
                                    }
                                }
                                if (scale != 1.0F)
                                    std::transform(row, row + inside, row, [scale](float v) { return v * scale; });
                            }
                        },
        threads });
}

// Maximum or minimum of float lines: contiguous lines eight values at a time through the kernel.
template <typename Pick>
void extremeLines(const CMnCpuBackend& cpu, bool max, const float* source, float* destination, int inside, int outside,
    int axisSize, Pick pick)
{
    if (inside != 1) {
        foldLinesFromFirst(source, destination, inside, outside, axisSize, pick);
        return;
    }
    const SMnCoreKernels& kernels = *cpu.floatKernels();
    for (int o = 0; o < outside; ++o) {
        const float* line = source + static_cast<std::int64_t>(o) * axisSize;
        std::array<float, 4> lanes;
        lanes.fill(line[0]);
        const int groups = axisSize / 8;
        (max ? kernels.reduceMax8 : kernels.reduceMin8)(line, lanes.data(), static_cast<std::size_t>(groups));
        float value = pick(pick(lanes[0], lanes[1]), pick(lanes[2], lanes[3]));
        for (int a = groups * 8; a < axisSize; ++a)
            value = pick(value, line[a]);
        destination[o] = value;
    }
}

float pickMax(float a, float b)
{
    return b > a ? b : a;
}

float pickMin(float a, float b)
{
    return b < a ? b : a;
}

} // namespace

void SumReduce::OnReduceInt32(
    const std::int32_t* source, std::int32_t* destination, int inside, int outside, int axisSize) const
{
    // Wrapping sums, as the int32 arithmetic elsewhere in the engine.
    foldLines<std::int32_t>(source, destination, inside, outside, axisSize, 0, [](std::int32_t a, std::int32_t b) {
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
    });
}

void SumReduce::OnReduceFloat(const float* source, float* destination, int inside, int outside, int axisSize) const
{
    poolSum(cpu(), source, destination, inside, outside, axisSize, 1.0F);
}

void MeanReduce::OnReduceInt32(
    const std::int32_t* source, std::int32_t* destination, int inside, int outside, int axisSize) const
{
    for (int o = 0; o < outside; ++o) {
        for (int i = 0; i < inside; ++i) {
            std::int64_t sum = 0;
            for (int a = 0; a < axisSize; ++a)
                sum += source[(static_cast<std::int64_t>(o) * axisSize + a) * inside + i];
            destination[static_cast<std::int64_t>(o) * inside + i] = static_cast<std::int32_t>(sum / axisSize);
        }
    }
}

void MeanReduce::OnReduceFloat(const float* source, float* destination, int inside, int outside, int axisSize) const
{
    poolSum(cpu(), source, destination, inside, outside, axisSize, 1.0F / static_cast<float>(axisSize));
}

void MaxReduce::OnReduceInt32(
    const std::int32_t* source, std::int32_t* destination, int inside, int outside, int axisSize) const
{
    foldLinesFromFirst<std::int32_t>(
        source, destination, inside, outside, axisSize, [](std::int32_t a, std::int32_t b) { return std::max(a, b); });
}

void MaxReduce::OnReduceFloat(const float* source, float* destination, int inside, int outside, int axisSize) const
{
    extremeLines(cpu(), true, source, destination, inside, outside, axisSize, pickMax);
}

void MinReduce::OnReduceInt32(
    const std::int32_t* source, std::int32_t* destination, int inside, int outside, int axisSize) const
{
    foldLinesFromFirst<std::int32_t>(
        source, destination, inside, outside, axisSize, [](std::int32_t a, std::int32_t b) { return std::min(a, b); });
}

void MinReduce::OnReduceFloat(const float* source, float* destination, int inside, int outside, int axisSize) const
{
    extremeLines(cpu(), false, source, destination, inside, outside, axisSize, pickMin);
}

void ProdReduce::OnReduceInt32(
    const std::int32_t* source, std::int32_t* destination, int inside, int outside, int axisSize) const
{
    foldLines<std::int32_t>(source, destination, inside, outside, axisSize, 1, [](std::int32_t a, std::int32_t b) {
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
    });
}

void ProdReduce::OnReduceFloat(const float* source, float* destination, int inside, int outside, int axisSize) const
{
    foldLines<float>(source, destination, inside, outside, axisSize, 1.0F, [](float a, float b) { return a * b; });
}

void AnyReduce::OnReduceInt32(
    const std::int32_t* source, std::int32_t* destination, int inside, int outside, int axisSize) const
{
    foldLines<std::int32_t>(
        source, destination, inside, outside, axisSize, 0, [](std::int32_t a, std::int32_t b) { return a || b > 0; });
}

void AnyReduce::OnReduceFloat(const float* source, float* destination, int inside, int outside, int axisSize) const
{
    foldLines<float>(source, destination, inside, outside, axisSize, 0.0F,
        [](float a, float b) { return a != 0 || b > 0 ? 1.0F : 0.0F; });
}

void AllReduce::OnReduceInt32(
    const std::int32_t* source, std::int32_t* destination, int inside, int outside, int axisSize) const
{
    foldLines<std::int32_t>(
        source, destination, inside, outside, axisSize, 1, [](std::int32_t a, std::int32_t b) { return a && b != 0; });
}

void AllReduce::OnReduceFloat(const float* source, float* destination, int inside, int outside, int axisSize) const
{
    foldLines<float>(source, destination, inside, outside, axisSize, 1.0F,
        [](float a, float b) { return a != 0 && b != 0 ? 1.0F : 0.0F; });
}
