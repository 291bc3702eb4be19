// The registry of material lists: the first list of a key keeps it, every list hears a login, and
// a list that leaves hears nothing more.
#include "TNMaterialListRegistry.h"

#include <gtest/gtest.h>

namespace {

struct CHeardList : ITNMaterialList {
    void setTypeBarVisible(bool visible) override { heard.push_back(visible); }
    std::vector<bool> heard;
};

TEST(TNMaterialListRegistryTest, TheFirstListOfAKeyKeepsItAndListsHearLogins)
{
    CHeardList first, second, other;
    registerMaterialList(QStringLiteral("2+1+1)"), &first);
    registerMaterialList(QStringLiteral("2+1+1)"), &second);
    registerMaterialList(QStringLiteral("5+1+-1)"), &other);
    announceLoginToMaterialLists(true);
    EXPECT_EQ(first.heard, std::vector<bool> { true });
    EXPECT_TRUE(second.heard.empty());
    EXPECT_EQ(other.heard, std::vector<bool> { true });

    unregisterMaterialList(&first);
    announceLoginToMaterialLists(false);
    EXPECT_EQ(first.heard, std::vector<bool> { true });
    EXPECT_EQ(other.heard, (std::vector<bool> { true, false }));
    // The key is free again for the next list.
    registerMaterialList(QStringLiteral("2+1+1)"), &second);
    announceLoginToMaterialLists(true);
    EXPECT_EQ(second.heard, std::vector<bool> { true });
    unregisterMaterialList(&second);
    unregisterMaterialList(&other);
}

} // namespace
