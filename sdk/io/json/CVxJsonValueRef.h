#pragma once

class CVxJsonArray;
class CVxJsonObject;
class CVxJsonValue;

// A writable slot of an object (a member index) or an array (an element index). It points to the
// handle it was made from, which must outlive it.
class CVxJsonValueRef {
public:
    CVxJsonValueRef(CVxJsonObject* object, int index);
    CVxJsonValueRef(CVxJsonArray* array, int index);

    CVxJsonValueRef& operator=(const CVxJsonValue& value);
    CVxJsonValueRef& operator=(const CVxJsonValueRef& other);
    operator CVxJsonValue() const;

private:
    union {
        CVxJsonObject* m_object;
        CVxJsonArray* m_array;
    };
    unsigned m_isObject : 1;
    unsigned m_index : 31;
};
