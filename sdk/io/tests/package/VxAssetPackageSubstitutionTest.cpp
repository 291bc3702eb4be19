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

// Containers written once must stay readable: the mapping itself never changes.
TEST(VxAssetPackageSubstitution, MapsBytesAsContainersStoreThem)
{
    std::uint8_t bytes[] = { 0, 1, 'P', 'K', 255 };
    VxSubstituteAssetPackageBytes(bytes, sizeof bytes);
    EXPECT_EQ(
        std::vector<std::uint8_t>(bytes, bytes + sizeof bytes), std::vector<std::uint8_t>({ 91, 2, 139, 72, 180 }));
}

} // namespace
