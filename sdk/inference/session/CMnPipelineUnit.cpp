/*
 * Plans one operator and runs it. A resize passes through fixed stages: inputs checked, outputs
 * shaped, constancy decided, execution made, buffers acquired, execution prepared, inputs given
 * back. Units affect each other only through the tensors they share: an earlier unit leaves
 * extents, usage and a backend on its outputs, and later units read them, so units must be resized
 * in the order they run. The use count that the session sets on each tensor decides when a block
 * goes back. A run then only calls the prepared execution.
 */
#include "CMnPipelineUnit.h"

#include "CMnExecutionWrapper.h"
#include "CMnSchedule.h"
#include "CMnSizeComputer.h"
#include "CMnTensor.h"
#include "NetModel_generated.h"
#include "VxcLog.h"

namespace {

bool isKept(const CMnTensor& tensor)
{
    return tensor.usage() == CMnTensorUsage::Constant || tensor.usage() == CMnTensorUsage::Trainable
        || tensor.handleType() != CMnHandleType::None;
}

// Model inputs, constants and handles keep blocks of their own.
CMnStorageType acquiringStorage(const CMnTensor& tensor)
{
    return isKept(tensor) || tensor.usage() == CMnTensorUsage::Input ? CMnStorageType::DynamicSeparate
                                                                     : CMnStorageType::Dynamic;
}

// An input's block returns to the shared plan once its last reader is planned.
CMnStorageType releasingStorage(const CMnTensor& tensor)
{
    return isKept(tensor) ? CMnStorageType::DynamicSeparate : CMnStorageType::Dynamic;
}

bool isRetryOnCpu(CMnErrorCode code)
{
    return code == CMnErrorCode::RetryOnCpu || code == CMnErrorCode::RetryOnCpuAgain;
}

// "[1,3,8,8] [4]": what a refusal of the inputs saw.
std::string shapesOf(const std::vector<CMnTensor*>& tensors)
{
    std::string text;
    for (const CMnTensor* tensor : tensors) {
        text += text.empty() ? "[" : " [";
        for (int i = 0; i < tensor->dimensions(); ++i)
            text += (i ? "," : "") + std::to_string(tensor->extent(i));
        text += "]";
    }
    // No tensors at all reads as "none", while a tensor without dimensions still shows as "[]".
    return text.empty() ? "none" : text;
}

} // namespace

CMnPipelineUnit::CMnPipelineUnit(const CMnUnitInfo& info)
    : m_opType(static_cast<int>(info.op->type()))
    , m_inputs(info.inputs)
    , m_outputs(info.outputs)
    , m_op(info.op)
{
    // The name is optional in the model; without one it stays empty and logRefusal prints "without
    // a name" instead.
    if (m_op->name())
        m_content.name = m_op->name()->str();
    m_content.typeName = MnNet::EnumNameOpType(m_op->type());
}

// Shape rules and executions may refuse without a word: the unit's line says which op and inputs.
void CMnPipelineUnit::logRefusal(const char* what, CMnErrorCode code) const
{
    VxcLogf("Op %s (%s) %s for inputs %s! code=%d", m_content.name.empty() ? "without a name" : m_content.name.c_str(),
        m_content.typeName.c_str(), what, shapesOf(m_inputs).c_str(), static_cast<int>(code));
}

