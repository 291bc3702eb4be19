/*
 * Compares the SSE matrix kernels with the portable ones: the C4 matrix products, their
 * fixed-width forms, and the elementwise add, subtract, maximum and product. Each case runs the
 * same call through both tables from the same starting destination. Strides are larger than the
 * data, so the comparison also covers floats between rows that should stay as they were.
 */
#include "CMnKernels.h"
#include "MnKernelComparison.h"
#include "MnPortableKernels_p.h"
#include "MnSseKernels_p.h"
#include "SeededValues.h"

#include <gtest/gtest.h>

namespace {

class CMnSseMatrixKernelsTest : public testing::Test {
protected:
    // The portable any-width entries reach the C4 entries through the process's table.
    static void SetUpTestSuite() { CMnKernels::initTables(); }

    CMnSseMatrixKernelsTest()
    {
        // The portable table is filled and copied before the SSE entries go in, so entries without
        // an SSE form remain callable.
        fillPortableMatrixKernels(portable);
        sse = portable;
        installSseMatrixKernels(sse);
    }

    SMnMatrixKernels portable;
    SMnMatrixKernels sse;
};

// Every output group and pixel, in whole blocks of 4 pixels and single ones, bit for bit: each sum
// starts at 0 and adds its products in the same order.
TEST_F(CMnSseMatrixKernelsTest, C4ProductsMatchThePortableProducts)
{
    for (std::size_t srcUnits : { 1, 2, 5 }) {
        for (std::size_t dstUnits : { 1, 3 }) {
            for (std::size_t extra : { 0, 4 }) {
                // Each output group has a 4x4 block of weights per source unit, followed by extra
                // floats the kernel has to skip. With 2 source units and extra 4, the second group
                // starts at float 36; ignoring extra would shift every group after the first.
                const CMnGuardedBuffer<float> weight(seededFloats(dstUnits * (16 * srcUnits + extra), 11));
                for (std::size_t width : { 1, 2, 3, 4, 5, 8, 9 }) {
                    const CMnGuardedBuffer<float> src(seededFloats(srcUnits * width * 4, static_cast<unsigned>(width)));
                    // Leaves one unit of -5 after each output group, so a kernel that writes past
                    // its last pixel is noticed.
                    const std::size_t dstStride = width * 4 + 4;
                    const std::vector<float> start(dstUnits * dstStride, -5.0f);
                    const std::string what = describeCase("gemmC4", srcUnits, width);
                    expectSameOutputs<float>(
                        sse, portable, start,
                        [&](const SMnMatrixKernels& k, float* dst) {
                            k.gemmC4(dst, src.data(), weight.data(), srcUnits, dstStride, dstUnits, width, extra);
                        },
                        what);
                    if (width == 8 || width == 1) {
                        // The fixed-width entries have no width argument but otherwise compute the
                        // same product, so they reuse the sources and start of the general case.
                        const auto fixed
                            = width == 8 ? &SMnMatrixKernels::gemmC4Width8 : &SMnMatrixKernels::gemmC4Width1;
                        expectSameOutputs<float>(
                            sse, portable, start,
                            [&](const SMnMatrixKernels& k, float* dst) {
                                (k.*fixed)(dst, src.data(), weight.data(), srcUnits, dstStride, dstUnits, extra);
                            },
                            what + " fixed width");
                    }
                }
            }
        }
    }
}

// Every combination over whole and trailing vectors, in place as well.
TEST_F(CMnSseMatrixKernelsTest, CombinationsMatchThePortableCombinations)
{
    using Combine = SMnMatrixKernels::Combine SMnMatrixKernels::*;
    // The two lists have the same order, so the index e printed in a failure means the same
    // operation in both: 0 add, 1 subtract, 2 maximum, 3 product.
    const Combine c4Entries[] = { &SMnMatrixKernels::matrixAddC4, &SMnMatrixKernels::matrixSubC4,
        &SMnMatrixKernels::matrixMaxC4, &SMnMatrixKernels::matrixProdC4 };
    const Combine anyEntries[] = { &SMnMatrixKernels::matrixAdd, &SMnMatrixKernels::matrixSub,
        &SMnMatrixKernels::matrixMax, &SMnMatrixKernels::matrixProd };
    for (std::size_t height : { 1, 3 }) {
        for (std::size_t width : { 1, 2, 3, 4, 5, 6, 7, 9, 17 }) {
            // The C4 entries count width in units and the others in floats, so this stride fits
            // the wider use and the others touch only the start of each row. The odd 3 puts later
            // rows off 16-byte boundaries: with width 1, row 1 starts at byte 28.
            const std::size_t stride = width * 4 + 3;
            const CMnGuardedBuffer<float> a(seededFloats(height * stride, 21));
            const CMnGuardedBuffer<float> b(seededFloats(height * stride, 22));
            for (std::size_t e = 0; e < 4; ++e) {
                expectSameOutputs<float>(
                    sse, portable, a.values(),
                    [&](const SMnMatrixKernels& k, float* c) {
                        (k.*c4Entries[e])(c, a.data(), b.data(), width, stride, stride, stride, height);
                    },
                    describeCase("C4 combination", e, width));
                expectSameOutputs<float>(
                    sse, portable, a.values(),
                    [&](const SMnMatrixKernels& k, float* c) {
                        (k.*anyEntries[e])(c, a.data(), b.data(), width, stride, stride, stride, height);
                    },
                    describeCase("combination", e, width));
                // The destination starts as a copy of a and is also the first operand, so each
                // vector has to be loaded before its place is overwritten.
                expectSameOutputs<float>(
                    sse, portable, a.values(),
                    [&](const SMnMatrixKernels& k, float* c) {
                        (k.*anyEntries[e])(c, c, b.data(), width, stride, stride, stride, height);
                    },
                    describeCase("combination in place", e, width));
            }
        }
    }
}

} // namespace
