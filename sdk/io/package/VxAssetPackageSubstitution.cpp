#include "VxAssetPackageSubstitution.h"

#include <array>

namespace {

using ByteTable = std::array<std::uint8_t, 256>;

// b -> 167 b + 91 (mod 256) is a bijection because 167 is odd; 23 is its inverse factor.
constexpr std::uint8_t kFactor = 167;
constexpr std::uint8_t kInverseFactor = 23;
constexpr std::uint8_t kOffset = 91;
static_assert(std::uint8_t(kFactor * kInverseFactor) == 1, "the factors must be inverse modulo 256");

constexpr ByteTable makeSubstitution()
{
    ByteTable table {};
    for (unsigned b = 0; b < 256; ++b)
        table[b] = std::uint8_t(b * kFactor + kOffset);
    return table;
}

constexpr ByteTable makeRestoration()
{
    ByteTable table {};
    for (unsigned b = 0; b < 256; ++b)
        table[b] = std::uint8_t((b - kOffset) * kInverseFactor);
    return table;
}

constexpr ByteTable kSubstitution = makeSubstitution();
constexpr ByteTable kRestoration = makeRestoration();

void mapBytes(const ByteTable& table, std::uint8_t* data, std::size_t size)
{
    for (std::size_t i = 0; i < size; ++i)
        data[i] = table[data[i]];
}

} // namespace

void VxSubstituteAssetPackageBytes(std::uint8_t* data, std::size_t size)
{
    mapBytes(kSubstitution, data, size);
}

void VxRestoreAssetPackageBytes(std::uint8_t* data, std::size_t size)
{
    mapBytes(kRestoration, data, size);
}
