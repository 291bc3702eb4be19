#pragma once

#include "CMnCpuBackend.h"
#include "CMnExecution.h"

#include <cstdint>
#include <vector>

// Output dimension k takes input dimension perm[k], on packed (NC4HW4) tensors of 2 to 5 dimensions,
// walking the output in its stored order and reading the input through per-dimension offset tables
// made at resize. Where the output's last dimension is the input's channels, four output units read
// four whole input units, which move as a 4 x 4 transpose. The padding lanes of the output's last
// channel block are 0.
class CMnCpuPermute : public CMnExecution {
public:
    CMnCpuPermute(CMnBackend* backend, std::vector<int> perm);

    // 3 (size error), after a log line, when the output is not the packed reorder of the input.
    CMnErrorCode OnResize(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs) override;
    CMnErrorCode OnExecute(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs) override;

private:
    template <typename T> void permutePacked(const CMnTensor& input, CMnTensor& output) const;
    template <typename T> T* permuteFullBlock(T* dst, const T* const lane[4]) const;

    std::vector<int> m_perm;
    // Input offsets of every output batch, of every output channel, and of every position of an
    // output plane in its stored order.
    std::vector<std::int64_t> m_batch;
    std::vector<std::int64_t> m_channel;
    std::vector<std::int64_t> m_plane;
    // The output rows' length when they run along the input's channels, else 0.
    std::size_t m_channelRow = 0;
};

// No execution, after a log line, without a Permute table whose dims reorder input 0's dimensions.
// Packed inputs of up to 5 dimensions get CMnCpuPermute; the others CMnCpuWrapPermute.
class CMnCpuPermuteCreator : public CMnCpuBackend::Creator {
public:
    CMnExecution* OnCreate(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs,
        const MnNet::Op* op, CMnBackend* backend) const override;
};
