// Reads arbitrary bytes as the object store's XML error body. No crash or hang, and an error read
// always names its code.
#include "STNObjectStoreError.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray body(reinterpret_cast<const char*>(data), int(size));
    STNObjectStoreError error;
    if (error.parse(body) && error.code.isEmpty())
        std::abort();
    if (!error.parse(body) && !(error.code.isEmpty() && error.message.isEmpty() && error.requestId.isEmpty()))
        std::abort();
    return 0;
}
