#pragma once

#include "CMnCpuBackend.h"
#include "CMnExecution.h"
#include "CMnInt8ScaleTable_p.h"

// Adds two NC4HW4 int8 tensors into a third, each with its own per-channel scales:
// (x0 * s0 + x1 * s1) * so, clamped to [-127, 127] and truncated; one pool index a channel unit.
class CMnCpuEltwiseInt8 : public CMnExecution {
public:
    // Invalid when the backend refuses any of the three scale tables.
    CMnCpuEltwiseInt8(CMnBackend* backend, const MnNet::QuantizedFloatParam& input0,
        const MnNet::QuantizedFloatParam& input1, const MnNet::QuantizedFloatParam& output);

    // 3 (size error), after a log line, unless the three are NC4HW4 int8 tensors of one shape whose
    // channels every table covers.
    CMnErrorCode OnResize(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs) override;
    CMnErrorCode OnExecute(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs) override;

private:
    CMnInt8ScaleTable m_input0Scales;
    CMnInt8ScaleTable m_input1Scales;
    CMnInt8ScaleTable m_outputScales;
};

class CMnCpuEltwiseInt8Creator : public CMnCpuBackend::Creator {
public:
    // Null, after a log line, when the op's table is not EltwiseInt8 or one of its quantisations is
    // missing or holds fewer scales than input 0 has channels.
    CMnExecution* OnCreate(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs,
        const MnNet::Op* op, CMnBackend* backend) const override;
};
