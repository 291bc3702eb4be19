// Parses arbitrary bytes as HEVC codec extradata, in whichever layout they look like, with every
// parameter set selected. No crash, no read out of bounds, bounded work.
#include "VxParseHevcColorInfo.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    SVxHevcParameterSets record;
    VxParseHevcParameterSets(data, size, VxHevcVps | VxHevcSps | VxHevcPps, &record);
    SVxHevcColorInfo info;
    VxParseHevcColorInfo(data, size, &info);
    return 0;
}
