/*
 * Keeps values by name and counted object references by identifier; locking is left to the caller.
 */
#include "CVxMediaAttributes.h"

void CVxMediaAttributes::setProperty(const char* name, const CVxVariant& value)
{
    if (!name)
        return;
    // The map's transparent comparison takes the char pointer as it is, so replacing a value
    // builds no std::string.
    const auto entry = m_properties.find(name);
    if (entry != m_properties.end()) {
        entry->second = value;
        return;
    }
    m_properties.emplace(name, value);
}

CVxVariant CVxMediaAttributes::property(const char* name) const
{
    if (!name)
        return CVxVariant();
    const auto entry = m_properties.find(name);
    return entry == m_properties.end() ? CVxVariant() : entry->second;
}

void CVxMediaAttributes::setAttachedObject(const IID& iid, IUnknown* object)
{
    if (!object) {
        m_attached.erase(iid);
        return;
    }
    // Added before the entry lets go of its old object: attaching the same object again could
    // otherwise drop its last reference and destroy it.
    object->AddRef();
    m_attached[iid].reset(object);
}

VxResult CVxMediaAttributes::getAttachedObject(const IID& iid, IUnknown** out) const
{
    if (!out)
        return VxResultNullPointer;
    const auto entry = m_attached.find(iid);
    if (entry == m_attached.end()) {
        *out = nullptr;
        return VxResultNotFound;
    }
    *out = entry->second.get();
    (*out)->AddRef();
    return VxResultSuccess;
}
