/*
 * Passes description sharing on to the shared object registry and answers the two feature lookups
 * through free functions; the lookups are static and use no member, so they need no registry
 * object.
 */
#include "CVxMakeupRegistry.h"

#include "CVxMakeupDescription.h"
#include "VxMakeupLayerTypes.h"

CVxMakeupRegistry::CVxMakeupRegistry() = default;

CVxMakeupRegistry::~CVxMakeupRegistry() = default;

CVxMakeupDescription* CVxMakeupRegistry::addOrAcquire(
    const CVxString& path, std::unique_ptr<CVxMakeupDescription> loaded)
{
    return m_descriptions.addOrAcquire(path, std::move(loaded));
}

std::int32_t CVxMakeupRegistry::layerIndex(const CVxString& name)
{
    return VxMakeupTypeIndexOf(name);
}

std::int32_t CVxMakeupRegistry::packageType(const CVxString& name)
{
    const SVxMakeupType* type = VxFindMakeupType(name);
    return type ? type->packageSlot : -1;
}
