#pragma once

#include "CMnCpuBackend.h"
#include "CMnExecution.h"
#include "CMnStaticTensor.h"

#include <vector>

// Per-channel scale and bias of a float tensor (folded batch normalisation): x * scale[c] + bias[c].
// The table keeps the scales in row 0 and the biases in row 1, each padded with zeros to a multiple
// of 4 so that a C4 unit reads one vector of each. NC4HW4 planes are spread over the pool; the dense
// layouts run on the caller, NCHW one channel plane at a time and NHWC as rows of channels.
class CMnCpuScale : public CMnExecution {
public:
    // Copies `count` scales and, when given, as many biases; a refused table marks the execution
    // invalid.
    CMnCpuScale(CMnBackend* backend, const float* scales, const float* biases, int count);

    // The channel a tensor's scale follows: its extent 1 in channel-first formats, 3 in channel-last
    // ones; -1 when the tensor has no such dimension.
    static int channelCount(const CMnTensor& tensor);

    // 3 (size error), after a log line, when the input's channels outnumber the table's scales or
    // the output is not shaped like the input.
    CMnErrorCode OnResize(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs) override;
    CMnErrorCode OnExecute(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs) override;

private:
    CMnStaticTensor m_table;
    const int m_count;
    const int m_padded;
};

class CMnCpuScaleCreator : public CMnCpuBackend::Creator {
public:
    // Null, after a log line, when the op's table is not Scale or holds fewer scales (or biases,
    // when it has them) than input 0 has channels.
    CMnExecution* OnCreate(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs,
        const MnNet::Op* op, CMnBackend* backend) const override;
};
