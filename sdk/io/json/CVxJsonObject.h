#pragma once

#include "CVxJsonHandle.h"
#include "CVxJsonValue.h"
#include "CVxJsonValueRef.h"
#include "CVxLatin1String.h"

namespace VxJson {
struct SUnits;
}

// A JSON object: members kept sorted by key (UTF-16 units compared as unsigned numbers, the
// shorter key first on a prefix), so lookups are binary searches and iteration runs in key order.
// A copy shares the block; the first edit through a handle whose block is shared, whose base is
// nested in a larger document or that needs more room copies the block first, so no other handle
// sees the edit. Replaced and removed members stay as dead bytes until enough of them pile up and
// the block is compacted. One handle is used by one thread at a time.
class CVxJsonObject : private CVxJsonHandle {
public:
    class iterator {
    public:
        iterator() = default;
        iterator(CVxJsonObject* object, int index)
            : m_object(object)
            , m_index(index)
        {
        }

        CVxJsonObject* object() const { return m_object; }
        int index() const { return m_index; }
        CVxString key() const { return m_object->keyAt(m_index); }
        CVxJsonValue value() const { return m_object->valueAt(m_index); }
        CVxJsonValueRef operator*() const { return CVxJsonValueRef(m_object, m_index); }
        iterator& operator++()
        {
            ++m_index;
            return *this;
        }
        bool operator==(const iterator& other) const { return m_object == other.m_object && m_index == other.m_index; }
        bool operator!=(const iterator& other) const { return !(*this == other); }

    private:
        CVxJsonObject* m_object = nullptr;
        int m_index = 0;
    };

    CVxJsonObject() = default;

    void swap(CVxJsonObject& other) noexcept { swapHandle(other); }

    int size() const { return count(); }
    bool isEmpty() const { return size() == 0; }

    bool contains(const CVxString& key) const;
    bool contains(CVxLatin1String key) const;
    // Undefined when the key is absent.
    CVxJsonValue value(const CVxString& key) const;
    CVxJsonValue value(CVxLatin1String key) const;
    // Inserts a null member first when the key is absent.
    CVxJsonValueRef operator[](CVxLatin1String key);

    // Stores the member, replacing one with the same key. An undefined value removes the key and
    // gives end(); a block that cannot grow gives an iterator without object.
    iterator insert(const CVxString& key, const CVxJsonValue& value);
    // Removes the member and gives its value; undefined when absent.
    CVxJsonValue take(const CVxString& key);

    // Members by position in key order; out of range gives a null key and an undefined value.
    CVxString keyAt(int index) const;
    CVxJsonValue valueAt(int index) const;
    void setValueAt(int index, const CVxJsonValue& value);

    iterator begin() { return iterator(this, 0); }
    iterator end() { return iterator(this, size()); }

private:
    friend class CVxJsonValue;
    friend class CVxJsonDocument;
    friend struct SVxJsonInternals;

    CVxJsonObject(SVxJsonData* data, char* base)
        : CVxJsonHandle(data, base)
    {
    }

    // Lower bound of `key` in the table; *found tells whether the member there has that key.
    int lowerBound(const VxJson::SUnits& key, bool* found) const;
    CVxJsonValue valueOf(const VxJson::SUnits& key) const;
    void removeAt(int index);
};
