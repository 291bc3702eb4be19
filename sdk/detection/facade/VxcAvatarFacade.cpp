#include "VxcAvatarFacade.h"

#include "CVxAvatarContextImpl.h"
#include "VxcEntryGuard_p.h"
#include "VxcFacadeError_p.h"

#include <algorithm>
#include <memory>

namespace {

constexpr int kAvatarFailure = -1;

} // namespace

int VxcAvatarCreate(CVxAvatarContextImpl** slot, const char* modelPath, int threads)
{
    return VxcGuardEntry("VxcAvatarCreate", kAvatarFailure, [&] {
        if (*slot) {
            VxcLogFacadeError("try init more than once.");
            return kAvatarFailure;
        }
        auto context = std::make_unique<CVxAvatarContextImpl>();
        if (context->load(modelPath, std::max(threads, 1)) != 0)
            return kAvatarFailure;
        *slot = context.release();
        return 0;
    });
}

void VxcAvatarDestroy(CVxAvatarContextImpl** slot)
{
    VxcGuardEntry("VxcAvatarDestroy", [&] {
        delete *slot;
        *slot = nullptr;
    });
}

int VxcAvatarRun(CVxAvatarContextImpl** slot, const SVxImagePlanes* image, int width, int height, int pixelFormat,
    int rotationCode, const std::int32_t* faceRect, std::vector<float>* outputs, std::int32_t faceId, bool mirrored)
{
    return VxcGuardEntry("VxcAvatarRun", kAvatarFailure, [&] {
        if (!*slot) {
            VxcLogFacadeError("not init error.");
            return kAvatarFailure;
        }
        return (*slot)->run(*image, width, height, pixelFormat, rotationCode, faceRect, outputs, faceId, mirrored);
    });
}
