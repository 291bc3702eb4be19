/*
 * Declares the function tables that the host hands to plug-ins and the C functions behind them.
 * Handles lead from one object to the next: an effect gives its parameter set, the set gives a
 * parameter, and effects, pins, sets and parameters each give a property set. The property
 * functions then work on that last kind of handle. Results come back through output pointers,
 * while the return value carries only the result code. The functions have C linkage, so they can
 * also be called directly by name, without going through a table.
 */
#pragma once

#include "PluxPlugin.h"

// The three host suites, the plug-ins' only way into the host after setHost. Each function checks
// its handle's object type, ids, indices, counts and outputs before it touches memory, and answers
// with a result code only. Any thread may call them.
const PluxPropertySuite& VxPluxPropertySuite();
// The reference is to a table with static storage, so it stays valid while the program runs and
// repeated calls give the same one.
const PluxParameterSuite& VxPluxParameterSuite();
const PluxEffectSuite& VxPluxEffectSuite();

extern "C" {
int32_t pluxSetPointerProperty(PluxPropertySetHandle set, int32_t id, int32_t index, void* value);
int32_t pluxSetStringProperty(PluxPropertySetHandle set, int32_t id, int32_t index, const char* value);
int32_t pluxSetDoubleProperty(PluxPropertySetHandle set, int32_t id, int32_t index, double value);
int32_t pluxSetIntProperty(PluxPropertySetHandle set, int32_t id, int32_t index, int32_t value);
// The array setters need values to point to at least count elements. A null array is refused even
// when count is zero.
int32_t pluxSetPointerPropertyArray(PluxPropertySetHandle set, int32_t id, int32_t count, void* const* values);
int32_t pluxSetStringPropertyArray(PluxPropertySetHandle set, int32_t id, int32_t count, const char* const* values);
int32_t pluxSetDoublePropertyArray(PluxPropertySetHandle set, int32_t id, int32_t count, const double* values);
int32_t pluxSetIntPropertyArray(PluxPropertySetHandle set, int32_t id, int32_t count, const int32_t* values);
// The texts that the string getters hand out stay valid until the next string getter call on the
// same thread.
int32_t pluxGetPointerProperty(PluxPropertySetHandle set, int32_t id, int32_t index, void** value);
int32_t pluxGetStringProperty(PluxPropertySetHandle set, int32_t id, int32_t index, const char** value);
int32_t pluxGetDoubleProperty(PluxPropertySetHandle set, int32_t id, int32_t index, double* value);
int32_t pluxGetIntProperty(PluxPropertySetHandle set, int32_t id, int32_t index, int32_t* value);
int32_t pluxGetPointerPropertyArray(PluxPropertySetHandle set, int32_t id, int32_t count, void** values);
// One call hands out a whole group of texts that are valid together. Reading the same texts one by
// one with pluxGetStringProperty would leave only the last pointer valid.
int32_t pluxGetStringPropertyArray(PluxPropertySetHandle set, int32_t id, int32_t count, const char** values);
int32_t pluxGetDoublePropertyArray(PluxPropertySetHandle set, int32_t id, int32_t count, double* values);
int32_t pluxGetIntPropertyArray(PluxPropertySetHandle set, int32_t id, int32_t count, int32_t* values);
int32_t pluxResetProperty(PluxPropertySetHandle set, int32_t id);
int32_t pluxGetPropertyCount(PluxPropertySetHandle set, int32_t id, int32_t* count);

// Takes a set descriptor only. The properties output may be null when the caller has no use for
// the new parameter's property set.
int32_t pluxDefineParameter(
    PluxObjectHandle parameterSet, const char* name, int32_t type, PluxPropertySetHandle* properties);
// Takes a set descriptor or a set instance. The parameter output is required, the properties
// output optional.
int32_t pluxGetParameter(
    PluxObjectHandle parameterSet, const char* name, PluxObjectHandle* parameter, PluxPropertySetHandle* properties);
int32_t pluxGetParameterSetPropertySet(PluxObjectHandle parameterSet, PluxPropertySetHandle* properties);
int32_t pluxGetParameterPropertySet(PluxObjectHandle parameter, PluxPropertySetHandle* properties);
// A colour parameter needs four output pointers after the handle, any other type one. The compiler
// cannot check this, and passing fewer makes the function read arguments that do not exist.
int32_t pluxGetParameterValue(PluxObjectHandle parameter, ...);

int32_t pluxGetEffectPropertySet(PluxObjectHandle effect, PluxPropertySetHandle* properties);
int32_t pluxGetEffectParameterSet(PluxObjectHandle effect, PluxObjectHandle* parameterSet);
int32_t pluxDefineEffectPin(PluxObjectHandle effect, const char* name, int32_t isInput, PluxPropertySetHandle* properties);
int32_t pluxGetEffectPin(
    PluxObjectHandle effect, const char* name, PluxObjectHandle* pin, PluxPropertySetHandle* properties);
int32_t pluxGetPinPropertySet(PluxObjectHandle pin, PluxPropertySetHandle* properties);
int32_t pluxGetPinFrame(PluxObjectHandle pin, PluxPropertySetHandle* frame);
int32_t pluxReleasePinFrame(PluxPropertySetHandle frame);
}
