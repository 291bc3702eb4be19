/*
 * Checks how a reduction's axes become groups of (outside, axis, inside) extents, each group
 * reducing one run of neighbouring axes. The tests build a small serialized reduction op and an
 * input of a given shape, then compare the groups, including those for repeated, negative and
 * out-of-range axes.
 */
#include "CMnTestTensors.h"
#include "MnReduceGroups_p.h"
#include "NetBuilder.h"

#include <gtest/gtest.h>

#include <ostream>

// Must stay outside the unnamed namespace: the test library finds it by argument-dependent lookup,
// in the namespace of the group type.
std::ostream& operator<<(std::ostream& out, const SMnReduceGroup& group)
{
    return out << "(" << group.outside << ", " << group.axis << ", " << group.inside << ")";
}

namespace {

using Groups = std::vector<SMnReduceGroup>;

// A reduction op whose dim list holds the axes (none when empty); the bytes stay with the caller.
const MnNet::Op* reductionOp(std::vector<std::uint8_t>& bytes, const std::vector<int>& axes)
{
    NetBuilder builder;
    flatbuffers::FlatBufferBuilder& b = builder.builder();
    const auto parameters
        = MnNet::CreateReductionParamDirect(b, MnNet::ReductionType::SUM, axes.empty() ? nullptr : &axes, false);
    bytes = builder.op(MnNet::OpType::Reduction, {}, {}, MnNet::OpParameter::ReductionParam, parameters.Union()).finish();
    return MnNet::GetNet(bytes.data())->oplists()->Get(0);
}

Groups groupsOf(const std::vector<int>& shape, const std::vector<int>& axes)
{
    std::vector<std::uint8_t> bytes;
    const MnNet::Op* op = reductionOp(bytes, axes);
    auto input = shapedTensor(shape);
    return computeReduceGroups({ input.get() }, op);
}

TEST(MnReduceGroupsTest, AxesBecomeRunsReducedOneAfterAnother)
{
    struct SCase {
        std::vector<int> shape;
        std::vector<int> axes;
        Groups groups;
    } cases[] = {
        { { 2, 3, 4 }, { 2, 0 }, { { 1, 2, 12 }, { 3, 4, 1 } } },
        { { 2, 3, 4 }, { 1, 2 }, { { 2, 12, 1 } } },
        { { 2, 3, 4, 5 }, { -1 }, { { 24, 5, 1 } } },
        { { 2, 1, 4 }, { 1 }, { { 1, 1, 8 } } },
        { { 2, 3, 4 }, {}, { { 1, 24, 1 } } },
        { { 2, 3, 4 }, { 1, 1 }, { { 2, 3, 4 } } },
    };
    for (const SCase& c : cases)
        EXPECT_EQ(groupsOf(c.shape, c.axes), c.groups) << testing::PrintToString(c.axes);
}

TEST(MnReduceGroupsTest, AxesCanComeFromTheSecondInput)
{
    std::vector<std::uint8_t> bytes;
    // The op's own axis 0 would give (1, 2, 12), so the expected group shows that the tensor's
    // axes win, in whatever order they are listed.
    const MnNet::Op* op = reductionOp(bytes, { 0 });
    auto input = shapedTensor({ 2, 3, 4 });
    auto axes = int32Tensor({ 2, 1 });
    EXPECT_EQ(computeReduceGroups({ input.get(), axes.get() }, op), (Groups { { 2, 12, 1 } }));
}

// Axes past a six-dimensional input, a run of seven and a negative axis beyond the count: the groups
// stay within the six dimensions.
TEST(MnReduceGroupsTest, SevenAxesOfASixDimensionalInputStayWithinItsDimensions)
{
    const std::vector<int> shape { 2, 3, 1, 2, 1, 5 };
    EXPECT_EQ(groupsOf(shape, { 0, 1, 2, 3, 4, 5, 6 }), (Groups { { 1, 60, 1 } }));
    EXPECT_EQ(groupsOf(shape, { 5, 6 }), (Groups { { 12, 5, 1 } }));
    // With no usable axis left, since -7 + 6 is still below zero, the result is one group of
    // extent 1 that covers all 60 elements.
    EXPECT_EQ(groupsOf(shape, { -7, 6, 7 }), (Groups { { 1, 1, 60 } }));
}

} // namespace
