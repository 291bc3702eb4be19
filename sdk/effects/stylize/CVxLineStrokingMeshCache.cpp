/*
 * Looks a mesh set up by its info's serial, building and storing it on the first request.
 */
#include "CVxLineStrokingMeshCache_p.h"

std::shared_ptr<const CVxLineStrokingMeshSet> CVxLineStrokingMeshCache::GetMeshSet(const CVxLineStrokingInfo& info)
{
    std::shared_ptr<const CVxLineStrokingMeshSet>& set = m_sets[info.serial()];
    if (!set)
        set = CVxLineStrokingMeshSet::Build(info);
    return set;
}
