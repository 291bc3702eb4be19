#pragma once

#include "CMnCpuBackend.h"
#include "CMnExecution.h"
#include "CMnTensor.h"
#include "MnReduceGroups_p.h"

#include <cstdint>

// Combines int32 or float values along the op's axes, one step per run of adjacent axes, through
// intermediates sized to the reduced shape; the classes differ only in how one step combines a line.
// A step's source holds outside x axis x inside values, its destination outside x inside.
class Reduction : public CMnExecution {
public:
    // The op's axes are read at every resize: the op must outlive the execution.
    Reduction(CMnBackend* backend, const MnNet::Op* op);

    // 3 (size error) for an empty input or an output that does not match the reduced shape and
    // type; 1 when the intermediates are refused.
    CMnErrorCode OnResize(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs) override;
    CMnErrorCode OnExecute(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs) override;

    virtual void OnReduceInt32(
        const std::int32_t* source, std::int32_t* destination, int inside, int outside, int axisSize) const = 0;
    virtual void OnReduceFloat(
        const float* source, float* destination, int inside, int outside, int axisSize) const = 0;

protected:
    const CMnCpuBackend& cpu() const { return static_cast<const CMnCpuBackend&>(*backend()); }

private:
    const MnNet::Op* m_op;
    std::vector<SMnReduceGroup> m_steps;
    std::vector<CMnRefPtr<CMnTensor>> m_intermediates;
};

class CMnCpuReductionCreator : public CMnCpuBackend::Creator {
public:
    // Null, after a log line, for a table other than ReductionParam, an input that is neither int32
    // nor float, or an operation without a class (ASUM, SUMSQ and unknown ones).
    CMnExecution* OnCreate(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs,
        const MnNet::Op* op, CMnBackend* backend) const override;
};
