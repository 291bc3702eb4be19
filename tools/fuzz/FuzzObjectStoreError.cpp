// Reads arbitrary bytes as the object store's XML error body. No crash or hang; an error read
// always names its code, and a body that is not one leaves the record as it was.
#include "STNObjectStoreError.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray body(reinterpret_cast<const char*>(data), int(size));
    STNObjectStoreError error;
    error.code = QStringLiteral("kept");
    const bool read = error.parse(body);
    if (read && error.code.isEmpty())
        std::abort();
    if (!read && (error.code != QLatin1String("kept") || !error.message.isEmpty() || !error.requestId.isEmpty()))
        std::abort();
    return 0;
}
