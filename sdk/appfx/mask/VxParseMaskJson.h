#pragma once

#include "CVxByteArray.h"
#include "CVxFxArbitraryData.h"

// The JSON forms of mask regions ("regionData", a root object with the array "data") and of Bezier
// paths ("pathInfo", the array "path"). Each fills an empty slot with a new value; a slot that holds
// one already is left alone. Text that is not JSON logs "Invalid json content of mask region info."
// and, like an empty array, creates nothing.
void parseMaskRegionInfoJson(const CVxByteArray& text, CVxRefPtr<CVxFxArbitraryData>* slot);
void parseBezierPathInfoJson(const CVxByteArray& text, CVxRefPtr<CVxFxArbitraryData>* slot);
