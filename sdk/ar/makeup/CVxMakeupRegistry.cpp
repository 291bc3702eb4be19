#include "CVxMakeupRegistry.h"

#include "CVxMakeupDescription.h"
#include "VxMakeupLayerTypes.h"

CVxMakeupRegistry::CVxMakeupRegistry() = default;

CVxMakeupRegistry::~CVxMakeupRegistry() = default;

CVxMakeupDescription* CVxMakeupRegistry::addOrAcquire(
    const CVxString& path, std::unique_ptr<CVxMakeupDescription> loaded)
{
    CVxMakeupDescription* own = loaded.get();
    if (m_descriptions.add(path, loaded))
        return own;
    // Kept, the copy would be put back later as an object the registry never held.
    loaded.reset();
    return m_descriptions.acquire(path);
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
