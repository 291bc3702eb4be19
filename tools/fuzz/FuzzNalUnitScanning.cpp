// Walks arbitrary bytes as an Annex B stream the way a parameter-set reader does: find a start code,
// size the unit, unescape it into a buffer of exactly the unit's size. No read or write out of
// bounds, a payload never longer than its unit, and a walk that always moves on.
#include "VxNalUnitScanning_p.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

void unescapeExactly(const std::uint8_t* unit, unsigned size)
{
    // A heap block of exactly the unit's size, so that the sanitizer catches a write past it.
    const auto payload = std::make_unique<std::uint8_t[]>(size);
    unsigned written = 0;
    VxUnescapeNalUnit(unit, size, payload.get(), &written);
    if (written > size)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto bytes = std::make_unique<std::uint8_t[]>(size);
    std::copy(data, data + size, bytes.get());
    const std::uint8_t* position = bytes.get();
    const std::uint8_t* const end = bytes.get() + size;
    unescapeExactly(position, unsigned(size));
    while (end - position >= 4) {
        const int skipped = VxFindStartCode(position, end);
        if (skipped < 0 || skipped > end - position)
            std::abort();
        position += skipped;
        const unsigned left = unsigned(end - position);
        const int unitSize = VxNalUnitSize(position, left);
        if (unitSize < 0 || unsigned(unitSize) > left)
            std::abort();
        unescapeExactly(position, unsigned(unitSize));
        // An empty unit in front of the next start code would stall a walk that does not step on.
        position += unitSize > 0 ? unitSize : 1;
    }
    return 0;
}
