#include "VxAssetPackageSubstitution.h"

#include <gtest/gtest.h>

#include <numeric>
#include <set>
#include <vector>

namespace {

TEST(VxAssetPackageSubstitution, IsABijectionThatRestoreUndoes)
{
    std::vector<std::uint8_t> bytes(256);
    std::iota(bytes.begin(), bytes.end(), 0);
    const std::vector<std::uint8_t> original = bytes;

    VxSubstituteAssetPackageBytes(bytes.data(), bytes.size());
    EXPECT_EQ(std::set<std::uint8_t>(bytes.begin(), bytes.end()).size(), 256u);
    EXPECT_NE(bytes, original);
    // Zip signatures and zero runs do not survive as they were.
    EXPECT_NE(bytes['P'], 'P');
    EXPECT_NE(bytes[0], 0);

    VxRestoreAssetPackageBytes(bytes.data(), bytes.size());
    EXPECT_EQ(bytes, original);
}

} // namespace
