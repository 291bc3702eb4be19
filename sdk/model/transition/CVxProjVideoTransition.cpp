#include "CVxProjVideoTransition.h"

CVxProjVideoTransition::CVxProjVideoTransition(CVxProjTrack* track, bool packaged, std::int32_t origin,
    std::int32_t sourceClipIndex, CVxAppFxInstance* instance, IVxProjContextResources* resources)
    : CVxProjTransition(track, sourceClipIndex, 0, instance, resources, VxProjVideoTransitionType)
    , m_packaged(packaged)
    , m_origin(origin)
{
}
