#pragma once

#include "CMnCpuBackend.h"
#include "CMnExecution.h"
#include "CMnInt8ScaleTable_p.h"

// Turns an NC4HW4 int8 tensor back into floats, each value times its channel's scale; one pool index
// a channel unit.
class CMnCpuInt8ToFloat : public CMnExecution {
public:
    // Invalid when the backend refuses the scale table.
    CMnCpuInt8ToFloat(CMnBackend* backend, const MnNet::QuantizedFloatParam& quantization);

    // 3 (size error), after a log line, unless input and output are NC4HW4 int8 and float tensors of
    // one shape whose channels the scales cover.
    CMnErrorCode OnResize(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs) override;
    CMnErrorCode OnExecute(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs) override;

private:
    CMnInt8ScaleTable m_scales;
};

class CMnCpuInt8ToFloatCreator : public CMnCpuBackend::Creator {
public:
    // Null, after a log line, when the op's table is not QuantizedFloatParam or holds fewer scales
    // than input 0 has channels.
    CMnExecution* OnCreate(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs,
        const MnNet::Op* op, CMnBackend* backend) const override;
};
