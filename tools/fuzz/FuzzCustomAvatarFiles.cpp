// Reads arbitrary bytes as the custom avatar's alignment and both shape-operation files: a text is
// refused by all three readers or read by all three, and reading it again adds nothing.
#include "CVxMessageLogger.h"
#include "VxCustomAvatarResourceReading.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    VxSetLogLevel(0);
    const CVxByteArray json(reinterpret_cast<const char*>(data), int(size));
    SVxCustomAvatarAlignment alignment;
    const bool alignmentRead = VxParseCustomAvatarAlignment(json, &alignment);
    (void)alignment.matrix();
    VxCustomAvatarFloatOperations floats;
    VxCustomAvatarEnumOperations enums;
    if (VxParseCustomAvatarFloatOperations(json, &floats) != alignmentRead
        || VxParseCustomAvatarEnumOperations(json, &enums) != alignmentRead)
        std::abort();
    // The first of every name stays, so a second reading of the same text changes no count.
    const std::size_t floatCount = floats.size();
    const std::size_t enumCount = enums.size();
    VxParseCustomAvatarFloatOperations(json, &floats);
    VxParseCustomAvatarEnumOperations(json, &enums);
    if (floats.size() != floatCount || enums.size() != enumCount)
        std::abort();
    for (const auto& named : enums) {
        for (const auto& type : named.second.types) {
            if (type.first != type.second.index)
                std::abort();
        }
    }
    return 0;
}
