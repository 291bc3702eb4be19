#pragma once

#include "SVxAppFxParamDef.h"

#include <cstring>

// Names that earlier releases misspelt, read and written as the names they meant.
inline const char* VxCorrectedBoolParamName(const char* name)
{
    return name && std::strcmp(name, "Enable MutliSample") == 0 ? "Enable MultiSample" : name;
}

inline const char* VxCorrectedFloatParamName(const char* name)
{
    return name && std::strcmp(name, "Caption SacleX") == 0 ? "Caption ScaleX" : name;
}

// A value of type whose payload fill writes.
template <typename Fill> SVxFxParamVal VxTypedParamValue(std::int32_t type, Fill fill)
{
    SVxFxParamVal value;
    value.type = type;
    fill(value);
    return value;
}

// The number an int or float value holds; 0 for a value of any other type.
inline double VxNumericParamValue(const SVxFxParamVal& value)
{
    if (value.type == VxParamTypeInt)
        return value.value.intValue;
    if (value.type == VxParamTypeFloat)
        return value.value.floatValue;
    return 0.0;
}
