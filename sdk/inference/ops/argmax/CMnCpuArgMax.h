#pragma once

#include "CMnCpuBackend.h"
#include "CMnExecution.h"
#include "CMnTensor.h"

// The position of the largest (ArgMax) or smallest (ArgMin) float along one axis, as int32, for a
// dense input. A packed (NC4HW4) input gives the K best positions of each line as floats, followed
// by their values when asked, worked out on dense copies of input and output.
class CMnCpuArgMax : public CMnExecution {
public:
    enum class EMode { Min = 0, Max = 1 };
    struct SParameters {
        int outMaxVal = 0;
        int topK = 0;
        int axis = 0;
        int softmaxThreshold = 0;
    };

    CMnCpuArgMax(CMnBackend* backend, EMode mode, const SParameters& parameters);

    // 3 (size error) for an axis outside the input or an output that does not hold the results, 5
    // (invalid value) for a packed input without a positive K; 1 when the copies are refused.
    CMnErrorCode OnResize(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs) override;
    CMnErrorCode OnExecute(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs) override;

private:
    CMnErrorCode planPacked(const CMnTensor& input, const CMnTensor& output);
    void selectDirect(const float* input, std::int32_t* output) const;
    void selectTopK(const float* input, float* output) const;

    const EMode m_mode;
    const SParameters m_parameters;
    int m_axis = 0;
    bool m_direct = true;
    bool m_legacy = false;
    std::int64_t m_num = 1, m_dim = 1, m_keyExtent = 1;
    CMnRefPtr<CMnTensor> m_inputCopy;
    CMnRefPtr<CMnTensor> m_outputCopy;
};

class CMnCpuArgMaxCreator : public CMnCpuBackend::Creator {
public:
    // Null, after a log line, for a table other than ArgMax or an input that is not float.
    CMnExecution* OnCreate(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs,
        const MnNet::Op* op, CMnBackend* backend) const override;
};
