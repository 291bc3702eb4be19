// Reads arbitrary bytes as a warp description for every warp type and checks what must hold for
// any input: reading ends, a description holds at most its bound of points, each stamped with the
// type asked for, and its layout is one the warps know or none.
#include "CVxXmlStreamReader.h"
#include "VxReadWarpDescription.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const CVxByteArray bytes(reinterpret_cast<const char*>(data), int(size));
    for (std::int32_t type = 0; type <= 0x800000; type = type ? type << 1 : 1) {
        CVxXmlStreamReader reader(bytes);
        SVxWarpDescription description;
        ReadWarpDescriptionDocument(reader, type, &description);
        if (description.points.size() > kVxMaxWarpControlPoints)
            std::abort();
        if (description.landmarksType != 0 && description.landmarksType != VxLandmarks106)
            std::abort();
        for (const SVxWarpControlPoint& point : description.points) {
            if (point.warpType != type)
                std::abort();
        }
    }
    return 0;
}
