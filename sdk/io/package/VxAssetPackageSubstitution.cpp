#include "VxAssetPackageSubstitution.h"

namespace {

// b -> 167 b + 91 (mod 256) is a bijection because 167 is odd; 23 is its inverse factor.
constexpr std::uint8_t kFactor = 167;
constexpr std::uint8_t kInverseFactor = 23;
constexpr std::uint8_t kOffset = 91;
static_assert(std::uint8_t(kFactor * kInverseFactor) == 1, "the factors must be inverse modulo 256");

} // namespace

// Computed rather than looked up, so that the compiler can map many bytes per instruction: whole
// packages pass through here.
void VxSubstituteAssetPackageBytes(std::uint8_t* data, std::size_t size)
{
    for (std::size_t i = 0; i < size; ++i)
        data[i] = std::uint8_t(data[i] * kFactor + kOffset);
}

void VxRestoreAssetPackageBytes(std::uint8_t* data, std::size_t size)
{
    for (std::size_t i = 0; i < size; ++i)
        data[i] = std::uint8_t((data[i] - kOffset) * kInverseFactor);
}
