#include "CMnTestTensors.h"
#include "ShapeRuleRun.h"

#include <gtest/gtest.h>

namespace {

using Format = CMnDimensionFormat;
using MnNet::OpParameter;
using MnNet::OpType;

auto squeeze(std::vector<int> dims)
{
    return [dims](flatbuffers::FlatBufferBuilder& b) { return MnNet::CreateSqueezeParamDirect(b, &dims).Union(); };
}

auto reshape(std::vector<int> dims)
{
    return [dims](flatbuffers::FlatBufferBuilder& b) { return MnNet::CreateReshapeDirect(b, &dims).Union(); };
}

auto binary(int opType)
{
    return [opType](flatbuffers::FlatBufferBuilder& b) { return MnNet::CreateBinaryOp(b, opType).Union(); };
}

TEST(CMnTableShapeRulesTest, SqueezingDropsAndAddsUnitExtents)
{
    auto input = shapedTensor({ 1, 3, 1, 5 }, Format::NHWC, kInt8);
    SRuleRun run = runRule(OpType::Squeeze, OpParameter::SqueezeParam, squeeze({}), { input.get() });
    ASSERT_TRUE(run.computed) << run.log;
    EXPECT_EQ(run.shape, (std::vector<int> { 3, 5 }));
    EXPECT_EQ(run.type, kInt8);
    EXPECT_EQ(run.format, Format::NHWC);
    run = runRule(OpType::Squeeze, OpParameter::SqueezeParam, squeeze({ 2 }), { input.get() });
    EXPECT_EQ(run.shape, (std::vector<int> { 1, 3, 5 }));

    auto small = shapedTensor({ 3, 5 });
    run = runRule(OpType::Unsqueeze, OpParameter::SqueezeParam, squeeze({ 0 }), { small.get() });
    EXPECT_EQ(run.shape, (std::vector<int> { 1, 3, 5 }));
    run = runRule(OpType::Unsqueeze, OpParameter::SqueezeParam, squeeze({ 3, 1 }), { small.get() });
    EXPECT_EQ(run.shape, (std::vector<int> { 3, 1, 5, 1 }));

    struct SCase {
        OpType type;
        std::vector<int> dims;
    } refused[] = { { OpType::Squeeze, { 4 } }, { OpType::Squeeze, { 0, 0 } }, { OpType::Squeeze, { -1 } },
        { OpType::Unsqueeze, { 5 } }, { OpType::Unsqueeze, { 1, 1 } } };
    for (const SCase& c : refused) {
        run = runRule(c.type, OpParameter::SqueezeParam, squeeze(c.dims), { input.get() });
        EXPECT_FALSE(run.computed) << testing::PrintToString(c.dims);
        EXPECT_NE(run.log.find("is outside the"), std::string::npos) << run.log;
    }
}

TEST(CMnTableShapeRulesTest, PermutingFollowsTheDims)
{
    auto input = shapedTensor({ 2, 3, 4, 5 });
    auto permute = [](std::vector<int> dims) {
        return [dims](flatbuffers::FlatBufferBuilder& b) { return MnNet::CreatePermuteDirect(b, &dims).Union(); };
    };
    SRuleRun run = runRule(OpType::Permute, OpParameter::Permute, permute({ 0, 2, 3, 1 }), { input.get() });
    ASSERT_TRUE(run.computed) << run.log;
    EXPECT_EQ(run.shape, (std::vector<int> { 2, 4, 5, 3 }));
    run = runRule(OpType::Permute, OpParameter::Permute, permute({ 0, 4 }), { input.get() });
    EXPECT_FALSE(run.computed) << "a dimension the input does not have";
}

TEST(CMnTableShapeRulesTest, ReshapingKeepsTheElementCount)
{
    auto input = shapedTensor({ 2, 3, 4 });
    struct SCase {
        std::vector<int> dims;
        std::vector<int> expected;
        const char* log;
    } cases[] = {
        { { 0, -1 }, { 2, 12 }, "" },
        { { -1 }, { 24 }, "" },
        { { 4, -1, 2 }, { 4, 3, 2 }, "" },
        { { 5, -1 }, {}, "Reshape error: 24 -> 20!\n" },
        { { 6, 5 }, {}, "Reshape error: 24 -> 30!\n" },
        { { 1, 1, 1, 24, 1, 1, 1 }, {}, "7 dimensions are more than 6!" },
        { { 2, 3, 0, 0 }, {}, "beyond the input's 3!" },
    };
    for (const SCase& c : cases) {
        const SRuleRun run = runRule(OpType::Reshape, OpParameter::Reshape, reshape(c.dims), { input.get() });
        EXPECT_EQ(run.computed, !c.expected.empty()) << testing::PrintToString(c.dims) << run.log;
        if (run.computed)
            EXPECT_EQ(run.shape, c.expected);
        EXPECT_NE(run.log.find(c.log), std::string::npos) << run.log;
    }

    // A model's extents may overflow the products before the two can be compared.
    struct SOverflow {
        std::vector<int> input;
        std::vector<int> dims;
        const char* log;
    } overflows[] = {
        { { 2, 3, 4 }, { 65536, 65536, 65536, 65536, -1 },
            "Op op0: the product of the extents 65536, 65536, 65536, 65536, 1 overflows!\n" },
        { { 65536, 65536, 65536, 65536 }, { -1 },
            "Op op0: the product of the extents 65536, 65536, 65536, 65536 overflows!\n" },
        { { 65536, 65536, 65536 }, { -1 }, "Op op0: the inferred extent 281474976710656 is out of range!\n" },
    };
    for (const SOverflow& c : overflows) {
        auto large = shapedTensor(c.input);
        const SRuleRun run = runRule(OpType::Reshape, OpParameter::Reshape, reshape(c.dims), { large.get() });
        EXPECT_FALSE(run.computed) << testing::PrintToString(c.dims);
        EXPECT_EQ(run.log, c.log);
    }

    // A target in NHWC for an NC4HW4 input is read in the input's order.
    auto packed = shapedTensor({ 1, 64, 49, 1 }, Format::NC4HW4);
    auto target = int32Tensor({ 1, 7, 7, 64 }, Format::NHWC);
    SRuleRun run = runRule(OpType::Reshape, OpParameter::Reshape, reshape({}), { packed.get(), target.get() });
    ASSERT_TRUE(run.computed) << run.log;
    EXPECT_EQ(run.shape, (std::vector<int> { 1, 64, 7, 7 }));
    EXPECT_EQ(run.format, Format::NC4HW4);
    auto shortTarget = int32Tensor({ 64, 49 }, Format::NHWC);
    run = runRule(OpType::Reshape, OpParameter::Reshape, reshape({}), { packed.get(), shortTarget.get() });
    EXPECT_FALSE(run.computed);
    EXPECT_NE(run.log.find("needs 4 values, not 2!"), std::string::npos) << run.log;
}

TEST(CMnTableShapeRulesTest, BinaryOperandsBroadcast)
{
    struct SCase {
        std::vector<int> a;
        std::vector<int> b;
        int opType;
        std::vector<int> expected;
        CMnElementType type;
    } cases[] = {
        { { 4, 1, 3 }, { 5, 1 }, 0, { 4, 5, 3 }, kFloat },
        { { 5, 1 }, { 4, 1, 3 }, 0, { 4, 5, 3 }, kFloat },
        { { 2, 3 }, {}, 2, { 2, 3 }, kFloat },
        { { 2, 3 }, { 2, 3 }, 10, { 2, 3 }, kInt32 },
        { { 1, 3 }, { 6, 1 }, 22, { 6, 3 }, kInt32 },
    };
    for (const SCase& c : cases) {
        auto a = shapedTensor(c.a, Format::NHWC);
        auto b = shapedTensor(c.b, Format::NCHW);
        const SRuleRun run = runRule(OpType::BinaryOp, OpParameter::BinaryOp, binary(c.opType), { a.get(), b.get() });
        ASSERT_TRUE(run.computed) << run.log;
        EXPECT_EQ(run.shape, c.expected) << testing::PrintToString(c.a) << testing::PrintToString(c.b);
        EXPECT_EQ(run.type, c.type) << c.opType;
        EXPECT_EQ(run.format, c.a.size() >= c.b.size() ? Format::NHWC : Format::NCHW) << "the higher rank's format";
    }
    auto a = shapedTensor({ 2, 3 });
    auto b = shapedTensor({ 4, 3 });
    SRuleRun run = runRule(OpType::BinaryOp, OpParameter::BinaryOp, binary(0), { a.get(), b.get() });
    EXPECT_FALSE(run.computed);
    EXPECT_EQ(run.log, "Don't support broadcast for binaryOp, i0=2, i1=4\n\n");
    auto integers = shapedTensor({ 2, 3 }, Format::NCHW, kInt32);
    run = runRule(OpType::BinaryOp, OpParameter::BinaryOp, binary(0), { integers.get(), a.get() });
    EXPECT_FALSE(run.computed);
    EXPECT_EQ(run.log, "Error for binary op: input0's type != input1's type\n");
}

TEST(CMnTableShapeRulesTest, ATableOfAnotherMemberIsRefused)
{
    auto input = shapedTensor({ 2, 3 });
    const SRuleRun run = runRule(OpType::Squeeze, OpParameter::Reshape, reshape({ 6 }), { input.get() });
    EXPECT_FALSE(run.computed);
    EXPECT_EQ(run.log, "Op op0 has no SqueezeParam parameters for its shape!\n");
}

} // namespace
