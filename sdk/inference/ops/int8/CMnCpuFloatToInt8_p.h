#pragma once

#include "CMnCpuBackend.h"
#include "CMnExecution.h"
#include "CMnInt8ScaleTable_p.h"

// Quantises an NC4HW4 float tensor to int8 with one scale per channel: rounded half away from zero
// and clamped to [-127, 127]; the channel units of each batch are spread over the pool.
class CMnCpuFloatToInt8 : public CMnExecution {
public:
    // Invalid when the backend refuses the scale table.
    CMnCpuFloatToInt8(CMnBackend* backend, const MnNet::QuantizedFloatParam& quantization);

    // 3 (size error), after a log line, unless input and output are NC4HW4 float and int8 tensors of
    // one shape whose channels the scales cover.
    CMnErrorCode OnResize(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs) override;
    CMnErrorCode OnExecute(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs) override;

private:
    CMnInt8ScaleTable m_scales;
};

class CMnCpuFloatToInt8Creator : public CMnCpuBackend::Creator {
public:
    // Null, after a log line, when the op's table is not QuantizedFloatParam or holds fewer scales
    // than input 0 has channels.
    CMnExecution* OnCreate(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs,
        const MnNet::Op* op, CMnBackend* backend) const override;
};
