/*
 * Lets an execution read inputs that live on another backend. OnResize builds a list of copy
 * records and a parallel input list in which foreign tensors are replaced by their copies, takes
 * buffers for the copies, resizes the wrapped execution and then gives the buffers back to the
 * plan. OnExecute refills the copies whose source is not constant, in record order, and runs the
 * wrapped execution on the replaced list.
 */
#include "CMnExecutionWrapper.h"

#include "CMnTensor.h"

namespace {

// A tensor shaped, laid out and typed like the input, without a buffer.
CMnRefPtr<CMnTensor> shapedLike(const CMnTensor& input)
{
    CMnRefPtr<CMnTensor> copy(new CMnTensor(4, CMnDimensionFormat::NCHW));
    input.copyShapeTo(*copy, true);
    copy->setElementType(input.elementType());
    return copy;
}

bool isConstant(const CMnTensor& tensor)
{
    return tensor.usage() == CMnTensorUsage::Constant;
}

} // namespace

CMnExecutionWrapper::CMnExecutionWrapper(CMnBackend* cpuBackend, CMnExecution* execution)
    : CMnExecution(execution->backend())
    , m_cpuBackend(cpuBackend)
    , m_execution(execution)
{
    if (!execution->valid())
        setInvalid();
}

CMnExecutionWrapper::~CMnExecutionWrapper() = default;

CMnErrorCode CMnExecutionWrapper::OnResize(
    const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs)
{
    m_wrappedInputs.clear();
    m_copies.clear();
    CMnBackend* target = m_execution->backend();
    for (CMnTensor* input : inputs) {
        // An input without a backend counts as living on the CPU.
        CMnBackend* source = input->backend() ? input->backend() : m_cpuBackend;
        m_wrappedInputs.push_back(source == target ? input : copyFor(input, source, target));
    }
    if (!acquireCopies())
        return CMnErrorCode::OutOfMemory;
    const CMnErrorCode code = m_execution->OnResize(m_wrappedInputs, outputs);
    // A dynamic copy's block serves later tensors of the plan; it is filled again before each run.
    std::vector<const SInputCopy*> all;
    for (const SInputCopy& record : m_copies)
        all.push_back(&record);
    releaseCopies(all);
    return code;
}

CMnTensor* CMnExecutionWrapper::copyFor(CMnTensor* input, CMnBackend* source, CMnBackend* target)
{
    CMnRefPtr<CMnTensor> copy = shapedLike(*input);
    // The side that is not the CPU does the copying in both directions; the buffer comes from the
    // backend where the copy is to be read.
    if (source == m_cpuBackend) {
        m_copies.push_back({ copy, input, target, target });
        return copy.get();
    }
    if (target == m_cpuBackend) {
        m_copies.push_back({ copy, input, source, m_cpuBackend });
        return copy.get();
    }
    // Neither side is the CPU: through a middle tensor on it.
    copy->setUsage(input->usage());
    CMnRefPtr<CMnTensor> second = shapedLike(*input);
    // The middle copy is recorded first because filling follows the list, and the second record
    // reads what the first wrote. The usage set above makes a constant input's second hop count as
    // constant too.
    m_copies.push_back({ copy, input, source, m_cpuBackend });
    m_copies.push_back({ second, copy.get(), target, target });
    return second.get();
}

bool CMnExecutionWrapper::acquireCopies()
{
    std::vector<const SInputCopy*> acquired;
    bool refused = false;
    for (SInputCopy& record : m_copies) {
        CMnTensor* copy = record.copy.get();
        // A constant is filled only here, so its block must not be shared with later tensors of
        // the plan, hence the separate storage. Marking the copy constant lets releaseCopies name
        // the same storage again.
        if (isConstant(*record.source) && record.keeper->OnAcquireBuffer(copy, CMnStorageType::DynamicSeparate)) {
            record.copier->OnCopyBuffer(*record.source, *copy);
            copy->setUsage(CMnTensorUsage::Constant);
            acquired.push_back(&record);
        } else if (record.keeper->OnAcquireBuffer(copy, CMnStorageType::Dynamic)) {
            acquired.push_back(&record);
        } else {
            refused = true;
        }
    }
    // The loop goes on after a refusal, so the list holds each buffer that was granted and all of
    // them are returned.
    if (refused)
        releaseCopies(acquired);
    return !refused;
}

void CMnExecutionWrapper::releaseCopies(const std::vector<const SInputCopy*>& records)
{
    for (const SInputCopy* record : records) {
        const CMnStorageType storage
            = isConstant(*record->copy) ? CMnStorageType::DynamicSeparate : CMnStorageType::Dynamic;
        record->keeper->OnReleaseBuffer(record->copy.get(), storage);
    }
}

CMnErrorCode CMnExecutionWrapper::OnExecute(
    const std::vector<CMnTensor*>& /*inputs*/, const std::vector<CMnTensor*>& outputs)
{
    for (const SInputCopy& record : m_copies) {
        if (!isConstant(*record.source))
            record.copier->OnCopyBuffer(*record.source, *record.copy);
    }
    return m_execution->OnExecute(m_wrappedInputs, outputs);
}
