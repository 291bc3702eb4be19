#pragma once

#include "CMnCpuBackend.h"
#include "CMnExecution.h"

#include <vector>

// Cuts a strided block out of data of up to 4 dimensions: begin, end and step per sliced dimension
// (inputs 1 to 3, int32), the masks of the op's StridedSliceParam widening or removing dimensions.
// Elements are moved as 32-bit words.
class CMnCpuStridedSlice : public CMnExecution {
public:
    CMnCpuStridedSlice(CMnBackend* backend, int dataType, int beginMask, int endMask, int shrinkMask);

    // Plans the copy; 3 (size error), after a log line, for begin, end or steps that are not int32 of
    // one length, a step of 0, more sliced dimensions than the data has, data that is not of 1 to 4
    // dimensions of 4-byte elements, or an output too small for the block.
    CMnErrorCode OnResize(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs) override;
    // 2 (not supported), writing nothing, unless the data type is float, double, int32 or int64.
    CMnErrorCode OnExecute(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs) override;

private:
    const int m_dataType;
    const int m_beginMask;
    const int m_endMask;
    const int m_shrinkMask;
    std::vector<std::int32_t> m_begin;
    std::vector<std::int32_t> m_steps;
    std::vector<std::int32_t> m_copyShape;
};

// No execution, after a log line, without a StridedSliceParam table.
class CMnCpuStridedSliceCreator : public CMnCpuBackend::Creator {
public:
    CMnExecution* OnCreate(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs,
        const MnNet::Op* op, CMnBackend* backend) const override;
};
