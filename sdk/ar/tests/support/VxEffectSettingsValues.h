#pragma once

#include "CVxRefCountedObjBase.h"
#include "IVxEffectSettings.h"

#include <cstdint>
#include <vector>

// What a sub-effect's settings were given, read back by id.

// The object of the id when it is a T, held by the settings; null otherwise.
template <typename T> T* objectParam(IVxEffectSettings* settings, std::int32_t id)
{
    CVxRefCountedObjBase* object = nullptr;
    settings->GetObjectParam(id, &object);
    const CVxRefPtr<CVxRefCountedObjBase> held(object);
    return dynamic_cast<T*>(object);
}

inline std::vector<float> floatArray(IVxEffectSettings* settings, std::int32_t id)
{
    std::vector<float> values(settings->GetFloatArrayCount(id));
    if (!values.empty())
        settings->GetFloatArrayRange(id, 0, std::uint32_t(values.size()), values.data());
    return values;
}
