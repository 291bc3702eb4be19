#pragma once

#include "CVxPointDistributionModel.h"
#include "IVxFaceModelFitter.h"

// The face warps' point-distribution face model: the batch fit of the 106-point template over
// the set's faces, tracked by id from call to call.
class CVxPEModelFitter : public IVxFaceModelFitter {
public:
    bool Load(std::int32_t modelType) override;
    std::vector<SVxFittedFace> Fit(const SVxFaceModel2DSetRecord& faces, const SVxImagePosition& input,
        float fieldOfViewDegrees, bool flag) override;

private:
    CVxPointDistributionModel m_model;
};
