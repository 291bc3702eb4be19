/*
 * Typed reads and writes of one parameter at a given time, layered over getParamValueAtTime and
 * setParamValueAtTime, which take the lock. A getter reads through valueAtTimeOrInvalid and picks
 * one field of the result; a setter wraps its argument in a typed value and thereby adds or
 * replaces the keyframe at that time. Float and bool names pass through a name correction on both
 * the read and the write side, so that the two meet at the same parameter.
 */
#include "CVxAppFxInstance.h"
#include "CVxFxArbitraryData.h"
#include "CVxMaskGeneratorRegionInfo.h"
#include "CVxMessageLogger.h"
#include "VxTypedParamValue_p.h"

#include <cinttypes>
#include <cstring>

// Folds a null name and a failed read into one default value, so that callers test for
// VxParamTypeNone alone. The setters let the name convert to an array of its own instead, because
// a new track keeps it as its map key.
SVxFxParamVal CVxAppFxInstance::valueAtTimeOrInvalid(const char* name, std::int64_t time) const
{
    SVxFxParamVal value;
    // The name is only looked up: no copy of it.
    if (!name || !getParamValueAtTime(CVxByteArray::fromRawData(name, int(std::strlen(name))), time, &value))
        value = SVxFxParamVal();
    return value;
}

double CVxAppFxInstance::getFloatParamAtTime(const char* name, std::int64_t time) const
{
    const SVxFxParamVal value = valueAtTimeOrInvalid(VxCorrectedFloatParamName(name), time);
    // The test is for a missing value, not for a float, so the caller must name a float parameter.
    return value.type == VxParamTypeNone ? 0.0 : value.value.floatValue;
}

void CVxAppFxInstance::setFloatParamAtTime(const char* name, double value, std::int64_t time)
{
    setParamValueAtTime(VxCorrectedFloatParamName(name), time,
        VxTypedParamValue(VxParamTypeFloat, [&](SVxFxParamVal& v) { v.value.floatValue = value; }));
}

std::int32_t CVxAppFxInstance::getIntParamAtTime(const char* name, std::int64_t time) const
{
    const SVxFxParamVal value = valueAtTimeOrInvalid(name, time);
    return value.type == VxParamTypeNone ? 0 : value.value.intValue;
}

void CVxAppFxInstance::setIntParamAtTime(const char* name, std::int32_t value, std::int64_t time)
{
    setParamValueAtTime(
        name, time, VxTypedParamValue(VxParamTypeInt, [&](SVxFxParamVal& v) { v.value.intValue = value; }));
}

bool CVxAppFxInstance::getBoolParamAtTime(const char* name, std::int64_t time) const
{
    const SVxFxParamVal value = valueAtTimeOrInvalid(VxCorrectedBoolParamName(name), time);
    return value.type != VxParamTypeNone && value.value.booleanValue != 0;
}

void CVxAppFxInstance::setBoolParamAtTime(const char* name, bool value, std::int64_t time)
{
    setParamValueAtTime(VxCorrectedBoolParamName(name), time,
        VxTypedParamValue(VxParamTypeBoolean, [&](SVxFxParamVal& v) { v.value.booleanValue = value ? 1 : 0; }));
}

void CVxAppFxInstance::getColorParamAtTime(const char* name, std::int64_t time, float rgba[4]) const
{
    const SVxFxParamVal value = valueAtTimeOrInvalid(name, time);
    // A missing value still fills the array, with four zeros.
    for (int i = 0; i < 4; ++i)
        rgba[i] = value.type == VxParamTypeNone ? 0.0f : value.value.vector[i];
}

CVxString CVxAppFxInstance::getStringParamAtTime(const char* name, std::int64_t time) const
{
    // A failed read gives the string of a default value, which callers can't tell from a stored
    // empty text.
    return valueAtTimeOrInvalid(name, time).stringValue;
}

void CVxAppFxInstance::setStringParamAtTime(const char* name, const CVxString& text, std::int64_t time)
{
    setParamValueAtTime(
        name, time, VxTypedParamValue(VxParamTypeString, [&](SVxFxParamVal& v) { v.stringValue = text; }));
}

void CVxAppFxInstance::getArbDataParamAtTime(
    const char* name, CVxRefPtr<CVxFxArbitraryData>* out, std::int64_t time) const
{
    if (!out)
        return;
    // After a failed read the caller's pointer keeps what it held. A value that is present but
    // holds no arbitrary data object replaces it with null.
    const SVxFxParamVal value = valueAtTimeOrInvalid(name, time);
    if (value.type != VxParamTypeNone)
        *out = VxShareRef(dynamic_cast<CVxFxArbitraryData*>(value.objectValue.get()));
}

void CVxAppFxInstance::setArbDataParamAtTime(const char* name, CVxFxArbitraryData* object, std::int64_t time)
{
    setParamValueAtTime(name, time, VxTypedParamValue(VxParamTypeObject, [&](SVxFxParamVal& v) {
        // The keyframe refers to the caller's object itself, so later changes to that object show
        // in the keyframe too.
        v.objectValue = VxShareRef<CVxRefCountedObjBase>(object);
    }));
}

// A failed read, an absent object and an object of another class end alike: one logged error and a
// null result. The error is logged even when the caller passes no output pointer.
void CVxAppFxInstance::getRegionDataAtTime(CVxRefPtr<CVxMaskGeneratorRegionInfo>* out, std::int64_t time) const
{
    CVxRefPtr<CVxFxArbitraryData> data;
    getArbDataParamAtTime("Region Data", &data, time);
    auto* region = dynamic_cast<CVxMaskGeneratorRegionInfo*>(data.get());
    if (!region)
        CVxMessageLogger().error("GetRegion at time %" PRId64 " failed!", time);
    if (out)
        *out = VxShareRef(region);
}

void CVxAppFxInstance::setRegionDataAtTime(CVxMaskGeneratorRegionInfo* region, std::int64_t time)
{
    setArbDataParamAtTime("Region Data", region, time);
}
