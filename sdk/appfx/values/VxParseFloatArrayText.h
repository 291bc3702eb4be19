#pragma once

#include "CVxByteArray.h"
#include "CVxFxArbitraryData.h"

// Fills an empty slot with the floats of a comma-separated text; a part that is no number gives 0.
// A slot that already holds a value is left alone.
void parseFloatArrayText(const CVxByteArray& text, CVxRefPtr<CVxFxArbitraryData>* slot);
