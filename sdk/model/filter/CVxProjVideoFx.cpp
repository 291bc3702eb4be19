/*
 * Constructs a clip's video effect, storing its kind and package id beside the base filter's
 * state.
 */
#include "CVxProjVideoFx.h"

CVxProjVideoFx::CVxProjVideoFx(CVxProjClip* clip, std::int32_t fxKind, CVxAppFxInstance* instance,
    IVxProjContextResources* resources, const CVxString& packageId)
    : CVxProjClipFilter(clip, 0, instance, resources, VxProjVideoFxType)
    , m_fxKind(fxKind)
    , m_packageId(packageId)
{
}
