#include "CMnCpuBinaryOpCreator.h"

#include "CMnCpuBinaryFloat.h"
#include "CMnCpuBinaryInt.h"
#include "CMnTensor.h"
#include "MnOpParameters_p.h"
#include "VxcLog.h"

CMnExecution* CMnCpuBinaryOpCreator::OnCreate(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>&,
    const MnNet::Op* op, CMnBackend* backend) const
{
    const auto* parameters = opParameters<MnNet::BinaryOp>(op);
    if (!parameters || inputs.empty())
        return nullptr;
    const CMnElementType type = inputs[0]->elementType();
    if (type.bits == 32 && type.code == CMnElementType::SignedInt)
        return new CMnCpuBinaryInt(backend, parameters->opType());
    if (type.bits == 32 && type.code == CMnElementType::Float)
        return new CMnCpuBinaryFloat(backend, parameters->opType());
    VxcLogf("CpuBinary: unsupported data type (bits: %d, code: %d)", type.bits, type.code);
    return nullptr;
}
