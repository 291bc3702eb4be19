#pragma once

#include "CVxJsonHandle.h"
#include "CVxJsonValue.h"
#include "CVxJsonValueRef.h"

// A JSON array. Sharing, copy on write and compaction follow CVxJsonObject. One handle is used by
// one thread at a time.
class CVxJsonArray : private CVxJsonHandle {
public:
    // Positions over the element indexes of a non-const array; dereferencing one gives a writable
    // slot.
    class iterator {
    public:
        iterator() = default;
        iterator(CVxJsonArray* array, int index)
            : m_array(array)
            , m_index(index)
        {
        }

        int index() const { return m_index; }
        CVxJsonValueRef operator*() const { return CVxJsonValueRef(m_array, m_index); }
        iterator& operator++()
        {
            ++m_index;
            return *this;
        }
        bool operator==(const iterator& other) const { return m_array == other.m_array && m_index == other.m_index; }
        bool operator!=(const iterator& other) const { return !(*this == other); }

    private:
        CVxJsonArray* m_array = nullptr;
        int m_index = 0;
    };

    CVxJsonArray() = default;

    void swap(CVxJsonArray& other) noexcept { swapHandle(other); }

    int size() const { return count(); }
    bool isEmpty() const { return size() == 0; }

    // Undefined outside 0..size()-1.
    CVxJsonValue at(int index) const;
    CVxJsonValue operator[](int index) const { return at(index); }

    void append(const CVxJsonValue& value) { insert(size(), value); }
    // index in 0..size(); an undefined value is stored as null. Out of range: a warning, no change.
    void insert(int index, const CVxJsonValue& value);
    // index in 0..size()-1. Out of range: a warning, no change.
    void replace(int index, const CVxJsonValue& value);

    // Both detach the array first, so the slots never write to a shared block.
    iterator begin();
    iterator end();

private:
    friend class CVxJsonValue;
    friend struct SVxJsonInternals;

    CVxJsonArray(SVxJsonData* data, char* base)
        : CVxJsonHandle(data, base)
    {
    }
};
