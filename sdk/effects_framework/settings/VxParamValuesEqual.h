#pragma once

#include "SVxParamValue.h"

// Same type and same value, compared as stored: numbers and booleans by value (a NaN float is never
// equal), strings by text, colours and positions by their bytes. Objects and values of no type are
// never equal, so a change is always assumed for them.
bool VxParamValuesEqual(const SVxParamValue& a, const SVxParamValue& b);
