/*
 * Stands for a position in an array or object: reads and writes are forwarded to the handle at the
 * time they happen. Only the index is kept, so after an insertion or removal before it the slot
 * names a different member or element.
 */
#include "CVxJsonValueRef.h"

#include "CVxJsonArray.h"
#include "CVxJsonObject.h"

CVxJsonValueRef::CVxJsonValueRef(CVxJsonObject* object, int index)
    : m_object(object)
    , m_isObject(1)
    , m_index(unsigned(index))
{
}

CVxJsonValueRef::CVxJsonValueRef(CVxJsonArray* array, int index)
    : m_array(array)
    , m_isObject(0)
    , m_index(unsigned(index))
{
}

CVxJsonValueRef& CVxJsonValueRef::operator=(const CVxJsonValue& value)
{
    if (m_isObject)
        m_object->setValueAt(int(m_index), value);
    else
        m_array->replace(int(m_index), value);
    return *this;
}

// Copies the value, not the slot: an implicit assignment would redirect this reference to the
// other handle and index.
CVxJsonValueRef& CVxJsonValueRef::operator=(const CVxJsonValueRef& other)
{
    return *this = CVxJsonValue(other);
}

CVxJsonValueRef::operator CVxJsonValue() const
{
    return m_isObject ? m_object->valueAt(int(m_index)) : m_array->at(int(m_index));
}
