#include "VxPositionerFrames_p.h"

#include "CVxMessageLogger.h"
#include "IVxVideoEffect.h"
#include "IVxVideoEffectResourceManager.h"
#include "IVxVideoFrame.h"
#include "IVxVideoFrameAllocator.h"
#include "SVxInputGeometry.h"
#include "VxBuiltinEffects.h"
#include "VxBuiltinSubEffect_p.h"

#include <cstring>

VxResult VxNewPositionerFrame(IVxVideoEffectResourceManager* manager, std::int32_t pixelFormat,
    IVxVideoFrame* geometryTemplate, CVxComPtr<IVxVideoFrame>* out)
{
    IVxVideoFrameAllocator* madeAllocator = nullptr;
    manager->GetGpuFrameAllocator(&madeAllocator);
    const CVxComPtr<IVxVideoFrameAllocator> allocator(madeAllocator);
    const SVxInputGeometry geometry = VxInputGeometryOfFrame(geometryTemplate);
    IVxVideoFrame* made = nullptr;
    if (!allocator
        || allocator->AllocateVideoFrame(pixelFormat, geometry.imagePosition, geometry.pixelAspectRatio,
               geometry.proxyScale, geometryTemplate->GetDisplayRotation(), &made)
            < 0
        || !made) {
        CVxMessageLogger().error("alloc video frame error!");
        return VxResultFailure;
    }
    out->reset(made);
    return VxResultSuccess;
}

CVxComPtr<IVxVideoEffect> VxPositionerSubEffect(
    IVxVideoEffect* positioner, IVxVideoEffectResourceManager* manager, std::int32_t creationFlag, const char* name)
{
    IVxVideoEffect* found = nullptr;
    positioner->GetSubEffect(name, &found);
    if (found)
        return CVxComPtr<IVxVideoEffect>(found);
    if (std::strcmp(name, "fast blur") == 0)
        manager->GetFastBlur(&found);
    else if (std::strcmp(name, "gpu_resizer") == 0)
        manager->GetGpuResizer(&found);
    else if (std::strcmp(name, "gpu_compositor") == 0)
        manager->GetGpuCompositor(&found);
    else
        return VxBuiltinSubEffect(positioner, manager, creationFlag, name);
    return CVxComPtr<IVxVideoEffect>(found);
}
