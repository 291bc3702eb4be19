#pragma once

#include "CVxRefCountedObjBase.h"
#include "PluxPlugin.h"
#include "SPluxPropertyDefinition.h"

#include <cstdint>

class CPluxPropertySet;

// Base of every host object a plug-in sees: counted, with its object type and the one property
// set it embeds. The address of the object is its object handle, the address of the set its
// property-set handle. The type never changes, so any thread may read it.
class CPluxObject : public CVxRefCountedObjBase {
public:
    std::int32_t objectType() const { return m_objectType; }
    // The definitions the object's properties are checked against, or null.
    virtual const CPluxPropertyDefinitionTable* definitionTable() const = 0;
    virtual CPluxPropertySet* properties() = 0;

    PluxObjectHandle handle() { return reinterpret_cast<PluxObjectHandle>(this); }
    // The object behind a handle; the caller checks the object type before it casts further.
    static CPluxObject* fromHandle(PluxObjectHandle handle) { return reinterpret_cast<CPluxObject*>(handle); }
    // The object type behind a handle that is not null.
    static std::int32_t typeOf(PluxObjectHandle handle) { return fromHandle(handle)->objectType(); }

protected:
    explicit CPluxObject(std::int32_t objectType)
        : m_objectType(objectType)
    {
    }

private:
    const std::int32_t m_objectType;
};

// A new count of an object someone else holds (CVxRefPtr's raw constructor takes the caller's).
template <typename T> CVxRefPtr<T> VxPluxRetain(T* object)
{
    if (object)
        object->addRef();
    return CVxRefPtr<T>(object);
}
