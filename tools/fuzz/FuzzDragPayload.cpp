// Resolves arbitrary bytes as the payload of a "clipvideomimedata" drop while a drag of three
// records runs, some of whose addresses the corpus names: whatever the bytes, only those records
// come back.
#include "CTNDragRegistry.h"

#include <cstdint>
#include <cstdlib>

namespace {

STNAssetItemInfo g_records[3];

bool isRegistered(const STNAssetItemInfo* record)
{
    return record == &g_records[0] || record == &g_records[1] || record == &g_records[2];
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CTNDragRegistration drag({ &g_records[0], &g_records[1], &g_records[2] });
    const QByteArray payload(reinterpret_cast<const char*>(data), static_cast<int>(size));
    for (const STNAssetItemInfo* record : CTNDragRegistry::resolve(payload))
        if (!isRegistered(record))
            std::abort();
    const STNAssetItemInfo* single = CTNDragRegistry::resolveSingle(payload);
    if (single && !isRegistered(single))
        std::abort();
    return 0;
}
