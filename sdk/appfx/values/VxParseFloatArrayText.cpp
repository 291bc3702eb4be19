#include "VxParseFloatArrayText.h"

#include "CVxFloatArray.h"

#include <algorithm>

void parseFloatArrayText(const CVxByteArray& text, CVxRefPtr<CVxFxArbitraryData>* slot)
{
    if (!slot || *slot)
        return;
    // Each part is read in place: descriptions give thousands of these values, and a list of the
    // parts would cost a block each.
    const char* const bytes = text.constData();
    const int size = text.size();
    std::vector<float> values;
    values.reserve(std::size_t(std::count(bytes, bytes + size, ',')) + 1);
    int start = 0;
    for (int at = 0; at <= size; ++at) {
        if (at < size && bytes[at] != ',')
            continue;
        values.push_back(CVxByteArray::fromRawData(bytes + start, at - start).toFloat());
        start = at + 1;
    }
    const CVxRefPtr<CVxFloatArray> array(new CVxFloatArray(std::move(values)));
    *slot = array;
}
