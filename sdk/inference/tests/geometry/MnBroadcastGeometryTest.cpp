/*
 * Checks the extents and strides worked out for broadcasting two inputs to one output shape.
 * Strides count elements in row-major order, and a stride of 0 makes an input repeat along that
 * dimension.
 */
#include "CMnTestTensors.h"
#include "MnBroadcastGeometry.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using Dims = std::array<int, kMnBroadcastDimensions>;

struct SBroadcast {
    Dims dims;
    Dims outStride;
    Dims in0Stride;
    Dims in1Stride;
};

SBroadcast broadcastOf(
    const std::vector<int>& output, const std::vector<int>& input0, const std::vector<int>& input1)
{
    SBroadcast geometry;
    // The temporary tensors live until this call ends, long enough because only numbers are kept.
    computeBroadcastGeometry(geometry.dims.data(), geometry.outStride.data(), geometry.in0Stride.data(),
        geometry.in1Stride.data(), *shapedTensor(input0), *shapedTensor(input1), *shapedTensor(output));
    return geometry;
}

TEST(MnBroadcastGeometryTest, InputsLineUpFromTheRightAndRepeatWhereTheirExtentIsOne)
{
    SBroadcast g = broadcastOf({ 2, 3, 4 }, { 2, 3, 4 }, { 4 });
    EXPECT_EQ(g.dims, (Dims { 2, 3, 4, 1, 1, 1 }));
    EXPECT_EQ(g.outStride, (Dims { 12, 4, 1, 0, 0, 0 }));
    EXPECT_EQ(g.in0Stride, (Dims { 12, 4, 1, 0, 0, 0 }));
    EXPECT_EQ(g.in1Stride, (Dims { 0, 0, 1, 0, 0, 0 }));

    g = broadcastOf({ 2, 3, 4 }, { 1, 1, 4 }, { 3, 1 });
    // {3, 1} lines up with the last two of {2, 3, 4}: the missing dimension and the extent of 1
    // get stride 0, the 3 gets stride 1.
    EXPECT_EQ(g.in0Stride, (Dims { 0, 0, 1, 0, 0, 0 }));
    EXPECT_EQ(g.in1Stride, (Dims { 0, 1, 0, 0, 0, 0 }));

    // Six dimensions fill every position; a scalar input repeats along all of them.
    g = broadcastOf({ 2, 1, 3, 1, 2, 5 }, { 2, 1, 3, 1, 2, 5 }, {});
    EXPECT_EQ(g.dims, (Dims { 2, 1, 3, 1, 2, 5 }));
    // Output strides stay the running product even where the extent is 1; the inputs get 0 there.
    EXPECT_EQ(g.outStride, (Dims { 30, 30, 10, 10, 5, 1 }));
    EXPECT_EQ(g.in0Stride, (Dims { 30, 0, 10, 0, 5, 1 }));
    EXPECT_EQ(g.in1Stride, (Dims {}));
}

} // namespace
