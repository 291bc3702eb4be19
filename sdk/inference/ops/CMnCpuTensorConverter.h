#pragma once

#include "CMnCpuBackend.h"
#include "CMnExecution.h"

struct SMnCoreKernels;

// Rewrites a tensor's data from one dimension format to another: the execution of a ConvertTensor op,
// whose output format shape inference has set, and a routine over two host tensors for the CPU
// backend's copies. Float (4-byte) and byte elements convert between NCHW, NHWC and NC4HW4; NCHW and
// NHWC also between each other for floats only; NHWC4 not at all.
class CMnCpuTensorConverter : public CMnExecution {
public:
    using CMnExecution::CMnExecution;

    // Converts input 0 into output 0, spreading the batches over the backend's pool; the code of the
    // first share that failed ("Error for convert"), or 5 for an unknown format.
    CMnErrorCode OnExecute(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs) override;

    // Between the host buffers of two tensors of equal shape, on the caller: 0, 2 (not supported, also
    // for 2-byte elements between NHWC and NC4HW4) or 5 (invalid value).
    static CMnErrorCode Convert(const CMnTensor& source, CMnTensor& destination, const SMnCoreKernels& kernels);
};

// Creates the converter for any op of type ConvertTensor; reads nothing of the op.
class CMnCpuTensorConverterFactory : public CMnCpuBackend::Creator {
public:
    CMnExecution* OnCreate(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs,
        const MnNet::Op* op, CMnBackend* backend) const override;
};
