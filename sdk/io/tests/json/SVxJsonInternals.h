#pragma once

// Test-only view of the packed block behind the JSON handles, for checks of the stored layout.

#include "CVxJsonArray.h"
#include "CVxJsonDocument.h"
#include "CVxJsonObject.h"
#include "SVxJsonData.h"
#include "VxJsonLayout_p.h"

struct SVxJsonInternals {
    static SVxJsonData* data(const CVxJsonObject& object) { return object.d; }
    static const char* base(const CVxJsonObject& object) { return object.m_base; }
    static const char* base(const CVxJsonArray& array) { return array.m_base; }
    static SVxJsonData* data(const CVxJsonDocument& document) { return document.d; }

    // The value word of the member stored under `key`.
    static std::uint32_t memberWord(const CVxJsonObject& object, const CVxString& key)
    {
        for (int i = 0; i < object.size(); ++i) {
            if (object.keyAt(i) == key)
                return VxJson::load32(object.m_base + VxJson::slot(object.m_base, std::uint32_t(i)));
        }
        return ~0u;
    }
};
