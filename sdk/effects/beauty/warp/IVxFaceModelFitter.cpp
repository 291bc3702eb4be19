#include "IVxFaceModelFitter.h"

#include "CVxMessageLogger.h"

#include <mutex>

namespace {

// Stands in where no detector library installed the model: there are no model files to read.
class CMissingFaceModelFitter : public IVxFaceModelFitter {
public:
    bool Load(std::int32_t modelType) override
    {
        CVxMessageLogger().error("Failed to Read PE model with type %d", modelType);
        return false;
    }
    std::vector<SVxFittedFace> Fit(const SVxFaceModel2DSetRecord&, const SVxImagePosition&, float, bool) override
    {
        return {};
    }
};

std::mutex& faceModelFitterMutex()
{
    static std::mutex mutex;
    return mutex;
}

VxFaceModelFitterFactory& installedFaceModelFitter()
{
    static VxFaceModelFitterFactory factory;
    return factory;
}

} // namespace

void VxInstallFaceModelFitter(VxFaceModelFitterFactory factory)
{
    const std::lock_guard<std::mutex> lock(faceModelFitterMutex());
    installedFaceModelFitter() = std::move(factory);
}

std::unique_ptr<IVxFaceModelFitter> VxCreateFaceModelFitter()
{
    VxFaceModelFitterFactory factory;
    {
        // The factory is copied under the lock but called after its release, so one that itself
        // installs a factory cannot deadlock, and a concurrent replacement cannot destroy the copy
        // in use.
        const std::lock_guard<std::mutex> lock(faceModelFitterMutex());
        factory = installedFaceModelFitter();
    }
    std::unique_ptr<IVxFaceModelFitter> fitter = factory ? factory() : nullptr;
    if (!fitter)
        fitter = std::make_unique<CMissingFaceModelFitter>();
    return fitter;
}
