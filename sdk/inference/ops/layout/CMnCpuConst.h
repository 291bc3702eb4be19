#pragma once

#include "CMnCpuBackend.h"
#include "CMnExecution.h"

// A tensor stored in the model: the output is filled once per resize, before any run, so that units
// reading only constants are computed at resize too; a run does nothing.
class CMnCpuConst : public CMnExecution {
public:
    CMnCpuConst(CMnBackend* backend, const MnNet::Op* op);

    // 3 (size error), after a log line, when the stored values no longer cover the output.
    CMnErrorCode OnResize(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs) override;
    CMnErrorCode OnExecute(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs) override;

private:
    const MnNet::Op* m_op;
};

// For Const and TrainableParam; no execution, after a log line, when the op has no Blob table, or
// the array its dataType selects (float32s for float, int32s for int32, uint8s for unsigned 8-bit
// quantized) is absent or shorter than the output.
class CMnCpuConstCreator : public CMnCpuBackend::Creator {
public:
    CMnExecution* OnCreate(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs,
        const MnNet::Op* op, CMnBackend* backend) const override;
};
