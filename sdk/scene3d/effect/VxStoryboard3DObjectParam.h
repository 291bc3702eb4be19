#pragma once

#include "CVxFxArbitraryData.h"
#include "IVxEffectSettings.h"

// The settings' structured value of the id when it is a Value, with a reference of its own; null
// when absent or of another class.
template <typename Value> CVxRefPtr<Value> VxStoryboard3DObjectParam(IVxEffectSettings* settings, std::int32_t id)
{
    CVxRefCountedObjBase* object = nullptr;
    settings->GetObjectParam(id, &object);
    CVxRefPtr<CVxRefCountedObjBase> held(object);
    return VxShareRef(dynamic_cast<Value*>(object));
}