CMnErrorCode CMnPipelineUnit::resize(CMnBackend* backend, CMnBackend* cpuBackend)
{
    if (!inputsAreReady()) {
        VxcLogf("The %s's input is not ready!", m_content.name.c_str());
        return CMnErrorCode::SizeError;
    }
    // Shapes must be known before anything below: acquireBuffers takes its strides from them, and
    // the execution is created and prepared with these outputs.
    if (!computeOutputs()) {
        logRefusal("has no output shape", CMnErrorCode::SizeError);
        return CMnErrorCode::SizeError;
    }
    m_constant = decideConstant();
    // A parameter op has no inputs, so decideConstant answers true for it. This branch overrides
    // that: its outputs are marked Trainable and it isn't run during the resize.
    if (m_opType == static_cast<int>(MnNet::OpType::TrainableParam)) {
        m_constant = false;
        for (CMnTensor* output : m_outputs)
            output->setUsage(CMnTensorUsage::Trainable);
    } else if (m_constant) {
        // Marking the outputs Constant is what carries constancy on: decideConstant of a later
        // unit looks at this usage. It must also precede acquireBuffers, which picks separate
        // storage by it.
        for (CMnTensor* output : m_outputs)
            output->setUsage(CMnTensorUsage::Constant);
        backend = cpuBackend;
    }
    // An execution made by an earlier resize is kept and only prepared again; a new one is made
    // the first time or after a failed preparation dropped the old one.
    if (!m_execution && !createExecution(backend, cpuBackend))
        return CMnErrorCode::NotSupported;
    if (!acquireBuffers(m_inputs) || !acquireBuffers(m_outputs))
        return CMnErrorCode::OutOfMemory;
    CMnErrorCode code = prepare(cpuBackend);
    if (code != CMnErrorCode::NoError) {
        logRefusal("can't be prepared", code);
        // Without an execution the next resize starts again from creation, on the backend it is
        // given then.
        m_execution.reset();
        return code;
    }
    // Runs while the inputs still hold their blocks; releaseInputs below may give those blocks
    // back for reuse.
    if (m_constant) {
        code = m_execution->OnExecute(m_inputs, m_outputs);
        if (code != CMnErrorCode::NoError)
            logRefusal("failed to compute its constant output", code);
    }
    // Comes after the outputs got their buffers, so no output of this unit is planned into a block
    // that one of its inputs gives up here.
    releaseInputs();
    return code;
}

bool CMnPipelineUnit::inputsAreReady() const
{
    // An extent of 0 or less means the shape isn't known yet or is empty. An input without
    // dimensions passes, as there is nothing to check.
    for (const CMnTensor* input : m_inputs) {
        for (int i = 0; i < input->dimensions(); ++i) {
            if (input->extent(i) < 1)
                return false;
        }
    }
    return true;
}

// The outputs' shapes; an empty output, or one too large for a tensor, fails before any buffer is
// taken. Packed outputs of fewer than four dimensions read as having extents of 1 up to the fourth.
bool CMnPipelineUnit::computeOutputs()
{
    if (!CMnSizeComputer::computeOutputSize(m_op, m_inputs, m_outputs))
        return false;
    bool sized = true;
    for (CMnTensor* output : m_outputs) {
        // The size is held in 64 bits so that it can be compared with the limit before it is used
        // as a tensor size.
        const std::int64_t size = output->size();
        if (size > CMnTensor::kMaxByteSize)
            VxcLogf(
                "Op %s: an output of %lld bytes is too large!", m_content.name.c_str(), static_cast<long long>(size));
        if (size <= 0)
            VxcLogf("Op %s: an output has no elements!", m_content.name.c_str());
        // Accumulates instead of returning at once, so each bad output gets its own log line.
        sized = sized && size > 0 && size <= CMnTensor::kMaxByteSize;
        if (output->format() != CMnDimensionFormat::NC4HW4)
            continue;
        // A packed output of two dimensions, such as [1,8], gets extents 2 and 3 set to 1.
        for (int i = output->dimensions(); i < 4; ++i)
            output->setExtent(i, 1);
    }
    return sized;
}

bool CMnPipelineUnit::decideConstant() const
{
    // Only inputs whose content the op needs can prevent constancy; one read just for its shape
    // may vary. An op without inputs is constant, since the loop finds nothing against it.
    for (std::size_t i = 0; i < m_inputs.size(); ++i) {
        if (CMnSizeComputer::opNeedContent(m_opType, static_cast<int>(i))
            && m_inputs[i]->usage() != CMnTensorUsage::Constant)
            return false;
    }
    return true;
}

