#include "CMnCpuCastCreator.h"

#include "MnCastExecutions.h"
#include "MnOpParameters_p.h"
#include "VxcLog.h"

namespace {

using MnNet::DataType;

int mappedDestination(DataType type)
{
    switch (type) {
    case DataType::DT_DOUBLE:
        return static_cast<int>(DataType::DT_FLOAT);
    case DataType::DT_INT64:
    case DataType::DT_BOOL:
        return static_cast<int>(DataType::DT_INT32);
    default:
        return static_cast<int>(type);
    }
}

bool isElement(CMnElementType type, CMnElementType::Code code, int bits)
{
    return type.code == code && type.bits == bits && type.lanes == 1;
}

template <typename Source> CMnExecution* conversionFrom(int destination, CMnBackend* backend)
{
    switch (destination) {
    case static_cast<int>(DataType::DT_INT32):
        return new CastDataType<Source, std::int32_t>(backend);
    case static_cast<int>(DataType::DT_FLOAT):
        return new CastDataType<Source, float>(backend);
    default:
        return nullptr;
    }
}

CMnExecution* conversion(CMnElementType input, int destination, CMnBackend* backend)
{
    const bool isFloat = isElement(input, CMnElementType::Float, 32);
    const bool isInt32 = isElement(input, CMnElementType::SignedInt, 32);
    if (destination == static_cast<int>(DataType::DT_INT32) || destination == static_cast<int>(DataType::DT_FLOAT)) {
        if (isFloat && destination == static_cast<int>(DataType::DT_INT32))
            return new CastDataType<float, std::int32_t>(backend);
        if (isInt32 && destination == static_cast<int>(DataType::DT_FLOAT))
            return new CastDataType<std::int32_t, float>(backend);
        if (isElement(input, CMnElementType::UnsignedInt, 8))
            return conversionFrom<std::uint8_t>(destination, backend);
        if (isElement(input, CMnElementType::SignedInt, 8))
            return conversionFrom<std::int8_t>(destination, backend);
        return nullptr;
    }
    if (destination == static_cast<int>(DataType::DT_INT8) && isFloat)
        return new CastDataType<float, std::int8_t>(backend);
    if (destination == static_cast<int>(DataType::DT_UINT8) && isFloat)
        return new CastDataType<float, std::uint8_t>(backend);
    if (destination == static_cast<int>(DataType::DT_UINT8) && isInt32)
        return new CastDataType<std::int32_t, std::uint8_t>(backend);
    return nullptr;
}

} // namespace

CMnExecution* CMnCpuCastCreator::OnCreate(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs,
    const MnNet::Op* op, CMnBackend* backend) const
{
    const auto* parameters = opParameters<MnNet::CastParam>(op);
    if (!parameters || inputs.empty() || outputs.empty())
        return nullptr;
    const CMnElementType input = inputs[0]->elementType();
    if (input.bytes() == 4 && parameters->dstT() == DataType::DT_BOOL)
        return new Bit32ToBool(backend);
    if (input == outputs[0]->elementType())
        return new CopyExecution(backend);
    if (CMnExecution* execution = conversion(input, mappedDestination(parameters->dstT()), backend))
        return execution;
    VxcLogf("Don't support cast form %d to %d\n", static_cast<int>(parameters->srcT()),
        static_cast<int>(parameters->dstT()));
    return nullptr;
}
