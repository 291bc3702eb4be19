/*
 * Owns the kernel tables and implements the kernels that are called by name. initTables allocates
 * each table, fills it with portable entries and lets the SSE installers write over them; the
 * accessors then hand out raw pointers that stay owned here. The named kernels are plain loops
 * that do not go through the tables, so they work without initTables, and the layout conversions
 * share their loops with the packing templates or transposeBatches.
 */
#include "CMnKernels.h"

#include "MnChannelPacking_p.h"
#include "MnPortableKernels_p.h"
#include "MnSseKernels_p.h"

#include <algorithm>
#include <memory>

namespace {

// Written once before the first backend exists, read by any thread afterwards.
std::unique_ptr<SMnCoreKernels> floatKernels;
std::unique_ptr<SMnInt8Kernels> int8Kernels;
std::unique_ptr<SMnMatrixKernels> matrixKernels;

// Each batch's rows x columns matrix to its columns x rows transpose.
void transposeBatches(const float* src, float* dst, std::size_t batch, std::size_t rows, std::size_t columns)
{
    // With 3 rows of 2 columns, src[2] (row 1, column 0) goes to dst[1]. The two buffers must not
    // overlap, since elements would be overwritten before they are read.
    for (std::size_t b = 0; b < batch; ++b, src += rows * columns, dst += rows * columns) {
        for (std::size_t r = 0; r < rows; ++r) {
            for (std::size_t c = 0; c < columns; ++c)
                dst[c * rows + r] = src[r * columns + c];
        }
    }
}

} // namespace

namespace CMnKernels {

// Calling this again destroys the earlier tables, so pointers taken from the accessors before that
// call dangle. Within each table the portable fill has to come first, as it assigns the whole
// table and would wipe out the SSE entries.
void initTables(EMnKernelSet set)
{
    const bool sse = set == EMnKernelSet::Sse;
    // Explicit calls: a static library would drop registrars that nothing refers to.
    floatKernels = std::make_unique<SMnCoreKernels>();
    fillPortableFloatKernels(*floatKernels);
    int8Kernels = std::make_unique<SMnInt8Kernels>();
    fillPortableInt8Kernels(*int8Kernels);
    if (sse)
        installSseInt8Kernels(*int8Kernels);
    matrixKernels = std::make_unique<SMnMatrixKernels>();
    fillPortableMatrixKernels(*matrixKernels);
    if (sse) {
        installSseMatrixKernels(*matrixKernels);
        installSseCoreKernels(*floatKernels);
    }
}

// Null until initTables has run, like the other two accessors.
const SMnCoreKernels* floatTable()
{
    return floatKernels.get();
}

const SMnInt8Kernels* int8Table()
{
    return int8Kernels.get();
}

const SMnMatrixKernels* matrixTable()
{
    return matrixKernels.get();
}

void addBiasWithPost(float* dst, const float* src, const float* bias, std::size_t planeSize, std::size_t dstStride,
    std::size_t srcStride, std::size_t planeCount, const float* post)
{
    for (std::size_t plane = 0; plane < planeCount; ++plane) {
        for (std::size_t j = 0; j < planeSize * 4; ++j) {
            // The strides count floats, and post[0] is not used here. With src 2, bias 3 and
            // post[1] = 1, limits of 0 and 4 turn the sum 5 into 4.
            const float value = src[plane * srcStride + j] + bias[plane * 4 + j % 4] * post[1];
            dst[plane * dstStride + j] = std::min(std::max(value, post[2]), post[3]);
        }
    }
}

void scaleAndBiasC4(
    float* dst, const float* src, const float* bias, const float* scale, std::size_t planeSize, std::size_t planeCount)
{
    for (std::size_t plane = 0; plane < planeCount; ++plane) {
        for (std::size_t j = 0; j < planeSize * 4; ++j) {
            const std::size_t at = plane * planeSize * 4 + j;
            dst[at] = src[at] * scale[plane * 4 + j % 4] + bias[plane * 4 + j % 4];
        }
    }
}

void scaleAndAdd(float* dst, const float* src, float add, float multiply, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i)
        dst[i] = src[i] * multiply + add;
}

void unpackC4ToNhwc(float* dst, const float* src, std::size_t planeSize, std::size_t channels)
{
    unpackC4ToInterleaved(dst, src, planeSize, channels);
}

void packNhwcToC4(float* dst, const float* src, std::size_t planeSize, std::size_t channels)
{
    packInterleavedToC4(dst, src, planeSize, channels);
}

void nchwToNhwc(const float* src, float* dst, std::size_t batch, std::size_t channels, std::size_t planeSize)
{
    // Planar data is a matrix with one row per channel, so its transpose has one row per pixel;
    // the way back swaps the two counts.
    transposeBatches(src, dst, batch, channels, planeSize);
}

void nhwcToNchw(const float* src, float* dst, std::size_t batch, std::size_t channels, std::size_t planeSize)
{
    transposeBatches(src, dst, batch, planeSize, channels);
}

int unitDivisor(int a)
{
    // Multiples of 4 are even too, so they must be tested first: 8 gives 2, 6 gives 3 and 5 stays
    // 5.
    if (a % 4 == 0)
        return a / 4;
    if (a % 2 == 0)
        return a / 2;
    return a;
}

} // namespace CMnKernels
