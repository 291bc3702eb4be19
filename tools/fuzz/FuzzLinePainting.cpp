// Reads arbitrary bytes as a line painting description. A description that parses must hold a
// whole triangle list whose every index names a vertex, and stay within bounded memory however
// large its arcs are.
#include "CVxMessageLogger.h"
#include "VxParseLinePainting_p.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    VxSetLogLevel(0);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 1 << 16)
        return 0;
    const CVxRefPtr<CVxLinePaintingGeometry> geometry
        = ParseLinePaintingString(CVxByteArray(reinterpret_cast<const char*>(data), int(size)));
    if (!geometry)
        return 0;
    if (geometry->GetIndexCount() == 0 || geometry->GetIndexCount() % 3 != 0)
        std::abort();
    for (const std::uint32_t index : geometry->GetIndices()) {
        if (index >= geometry->GetVertexCount())
            std::abort();
    }
    return 0;
}