bool CMnPipelineUnit::createExecution(CMnBackend* backend, CMnBackend* cpuBackend)
{
    // The CPU backend is the fallback when the chosen backend has no execution for this op. When
    // both are the same backend, a second try is skipped.
    CMnExecution* execution = backend->OnCreate(m_inputs, m_outputs, m_op);
    if (!execution && cpuBackend != backend)
        execution = cpuBackend->OnCreate(m_inputs, m_outputs, m_op);
    if (!execution)
        return false;
    // An input held by another backend than the execution's needs the wrapper if its content is
    // read. An input not yet planned has a null backend here, which also counts as different. One
    // wrapper serves the whole unit, so the first such input ends the loop.
    for (std::size_t i = 0; i < m_inputs.size(); ++i) {
        if (m_inputs[i]->backend() != execution->backend()
            && CMnSizeComputer::opNeedContent(m_opType, static_cast<int>(i))) {
            execution = new CMnExecutionWrapper(cpuBackend, execution);
            break;
        }
    }
    m_execution.reset(execution);
    const char* backendName = forwardTypeName(execution->backend()->type());
    m_content.backendName = backendName ? backendName : "";
    if (!execution->valid())
        logRefusal("could not set its execution up", CMnErrorCode::NotSupported);
    return execution->valid();
}

bool CMnPipelineUnit::acquireBuffers(const std::vector<CMnTensor*>& tensors)
{
    CMnBackend* backend = m_execution->backend();
    for (CMnTensor* tensor : tensors) {
        // A tensor with a backend already has its block, from the unit that produced it or an
        // earlier reader. CMnSession::resize clears the backends first, so planning starts afresh
        // each time.
        if (tensor->backend())
            continue;
        tensor->setBackend(backend);
        tensor->computeStrides();
        if (!backend->OnAcquireBuffer(tensor, acquiringStorage(*tensor)))
            return false;
    }
    return true;
}

// The execution's own preparation, moved to the CPU backend when it asks for that.
CMnErrorCode CMnPipelineUnit::prepare(CMnBackend* cpuBackend)
{
    const CMnErrorCode code = m_execution->OnResize(m_inputs, m_outputs);
    if (!isRetryOnCpu(code))
        return code;
    m_execution.reset();
    // The outputs were planned on the refusing execution's backend. Their blocks go back and their
    // backend is cleared, because acquireBuffers skips tensors that still have one. Inputs keep
    // their blocks, so createExecution may wrap the CPU execution to reach them.
    for (CMnTensor* output : m_outputs) {
        output->backend()->OnReleaseBuffer(output, releasingStorage(*output));
        output->setBackend(nullptr);
    }
    if (!createExecution(cpuBackend, cpuBackend))
        return CMnErrorCode::NotSupported;
    if (!acquireBuffers(m_outputs))
        return CMnErrorCode::OutOfMemory;
    // There is no second move: if the CPU execution asks for a retry too, resize treats that code
    // as a failure.
    return m_execution->OnResize(m_inputs, m_outputs);
}

void CMnPipelineUnit::releaseInputs()
{
    for (CMnTensor* input : m_inputs) {
        // With two readers the count goes from 2 to 1 and the block stays; the second reader
        // brings it to 0 and gives it back. A count that starts at 0 turns negative, so its block
        // is never released here.
        input->setUseCount(input->useCount() - 1);
        if (input->useCount() == 0)
            input->backend()->OnReleaseBuffer(input, releasingStorage(*input));
    }
}

CMnErrorCode CMnPipelineUnit::execute()
{
    // Needs a successful resize before it, as a failed preparation leaves no execution. It doesn't
    // look at m_constant, so leaving constant units out of a run is up to the caller.
    return m_execution->OnExecute(m_inputs, m_outputs);
}
