#pragma once

#include "CVxFxArbitraryDataFaceModel2DSet.h"
#include "SVxImagePosition.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// A face fitted in 3D by the human detector's point-distribution model.
struct SVxFittedFace {
    std::int32_t id = 0;
    // x, y, z per model point.
    std::vector<float> landmarks;
    float translation[3] = { 0, 0, 0 };
    // About x, y and z, radians.
    float rotation[3] = { 0, 0, 0 };
};

// What the face warps ask of the point-distribution face model, which lives in the human detector's
// library above this one: that library installs a factory when it is created. One fitter per effect,
// used on its rendering thread; it tracks faces by id from call to call.
class IVxFaceModelFitter {
public:
    virtual ~IVxFaceModelFitter() = default;
    // Reads the model files: model type 1 for the 106-point layout, -1 otherwise. False, logged
    // ("Failed to Read PE model with type " and the type), when they cannot be read.
    virtual bool Load(std::int32_t modelType) = 0;
    // The fitted faces of the set, in order; faces whose id is gone are dropped from tracking.
    virtual std::vector<SVxFittedFace> Fit(
        const SVxFaceModel2DSetRecord& faces, const SVxImagePosition& input, float fieldOfViewDegrees, bool flag)
        = 0;
};

using VxFaceModelFitterFactory = std::function<std::unique_ptr<IVxFaceModelFitter>()>;

// Replaces the installed factory (an empty one uninstalls it). Any thread.
void VxInstallFaceModelFitter(VxFaceModelFitterFactory factory);
// A fitter of the installed factory; without one, a fitter whose Load fails as a missing model does.
std::unique_ptr<IVxFaceModelFitter> VxCreateFaceModelFitter();
