#include "CMnReduction_p.h"

#include "MnOpParameters_p.h"
#include "MnReductions_p.h"
#include "VxcLog.h"

namespace {

constexpr CMnElementType kReductionFloat { CMnElementType::Float, 32, 1 };
constexpr CMnElementType kReductionInt { CMnElementType::SignedInt, 32, 1 };

} // namespace

Reduction::Reduction(CMnBackend* backend, const MnNet::Op* op)
    : CMnExecution(backend)
    , m_op(op)
{
}

CMnErrorCode Reduction::OnResize(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs)
{
    const CMnTensor& input = *inputs[0];
    // Every line then has a first value, and a mean a count to divide by.
    if (input.elementCount() == 0) {
        VxcLogf("Reduction of an empty tensor!");
        return CMnErrorCode::SizeError;
    }
    m_steps = computeReduceGroups(inputs, m_op);
    const SMnReduceGroup& last = m_steps.back();
    if (outputs.empty() || outputs[0]->elementType() != input.elementType()
        || outputs[0]->elementCount() != static_cast<std::int64_t>(last.outside) * last.inside) {
        VxcLogf("Reduction output does not hold the %d x %d reduced values!", last.outside, last.inside);
        return CMnErrorCode::SizeError;
    }
    m_intermediates.clear();
    for (std::size_t i = 0; i + 1 < m_steps.size(); ++i)
        m_intermediates.emplace_back(CMnTensor::createDevice(
            { m_steps[i].outside * m_steps[i].inside }, input.elementType(), CMnDimensionFormat::NCHW));
    CMnBackend& storage = *backend();
    // All are held together, so that no two steps share memory, and handed back for later ops.
    for (const CMnRefPtr<CMnTensor>& intermediate : m_intermediates) {
        if (!storage.OnAcquireBuffer(intermediate.get(), CMnStorageType::Dynamic))
            return CMnErrorCode::OutOfMemory;
    }
    for (const CMnRefPtr<CMnTensor>& intermediate : m_intermediates) {
        if (!storage.OnReleaseBuffer(intermediate.get(), CMnStorageType::Dynamic))
            return CMnErrorCode::OutOfMemory;
    }
    return CMnErrorCode::NoError;
}

CMnErrorCode Reduction::OnExecute(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs)
{
    const bool isFloat = inputs[0]->elementType() == kReductionFloat;
    const std::uint8_t* source = inputs[0]->host();
    for (std::size_t i = 0; i < m_steps.size(); ++i) {
        std::uint8_t* destination = i + 1 < m_steps.size() ? m_intermediates[i]->host() : outputs[0]->host();
        const SMnReduceGroup& step = m_steps[i];
        if (isFloat)
            OnReduceFloat(reinterpret_cast<const float*>(source), reinterpret_cast<float*>(destination), step.inside,
                step.outside, step.axis);
        else
            OnReduceInt32(reinterpret_cast<const std::int32_t*>(source), reinterpret_cast<std::int32_t*>(destination),
                step.inside, step.outside, step.axis);
        source = destination;
    }
    return CMnErrorCode::NoError;
}

CMnExecution* CMnCpuReductionCreator::OnCreate(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>&,
    const MnNet::Op* op, CMnBackend* backend) const
{
    const auto* table = opParameters<MnNet::ReductionParam>(op);
    if (!table)
        return nullptr;
    if (inputs.empty() || (inputs[0]->elementType() != kReductionFloat && inputs[0]->elementType() != kReductionInt)) {
        VxcLogf("Op %s: Reduction reads int32 or float inputs only!", modelOpName(op));
        return nullptr;
    }
    switch (table->operation()) {
    case MnNet::ReductionType::SUM:
        return new SumReduce(backend, op);
    case MnNet::ReductionType::MEAN:
        return new MeanReduce(backend, op);
    case MnNet::ReductionType::MAXIMUM:
        return new MaxReduce(backend, op);
    case MnNet::ReductionType::MINIMUM:
        return new MinReduce(backend, op);
    case MnNet::ReductionType::PROD:
        return new ProdReduce(backend, op);
    case MnNet::ReductionType::ANY:
        return new AnyReduce(backend, op);
    case MnNet::ReductionType::ALL:
        return new AllReduce(backend, op);
    default:
        VxcLogf("Op %s: reduction %d is not supported!", modelOpName(op), static_cast<int>(table->operation()));
        return nullptr;
    }
}
