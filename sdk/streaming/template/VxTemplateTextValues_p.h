#pragma once

#include "CVxString.h"

// Numbers and booleans as template files carry them: C-locale text, reals with up to six
// significant digits.
inline CVxString VxTemplateReal(double value)
{
    return CVxString::number(value, 'g', 6);
}

inline CVxString VxTemplateBoolean(bool value)
{
    return CVxString(value ? "true" : "false");
}
