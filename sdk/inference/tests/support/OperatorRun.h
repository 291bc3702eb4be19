#pragma once

#include "CMnCpuBackend.h"
#include "CMnExecution.h"
#include "CMnTensor.h"
#include "NetModel_generated.h"

#include <cstdint>
#include <functional>
#include <vector>

// One op with a parameter table the test writes, kept alive with its bytes, for creating executions
// through the CPU creator registry as a pipeline does.
class CMnParameterOp {
public:
    using TableWriter = std::function<flatbuffers::Offset<void>(flatbuffers::FlatBufferBuilder&)>;

    CMnParameterOp(MnNet::OpType type, MnNet::OpParameter member, const TableWriter& writeTable)
    {
        flatbuffers::FlatBufferBuilder builder;
        const auto table = writeTable ? writeTable(builder) : flatbuffers::Offset<void>();
        const auto name = builder.CreateString("probe");
        builder.Finish(MnNet::CreateOp(builder, 0, member, table, name, 0, type));
        m_bytes.assign(builder.GetBufferPointer(), builder.GetBufferPointer() + builder.GetSize());
    }
    const MnNet::Op* get() const { return flatbuffers::GetRoot<MnNet::Op>(m_bytes.data()); }

private:
    std::vector<std::uint8_t> m_bytes;
};

// A quantisation holding only its per-channel scales, written by field name so that the table's other
// fields may come and go.
inline flatbuffers::Offset<MnNet::QuantizedFloatParam> tensorScales(
    flatbuffers::FlatBufferBuilder& builder, const std::vector<float>& scales)
{
    const auto values = builder.CreateVector(scales);
    MnNet::QuantizedFloatParamBuilder table(builder);
    table.add_tensorScale(values);
    return table.Finish();
}

// The execution the op's registered creator makes, or null.
inline CMnRefPtr<CMnExecution> createExecution(const CMnParameterOp& op, CMnCpuBackend& backend,
    const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs)
{
    const auto found = CMnCpuBackend::creators().find(static_cast<int>(op.get()->type()));
    if (found == CMnCpuBackend::creators().end())
        return {};
    return CMnRefPtr<CMnExecution>(found->second->OnCreate(inputs, outputs, op.get(), &backend));
}

// Resizes and, when that succeeds, executes; the first code that is not success.
inline CMnErrorCode resizeAndRun(
    CMnExecution& execution, const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs)
{
    const CMnErrorCode resized = execution.OnResize(inputs, outputs);
    if (resized != CMnErrorCode::NoError)
        return resized;
    return execution.OnExecute(inputs, outputs);
}

// A host tensor of the shape holding the values (the rest of its buffer zero).
template <typename T>
CMnRefPtr<CMnTensor> valuesTensor(const std::vector<int>& shape, const std::vector<T>& values, CMnElementType type,
    CMnDimensionFormat format = CMnDimensionFormat::NCHW)
{
    CMnRefPtr<CMnTensor> tensor(CMnTensor::create(shape, type, nullptr, format));
    std::fill(tensor->host(), tensor->host() + tensor->size(), std::uint8_t { 0 });
    std::copy(values.begin(), values.end(), tensor->host<T>());
    return tensor;
}

template <typename T> std::vector<T> valuesOf(const CMnTensor& tensor)
{
    return std::vector<T>(tensor.host<T>(), tensor.host<T>() + tensor.elementCount());
}
