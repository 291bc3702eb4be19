#pragma once

#include "CMnCpuBackend.h"
#include "CMnExecution.h"
#include "CMnTensor.h"

// Joins the inputs along one axis, in input order, on the calling thread. An NC4HW4 join along the
// channels whose inputs (all but the last) hold whole blocks of 4 channels copies blocks; otherwise it
// goes through a scratch batch of unpacked channels.
class CMnCpuConcat : public CMnExecution {
public:
    CMnCpuConcat(CMnBackend* backend, int axis);

    // 3 (size error), after a log line, when the inputs do not fill the output along the axis; 2 for
    // an unaligned channel join of elements other than 4 bytes; 1 when the scratch is refused.
    CMnErrorCode OnResize(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs) override;
    CMnErrorCode OnExecute(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs) override;

private:
    void joinUnalignedChannels(const std::vector<CMnTensor*>& inputs, CMnTensor& output) const;

    int m_axis;
    bool m_unaligned = false;
    CMnRefPtr<CMnTensor> m_scratch;
};

// Reads the axis of an optional Axis table (0 without one), counted from the end of input 0's
// dimensions when negative.
class CMnCpuConcatCreator : public CMnCpuBackend::Creator {
public:
    CMnExecution* OnCreate(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs,
        const MnNet::Op* op, CMnBackend* backend) const override;
};
