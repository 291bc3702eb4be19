#include "CMnCpuGather.h"
#include "CMnTestOps.h"
#include "LogCapture.h"
#include "OperatorRun.h"
#include "TestElementTypes.h"

#include <gtest/gtest.h>

namespace {

using MnNet::OpParameter;
using MnNet::OpType;

struct SGatherCase {
    OpType type;
    std::vector<int> paramsShape;
    std::vector<int> indices;
    std::vector<int> axis;
    std::vector<int> outShape;
    CMnErrorCode code;
    std::vector<float> expected;
};

TEST(CMnCpuGatherTest, SlicesInIndexOrderAndIndicesOutsideStop)
{
    const std::vector<float> twoByThree = { 1, 2, 3, 4, 5, 6 };
    const SGatherCase cases[] = {
        { OpType::Gather, { 3, 2 }, { 2, 0 }, {}, { 2, 2 }, CMnErrorCode::NoError, { 5, 6, 1, 2 } },
        { OpType::Gather, { 3, 2 }, { 1, 1, 1 }, {}, { 3, 2 }, CMnErrorCode::NoError, { 3, 4, 3, 4, 3, 4 } },
        { OpType::Gather, { 3, 2 }, { 0, 3 }, {}, { 2, 2 }, CMnErrorCode::InputDataError, { 1, 2, -1, -1 } },
        { OpType::Gather, { 3, 2 }, { -1 }, {}, { 1, 2 }, CMnErrorCode::InputDataError, { -1, -1 } },
        { OpType::GatherV2, { 2, 3 }, { 2, 2 }, { 1 }, { 2, 2 }, CMnErrorCode::NoError, { 3, 3, 6, 6 } },
        { OpType::GatherV2, { 2, 3 }, { 1 }, {}, { 1, 3 }, CMnErrorCode::NoError, { 4, 5, 6 } },
        { OpType::GatherV2, { 1, 2, 3 }, { 0, 2 }, { -1 }, { 1, 2, 2 }, CMnErrorCode::NoError, { 1, 3, 4, 6 } },
        { OpType::GatherV2, { 2, 3 }, { 3 }, { 1 }, { 2, 1 }, CMnErrorCode::InputDataError, { -1, -1 } },
    };
    CMnRefPtr<CMnCpuBackend> backend = makeCpuBackend(1);
    for (const SGatherCase& c : cases) {
        CMnRefPtr<CMnTensor> params = valuesTensor(c.paramsShape, twoByThree, kFloat);
        CMnRefPtr<CMnTensor> indices = valuesTensor({ static_cast<int>(c.indices.size()) }, c.indices, kInt32);
        CMnRefPtr<CMnTensor> axis = valuesTensor({ 1 }, c.axis, kInt32);
        CMnRefPtr<CMnTensor> out = valuesTensor(c.outShape, std::vector<float>(c.expected.size(), -1.0f), kFloat);
        std::vector<CMnTensor*> inputs = { params.get(), indices.get() };
        if (!c.axis.empty())
            inputs.push_back(axis.get());
        const CMnParameterOp op(c.type, OpParameter::NONE, {});
        CMnRefPtr<CMnExecution> execution = createExecution(op, *backend, inputs, { out.get() });
        ASSERT_TRUE(execution);
        EXPECT_EQ(resizeAndRun(*execution, inputs, { out.get() }), c.code);
        EXPECT_EQ(valuesOf<float>(*out), c.expected);
    }
}

TEST(CMnCpuGatherTest, IndicesOfAnotherTypeShortOutputsAndBadAxesAreRefused)
{
    CMnRefPtr<CMnCpuBackend> backend = makeCpuBackend(1);
    CMnRefPtr<CMnTensor> params = valuesTensor<float>({ 3, 2 }, { 1, 2, 3, 4, 5, 6 }, kFloat);
    CMnRefPtr<CMnTensor> floatIndices = valuesTensor<float>({ 2 }, { 0, 1 }, kFloat);
    CMnRefPtr<CMnTensor> indices = valuesTensor<std::int32_t>({ 2 }, { 0, 1 }, kInt32);
    CMnRefPtr<CMnTensor> shortOut = valuesTensor<float>({ 3 }, {}, kFloat);
    CMnRefPtr<CMnTensor> out = valuesTensor<float>({ 2, 2 }, {}, kFloat);
    CMnRefPtr<CMnTensor> farAxis = valuesTensor<std::int32_t>({ 1 }, { 2 }, kInt32);
    struct SRefusal {
        OpType type;
        std::vector<CMnTensor*> inputs;
        CMnTensor* output;
    };
    const SRefusal refusals[] = {
        { OpType::Gather, { params.get(), floatIndices.get() }, out.get() },
        { OpType::Gather, { params.get(), indices.get() }, shortOut.get() },
        { OpType::GatherV2, { params.get(), floatIndices.get() }, out.get() },
        { OpType::GatherV2, { params.get(), indices.get() }, shortOut.get() },
        { OpType::GatherV2, { params.get(), indices.get(), farAxis.get() }, out.get() },
        { OpType::GatherV2, { params.get(), indices.get(), floatIndices.get() }, out.get() },
    };
    for (const SRefusal& r : refusals) {
        const CMnParameterOp op(r.type, OpParameter::NONE, {});
        CMnRefPtr<CMnExecution> execution = createExecution(op, *backend, r.inputs, { r.output });
        CMnErrorCode code = CMnErrorCode::NoError;
        EXPECT_NE(engineLogOf([&] { code = execution->OnResize(r.inputs, { r.output }); }), "");
        EXPECT_EQ(code, CMnErrorCode::SizeError);
    }
}

} // namespace
