// Reads arbitrary bytes as the text form of a float array: one element per comma-separated part,
// and the array blends with itself and with a shorter one.
#include "CVxFloatArray.h"
#include "VxParseFloatArrayText.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const CVxByteArray text(reinterpret_cast<const char*>(data), int(size));
    CVxRefPtr<CVxFxArbitraryData> slot;
    parseFloatArrayText(text, &slot);
    auto* array = dynamic_cast<CVxFloatArray*>(slot.get());
    const auto commas = std::count(text.constData(), text.constData() + text.size(), ',');
    if (!array || array->values().size() != std::size_t(commas) + 1)
        std::abort();
    CVxRefPtr<CVxFloatArray> shorter(new CVxFloatArray);
    CVxRefPtr<CVxFxArbitraryData> out;
    for (const float t : { 0.0f, 0.5f, 1.0f }) {
        array->Interpolate(array, t, &out);
        array->Interpolate(shorter.get(), t, &out);
    }
    return 0;
}
