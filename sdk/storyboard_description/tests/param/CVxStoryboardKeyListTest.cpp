/*
 * Fills a list of string keys out of order and checks its sorted iteration, its refusal of a
 * second key at one time, and its lookups.
 */
#include "CVxStoryboardKeyList.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

TEST(CVxStoryboardKeyList, KeepsKeysInTimeOrderWhateverTheOrderGivenAndTheFirstKeyOfATime)
{
    CVxStoryboardKeyList<std::string> keys;
    EXPECT_TRUE(keys.Insert(500, "b"));
    EXPECT_TRUE(keys.Insert(-20, "first"));
    EXPECT_TRUE(keys.Insert(1000, "c"));
    EXPECT_FALSE(keys.Insert(500, "later b"));
    EXPECT_TRUE(keys.Insert(250, "a"));
    EXPECT_TRUE(keys.Insert(2000, "last"));

    std::vector<double> times;
    for (const auto& [time, key] : keys)
        times.push_back(time);
    EXPECT_EQ(times, (std::vector<double> { -20, 250, 500, 1000, 2000 }));
    EXPECT_EQ(keys.at(500), "b");
    EXPECT_EQ(keys.rbegin()->second, "last");
    // Just past the key at 250, so the next key, at 500, is found.
    EXPECT_EQ(keys.lower_bound(251)->second, "b");
    EXPECT_EQ(keys.lower_bound(2001), keys.end());
    // Exact lookup throws between keys and past the last one; it picks no neighbour.
    EXPECT_THROW(keys.at(499), std::out_of_range);
    EXPECT_THROW(keys.at(3000), std::out_of_range);
}

} // namespace
