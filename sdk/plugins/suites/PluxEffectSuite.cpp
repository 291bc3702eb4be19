#include "CPluxVideoEffectInstance.h"
#include "VxPluxHostSuites.h"
#include "VxPluxSuitePropertySetOf_p.h"

extern "C" {

int32_t pluxGetEffectPropertySet(PluxObjectHandle effect, PluxPropertySetHandle* properties)
{
    return VxPluxSuitePropertySetOf(
        effect, properties, kPluxResultBadHandle, kPluxObjectEffectDescriptor, kPluxObjectEffectInstance);
}

int32_t pluxGetEffectParameterSet(PluxObjectHandle effect, PluxObjectHandle* parameterSet)
{
    if (!parameterSet)
        return kPluxResultBadArgument;
    if (!effect)
        return kPluxResultBadHandle;
    CPluxObject* object = CPluxObject::fromHandle(effect);
    switch (object->objectType()) {
    case kPluxObjectEffectDescriptor:
        *parameterSet = static_cast<CPluxVideoEffectDescriptor*>(object)->parameterSet()->handle();
        return kPluxResultOk;
    case kPluxObjectEffectInstance:
        *parameterSet = static_cast<CPluxVideoEffectInstance*>(object)->parameterSet()->handle();
        return kPluxResultOk;
    default:
        return kPluxResultBadHandle;
    }
}

int32_t pluxDefineEffectPin(PluxObjectHandle effect, const char* name, int32_t isInput, PluxPropertySetHandle* properties)
{
    if (!name || !properties)
        return kPluxResultBadArgument;
    if (!effect || CPluxObject::typeOf(effect) != kPluxObjectEffectDescriptor)
        return kPluxResultBadHandle;
    auto* descriptor = static_cast<CPluxVideoEffectDescriptor*>(CPluxObject::fromHandle(effect));
    CPluxVideoEffectPinDescriptor* pin = descriptor->definePin(name, isInput);
    if (!pin)
        return kPluxResultCannotCreate;
    *properties = pin->properties()->handle();
    return kPluxResultOk;
}

int32_t pluxGetEffectPin(PluxObjectHandle effect, const char* name, PluxObjectHandle* pin, PluxPropertySetHandle* properties)
{
    if (!name || !pin)
        return kPluxResultBadArgument;
    if (!effect)
        return kPluxResultBadHandle;
    CPluxObject* object = CPluxObject::fromHandle(effect);
    CPluxObject* found = nullptr;
    switch (object->objectType()) {
    case kPluxObjectEffectDescriptor:
        found = static_cast<CPluxVideoEffectDescriptor*>(object)->pinByName(CVxByteArray(name));
        break;
    case kPluxObjectEffectInstance:
        found = static_cast<CPluxVideoEffectInstance*>(object)->pinByName(CVxByteArray(name));
        break;
    default:
        return kPluxResultBadHandle;
    }
    if (!found)
        return kPluxResultBadArgument;
    *pin = found->handle();
    if (properties)
        *properties = found->properties()->handle();
    return kPluxResultOk;
}

int32_t pluxGetPinPropertySet(PluxObjectHandle pin, PluxPropertySetHandle* properties)
{
    return VxPluxSuitePropertySetOf(pin, properties, kPluxResultBadHandle, kPluxObjectPinDescriptor, kPluxObjectPinInstance);
}

int32_t pluxGetPinFrame(PluxObjectHandle pin, PluxPropertySetHandle* frame)
{
    if (!frame)
        return kPluxResultBadArgument;
    if (!pin || CPluxObject::typeOf(pin) != kPluxObjectPinInstance)
        return kPluxResultBadHandle;
    CPluxPropertySet* acquired = static_cast<CPluxVideoEffectPinInstance*>(CPluxObject::fromHandle(pin))->acquireFrame();
    *frame = acquired ? acquired->handle() : nullptr;
    return acquired ? kPluxResultOk : kPluxResultFailed;
}

int32_t pluxReleasePinFrame(PluxPropertySetHandle frame)
{
    return CPluxVideoEffectPinInstance::releasePluginFrame(CPluxPropertySet::fromHandle(frame)) ? kPluxResultOk
                                                                                                 : kPluxResultBadHandle;
}

} // extern "C"

const PluxEffectSuite& VxPluxEffectSuite()
{
    static const PluxEffectSuite suite = {
        pluxGetEffectPropertySet,
        pluxGetEffectParameterSet,
        pluxDefineEffectPin,
        pluxGetEffectPin,
        pluxGetPinPropertySet,
        pluxGetPinFrame,
        pluxReleasePinFrame,
    };
    return suite;
}
