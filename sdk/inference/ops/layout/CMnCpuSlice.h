#pragma once

#include "CMnCpuBackend.h"
#include "CMnExecution.h"
#include "CMnTensor.h"

// Cuts the input along one axis into consecutive pieces, one per output, each as long as the
// output's extent along the axis. Packed channel pieces that would split a block of 4 channels go
// through a scratch batch of unpacked channels.
class CMnCpuSlice : public CMnExecution {
public:
    CMnCpuSlice(CMnBackend* backend, int axis);

    // 3 (size error), after a log line, when the outputs do not fit the input; 1 when the scratch is
    // refused.
    CMnErrorCode OnResize(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs) override;
    CMnErrorCode OnExecute(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs) override;

private:
    void splitUnalignedChannels(const CMnTensor& input, const std::vector<CMnTensor*>& outputs) const;

    int m_axis;
    CMnRefPtr<CMnTensor> m_scratch;
};

// No execution, after a log line, without a Slice table or an input, for an axis outside input 0's
// dimensions (counted from the end when negative), or for a packed channel slice of elements other
// than 4 bytes.
class CMnCpuSliceCreator : public CMnCpuBackend::Creator {
public:
    CMnExecution* OnCreate(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs,
        const MnNet::Op* op, CMnBackend* backend) const override;
};
