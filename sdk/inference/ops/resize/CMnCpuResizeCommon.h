#pragma once

#include "CMnCpuBackend.h"
#include "CMnExecution.h"
#include "CMnTensor.h"

#include <functional>
#include <vector>

// Scales the plane of 4-D NC4HW4 float tensors a whole 4-channel unit at a time. The bilinear
// tables (two clamped source positions and one fraction per output column and row) and the line
// buffer are planned at resize; nearest and bicubic work out their coordinates on every run.
class CMnCpuResizeCommon : public CMnExecution {
public:
    explicit CMnCpuResizeCommon(CMnBackend* backend);

protected:
    // The source coordinate of output index i along one axis.
    using CoordinateRule = std::function<float(int i)>;

    // False, with nothing planned, unless input and output are 4-D NC4HW4 floats.
    static bool planesFit(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs);
    // Fills the bilinear tables and reserves the line buffer; 1 when the backend refuses them.
    CMnErrorCode planBilinear(const CMnTensor& input, const CMnTensor& output, const CoordinateRule& column,
        const CoordinateRule& row);

    void nearestC4(const CMnTensor& input, CMnTensor& output, float widthScale, float heightScale) const;
    void bilinearC4(const CMnTensor& input, CMnTensor& output) const;
    void cubicC4(const CMnTensor& input, CMnTensor& output) const;

private:
    CMnCpuBackend& cpu() const { return static_cast<CMnCpuBackend&>(*backend()); }

    CMnRefPtr<CMnTensor> m_widthPositions;
    CMnRefPtr<CMnTensor> m_widthFactors;
    CMnRefPtr<CMnTensor> m_heightPositions;
    CMnRefPtr<CMnTensor> m_heightFactors;
    CMnRefPtr<CMnTensor> m_lineBuffer;
};
