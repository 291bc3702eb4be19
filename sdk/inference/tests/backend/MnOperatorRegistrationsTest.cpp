#include "CMnCpuBackend.h"
#include "CMnSizeComputerSuite.h"
#include "NetModel_generated.h"

#include <gtest/gtest.h>

#include <iostream>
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
        if (entry.first <= static_cast<int>(OpType::MAX))
            types.insert(entry.first);
    }
    return types;
}

// What the registries hold is what the table says, as far as the operators are built; the types still
// to come are printed.
TEST(MnOperatorRegistrationsTest, TheRegistriesHoldOnlyTheTablesTypes)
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
    std::string missingRules;
    std::string missingCreators;
    for (int type : rules) {
        if (!registeredRules.count(type))
            missingRules += std::string(" ") + MnNet::EnumNameOpType(static_cast<OpType>(type));
    }
    for (int type : creators) {
        if (!registeredCreators.count(type))
            missingCreators += std::string(" ") + MnNet::EnumNameOpType(static_cast<OpType>(type));
    }
    for (int type : registeredRules)
        EXPECT_TRUE(rules.count(type)) << MnNet::EnumNameOpType(static_cast<OpType>(type))
                                       << " has a rule it should not";
    for (int type : registeredCreators)
        EXPECT_TRUE(creators.count(type))
            << MnNet::EnumNameOpType(static_cast<OpType>(type)) << " has a creator it should not";
    EXPECT_EQ(registeredRules.count(static_cast<int>(OpType::Input)), 0u);
    EXPECT_EQ(registeredCreators.count(static_cast<int>(OpType::Input)), 0u);
    std::cout << "shape rules still missing (" << rules.size() - registeredRules.size() << " of " << rules.size()
              << "):" << missingRules << "\ncreators still missing (" << creators.size() - registeredCreators.size()
              << " of " << creators.size() << "):" << missingCreators << "\n";
}

} // namespace
