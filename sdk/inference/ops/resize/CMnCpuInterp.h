#pragma once

#include "CMnCpuResizeCommon.h"

// Interp: nearest (1), bilinear (2) or bicubic (3) sampling of the plane; the scales come from the
// extents at resize, not from the op's table.
class CMnCpuInterp : public CMnCpuResizeCommon {
public:
    CMnCpuInterp(CMnBackend* backend, int resizeType, bool alignCorners, bool halfPixelCenters);

    // 4 (no execution) unless input and output are 4-D NC4HW4 floats; 1 when the tables are refused.
    CMnErrorCode OnResize(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs) override;
    // 2 (not supported), with the output untouched, for another resize type.
    CMnErrorCode OnExecute(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs) override;

private:
    float m_widthScale = 0;
    float m_heightScale = 0;
    const int m_resizeType;
    const bool m_alignCorners;
    const bool m_halfPixelCenters;
};

class CMnCpuInterpCreator : public CMnCpuBackend::Creator {
public:
    // Null, after a log line, when the op's table is not Interp.
    CMnExecution* OnCreate(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs,
        const MnNet::Op* op, CMnBackend* backend) const override;
};
