#pragma once

#include "CMnCpuBackend.h"
#include "CMnExecution.h"

// A zero output into which the slices of input 1 (updates) are added at the index tuples of input 0
// (int32, the last extent the tuple depth); repeated tuples add up. Tuples outside the output's
// extents are skipped, with one log line a run.
class CMnCpuScatterNd : public CMnExecution {
public:
    using CMnExecution::CMnExecution;
    // 3 (size error), after a log line, for indices that are not int32, tuples deeper than the
    // output's rank, or fewer updates than the tuples' slices.
    CMnErrorCode OnResize(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs) override;
    // 2 for updates that are neither int32 nor float; the output stays zero.
    CMnErrorCode OnExecute(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs) override;
};

class CMnCpuScatterNdCreator : public CMnCpuBackend::Creator {
public:
    CMnExecution* OnCreate(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs,
        const MnNet::Op* op, CMnBackend* backend) const override;
};
