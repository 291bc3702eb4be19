// Parses arbitrary bytes as every number type, from a raw (unterminated) array so that a read past
// the end is caught, and checks that a failed parse answers 0.
#include "CVxByteArray.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1 || size > 4096)
        return 0;
    const int bases[] = { 0, 2, 8, 10, 16, 36 };
    const int base = bases[data[0] % 6];
    const CVxByteArray text = CVxByteArray::fromRawData(reinterpret_cast<const char*>(data + 1), int(size - 1));

    bool ok = true;
    if (text.toInt(&ok, base) != 0 && !ok)
        std::abort();
    if (text.toUInt(&ok, base) != 0 && !ok)
        std::abort();
    if (text.toLongLong(&ok, base) != 0 && !ok)
        std::abort();
    if (text.toULongLong(&ok, base) != 0 && !ok)
        std::abort();
    if (text.toDouble(&ok) != 0.0 && !ok)
        std::abort();
    if (text.toFloat(&ok) != 0.0f && !ok)
        std::abort();
    return 0;
}
