/*
 * Checks the engine's two op registries, shape rules and CPU creators, against a hand-written
 * table. The test splits the table into two sets of types by its flags, reads the keys of the live
 * registries through modelTypesOf, and compares the two pairs as lists of names. Adding or
 * removing a registration therefore means changing the table's row and the literal counts
 * together.
 */
#include "CMnCpuBackend.h"
#include "CMnSizeComputerSuite.h"
#include "NetModel_generated.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using MnNet::OpType;

// The op types the engine serves: whether each has a shape rule of its own and a CPU creator.
struct SRegistration {
    OpType type;
    bool rule;
    bool creator;
};

// 47 rows: 8 have no rule, which leaves 39 rules, and 3 have no creator, which leaves 44 creators.
// The order of rows is free, since they go into sets.
constexpr SRegistration kRegistrations[] = {
    { OpType::ArgMax, true, true },
    { OpType::BatchToSpaceND, true, true },
    { OpType::BinaryOp, true, true },
    { OpType::Cast, true, true },
    { OpType::Concat, true, true },
    { OpType::Const, true, true },
    { OpType::Convolution, true, true },
    { OpType::ConvolutionDepthwise, true, true },
    { OpType::Eltwise, false, true },
    { OpType::Fill, true, true },
    { OpType::Gather, true, true },
    { OpType::GatherV2, true, true },
    { OpType::Interp, true, true },
    { OpType::MatMul, true, true },
    { OpType::NonMaxSuppressionV2, true, true },
    { OpType::Padding, true, true },
    { OpType::Permute, true, true },
    { OpType::Pooling, true, true },
    { OpType::PReLU, false, true },
    { OpType::QuantizedConcat, true, false },
    { OpType::Rank, true, true },
    { OpType::Reduction, true, true },
    { OpType::ReLU, false, true },
    { OpType::ReLU6, false, true },
    { OpType::Reshape, true, true },
    { OpType::Resize, true, true },
    { OpType::Scale, false, true },
    { OpType::Shape, true, true },
    { OpType::Sigmoid, false, true },
    { OpType::Slice, true, true },
    { OpType::Softmax, false, true },
    { OpType::SpaceToBatchND, true, true },
    { OpType::Squeeze, true, true },
    { OpType::StridedSlice, true, true },
    { OpType::Transpose, true, true },
    { OpType::Unsqueeze, true, true },
    { OpType::ScatterNd, true, true },
    { OpType::Dilation2D, true, false },
    { OpType::ConvertTensor, true, true },
    { OpType::ArgMin, true, true },
    { OpType::TrainableParam, true, true },
    { OpType::ConvInt8, true, true },
    { OpType::Int8ToFloat, true, true },
    { OpType::DepthwiseConvInt8, true, true },
    { OpType::PoolInt8, true, false },
    { OpType::FloatToInt8, true, true },
    { OpType::EltwiseInt8, false, true },
};

// Types of the model format only: the tests register helpers of their own beyond it.
template <typename Map> std::set<int> modelTypesOf(const Map& registry)
{
    std::set<int> types;
    for (const auto& entry : registry) {
        // MAX is itself a type of the format, so the bound includes it. Keys above it are dropped,
        // and a helper op registered by another test in the same binary cannot upset the counts.
        if (entry.first <= static_cast<int>(OpType::MAX))
            types.insert(entry.first);
    }
    return types;
}

// The registries hold exactly the table's types: 39 shape rules and 44 creators, PoolInt8 with a rule
// and no creator.
TEST(MnOperatorRegistrationsTest, TheRegistriesHoldExactlyTheTablesTypes)
{
    std::set<int> rules;
    std::set<int> creators;
    for (const SRegistration& registration : kRegistrations) {
        if (registration.rule)
            rules.insert(static_cast<int>(registration.type));
        if (registration.creator)
            creators.insert(static_cast<int>(registration.type));
    }
    const std::set<int> registeredRules = modelTypesOf(CMnSizeComputerSuite::get());
    const std::set<int> registeredCreators = modelTypesOf(CMnCpuBackend::creators());
    // Sets iterate in ascending order, so equal sets give equal strings, and a failure prints op
    // names where it would otherwise print numbers.
    const auto names = [](const std::set<int>& types) {
        std::string text;
        for (int type : types)
            text += std::string(" ") + MnNet::EnumNameOpType(static_cast<OpType>(type));
        return text;
    };
    // EXPECT lets the creators be compared even when the rules already differ.
    EXPECT_EQ(names(registeredRules), names(rules));
    EXPECT_EQ(names(registeredCreators), names(creators));
    // Literal counts catch what the comparison above cannot: a type taken out of both the table
    // and the registry.
    EXPECT_EQ(registeredRules.size(), 39u);
    EXPECT_EQ(registeredCreators.size(), 44u);
    EXPECT_EQ(registeredRules.count(static_cast<int>(OpType::PoolInt8)), 1u);
    EXPECT_EQ(registeredCreators.count(static_cast<int>(OpType::PoolInt8)), 0u);
    // Input has no row in the table, so it must have no creator either.
    EXPECT_EQ(registeredCreators.count(static_cast<int>(OpType::Input)), 0u);
}

} // namespace
