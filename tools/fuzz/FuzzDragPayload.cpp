// Resolves arbitrary bytes as the payload of a "clipvideomimedata" drop while a drag of three
// records runs: whatever the bytes, only those records come back.
#include "CTNDragRegistry.h"

#include <cstdint>
#include <cstdlib>

namespace {

// The registry keeps and compares addresses only, never reading a record: storage of the records'
// size stands for them, without the pictures that would need an application object.
alignas(STNAssetItemInfo) unsigned char g_storage[3][sizeof(STNAssetItemInfo)];

const STNAssetItemInfo* record(int index)
{
    return reinterpret_cast<const STNAssetItemInfo*>(g_storage[index]);
}

bool isRegistered(const STNAssetItemInfo* candidate)
{
    return candidate == record(0) || candidate == record(1) || candidate == record(2);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CTNDragRegistration drag({ record(0), record(1), record(2) });
    const QByteArray payload(reinterpret_cast<const char*>(data), static_cast<int>(size));
    for (const STNAssetItemInfo* resolved : CTNDragRegistry::resolve(payload))
        if (!isRegistered(resolved))
            std::abort();
    const STNAssetItemInfo* single = CTNDragRegistry::resolveSingle(payload);
    if (single && !isRegistered(single))
        std::abort();
    return 0;
}
