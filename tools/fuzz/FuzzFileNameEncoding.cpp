// Decodes arbitrary bytes as a file name and checks what must hold for any name: the units fit the
// promised room and encode back to exactly the same bytes. The same bytes taken as UTF-16 units,
// lone surrogates and all, must encode within the promised room (the sanitizer sees any overrun).
#include "VxFileNameEncoding.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const char* bytes = reinterpret_cast<const char*>(data);
    std::vector<unsigned short> units(size);
    const std::size_t unitCount = VxPlatformFileNameToUtf16(bytes, size, units.data());
    if (unitCount > size)
        std::abort();
    std::vector<char> encoded(unitCount * kVxFileNameBytesPerUnit);
    const std::size_t byteCount = VxPlatformFileNameFromUtf16(units.data(), unitCount, encoded.data());
    if (byteCount != size || (size > 0 && std::memcmp(encoded.data(), bytes, size) != 0))
        std::abort();
    std::vector<unsigned short> raw(size / 2);
    if (!raw.empty())
        std::memcpy(raw.data(), data, raw.size() * 2);
    std::vector<char> rawEncoded(raw.size() * kVxFileNameBytesPerUnit);
    VxPlatformFileNameFromUtf16(raw.data(), raw.size(), rawEncoded.data());
    return 0;
}
