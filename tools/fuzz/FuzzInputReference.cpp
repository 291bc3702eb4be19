// Parses arbitrary text as an effect input reference; an accepted one names one of 32 inputs.
#include "VxParseInputReference.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 256)
        return 0;
    const std::string text(reinterpret_cast<const char*>(data), size);
    int index = -1;
    if (VxParseInputReference(text.c_str(), &index) && (index < 0 || index > 31))
        std::abort();
    return 0;
}
