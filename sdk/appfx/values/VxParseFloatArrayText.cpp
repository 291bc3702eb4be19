#include "VxParseFloatArrayText.h"

#include "CVxFloatArray.h"

void parseFloatArrayText(const CVxByteArray& text, CVxRefPtr<CVxFxArbitraryData>* slot)
{
    if (!slot || *slot)
        return;
    CVxRefPtr<CVxFloatArray> array(new CVxFloatArray);
    for (const CVxByteArray& part : text.split(','))
        array->values().push_back(part.toFloat());
    *slot = array;
}
