// Reads arbitrary bytes as the "Content-Range" value of a web reply. No crash, and every range it
// accepts is ordered and, with a known total, inside it.
#include "VxParseContentRange_p.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const CVxByteArray value(reinterpret_cast<const char*>(data), static_cast<int>(size));
    SVxContentRange range;
    if (!VxParseContentRange(value, &range))
        return 0;
    if (range.first < 0 || range.last < range.first || (range.total >= 0 && range.last >= range.total))
        std::abort();
    if (range.total < -1)
        std::abort();
    return 0;
}
