// Installs the point-distribution face model that the face warps fit their faces with, before
// main; linked as an object into every program that links sdk_human.
#include "CVxPEModelFitter.h"

namespace {

const struct SFaceModelFitterInstaller {
    SFaceModelFitterInstaller()
    {
        VxInstallFaceModelFitter([] { return std::make_unique<CVxPEModelFitter>(); });
    }
    ~SFaceModelFitterInstaller() { VxInstallFaceModelFitter(nullptr); }
} kFaceModelFitterInstaller;

} // namespace
