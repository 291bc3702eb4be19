/*
 * Implements the parameter part of the C interface that plug-ins call: defining parameters,
 * looking them up, reaching their property sets and reading their current values. Opaque handles
 * are turned back into host objects, and the object type is tested before a handle is cast to a
 * concrete class. Definition works on a set descriptor only, lookup on a descriptor or an
 * instance, and value reads on a parameter instance only. A value is not stored here: the read
 * goes from the parameter through its owner set to the effect instance, whose callback writes into
 * the caller's pointers.
 */
#include "CPluxParameterSetInstance.h"
#include "CPluxVideoEffectInstance.h"
#include "VxPluxHostSuites.h"
#include "VxPluxSuitePropertySetOf_p.h"

#include <cstdarg>

extern "C" {

int32_t pluxDefineParameter(PluxObjectHandle parameterSet, const char* name, int32_t type, PluxPropertySetHandle* properties)
{
    if (!parameterSet || !name || type < kPluxParamInteger || type > kPluxParamString)
        return kPluxResultBadArgument;
    // The static_cast below is unchecked, so the type test has to come first. A set instance is
    // refused too, because parameters are added to descriptors only.
    if (CPluxObject::typeOf(parameterSet) != kPluxObjectParameterSetDescriptor)
        return kPluxResultBadHandle;
    auto* set = static_cast<CPluxParameterSetDescriptor*>(CPluxObject::fromHandle(parameterSet));
    CPluxParameterDescriptor* parameter = set->defineParameter(name, type);
    if (!parameter)
        return kPluxResultCannotCreate;
    if (properties)
        *properties = parameter->properties()->handle();
    return kPluxResultOk;
}

int32_t pluxGetParameter(
    PluxObjectHandle parameterSet, const char* name, PluxObjectHandle* parameter, PluxPropertySetHandle* properties)
{
    if (!parameterSet || !name || !parameter)
        return kPluxResultBadArgument;
    CPluxObject* set = CPluxObject::fromHandle(parameterSet);
    CPluxObject* found = nullptr;
    // The same lookup exists on two classes, and the object type decides which cast is valid. A
    // descriptor yields a parameter descriptor, an instance a parameter instance, which is the
    // kind that pluxGetParameterValue accepts.
    switch (set->objectType()) {
    case kPluxObjectParameterSetDescriptor:
        found = static_cast<CPluxParameterSetDescriptor*>(set)->parameterByName(CVxByteArray(name));
        break;
    case kPluxObjectParameterSetInstance:
        found = static_cast<CPluxParameterSetInstance*>(set)->parameterByName(CVxByteArray(name));
        break;
    default:
        return kPluxResultBadHandle;
    }
    // On an unknown name neither output is written.
    if (!found)
        return kPluxResultUnsupported;
    *parameter = found->handle();
    if (properties)
        *properties = found->properties()->handle();
    return kPluxResultOk;
}

int32_t pluxGetParameterSetPropertySet(PluxObjectHandle parameterSet, PluxPropertySetHandle* properties)
{
    return VxPluxSuitePropertySetOf(parameterSet, properties, kPluxResultBadArgument,
        kPluxObjectParameterSetDescriptor, kPluxObjectParameterSetInstance);
}

int32_t pluxGetParameterPropertySet(PluxObjectHandle parameter, PluxPropertySetHandle* properties)
{
    return VxPluxSuitePropertySetOf(
        parameter, properties, kPluxResultBadArgument, kPluxObjectParameterDescriptor, kPluxObjectParameterInstance);
}

int32_t pluxGetParameterValue(PluxObjectHandle parameter, ...)
{
    if (!parameter || CPluxObject::typeOf(parameter) != kPluxObjectParameterInstance)
        return kPluxResultBadHandle;
    auto* instance = static_cast<CPluxParameterInstance*>(CPluxObject::fromHandle(parameter));
    // Exactly as many pointers as the type takes are read: the plug-in passed no more.
    const std::uint32_t outputCount = instance->descriptor()->type() == kPluxParamColor ? 4 : 1;
    // Slots beyond outputCount stay null, so a float parameter passes one pointer followed by
    // nulls. A colour fills indices 0 to 3, so kMaxOutputs must not be less than 4.
    void* outputs[CPluxVideoEffectInstanceCallback::kMaxOutputs] = {};
    va_list arguments;
    va_start(arguments, parameter);
    for (std::uint32_t index = 0; index < outputCount; ++index)
        outputs[index] = va_arg(arguments, void*);
    va_end(arguments);
    CPluxVideoEffectInstance* effect = instance->ownerSet()->effectInstance();
    return effect && effect->callCallback(instance->descriptor()->name(), outputs) ? kPluxResultOk : kPluxResultFailed;
}

} // extern "C"

const PluxParameterSuite& VxPluxParameterSuite()
{
    // The initialisers are positional, so their order has to follow the member order of
    // PluxParameterSuite.
    static const PluxParameterSuite suite = {
        pluxDefineParameter,
        pluxGetParameter,
        pluxGetParameterSetPropertySet,
        pluxGetParameterPropertySet,
        pluxGetParameterValue,
    };
    return suite;
}
