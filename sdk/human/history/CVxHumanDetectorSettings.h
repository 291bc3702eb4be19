#pragma once

#include "CVxRefCountedObjBase.h"
#include "CVxString.h"
#include "VxStringHash.h"

#include <unordered_map>

// Integer options of a detector model by key, given with the model's registration and read by the
// detector during its setup. Reference counted; read-only once handed to a detector.
class CVxHumanDetectorSettings : public CVxRefCountedObjBase {
public:
    void setIntValue(const CVxString& key, int value) { m_values[key] = value; }
    // The key is UTF-8 (null gives the null string). False, leaving value untouched, when absent.
    bool intValue(const char* key, int* value) const;

private:
    std::unordered_map<CVxString, int> m_values;
};
